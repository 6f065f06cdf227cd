/*
 * Drives a frame as a fixed sequence of scene passes and plugged-in hooks, after moving the
 * clocks. The passes and hooks run under Guarded, so an exception in one is logged and the frame
 * carries on with the next. A quit requested along the way is acted on after the last step, and
 * from then on RunFrame returns at once.
 */
#include "engine/loop/Engine.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "engine/threads/Worker.h"

namespace {
Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}

template <typename F>
void Guarded(const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogError(std::string("exception in ") + what + ": " + e.what());
  } catch (...) {
    LogError(std::string("exception in ") + what);
  }
}

void Call(const std::function<void()>& fn, const char* what) {
  if (fn) Guarded(what, fn);
}

const char* PhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::InputSnapshot: return "the input snapshot";
    case FramePhase::UiEvents: return "the UI events";
    case FramePhase::Timers: return "the timers";
    case FramePhase::Tweens: return "the tweens";
    case FramePhase::MainThreadQueue: return "the main-thread queue";
    case FramePhase::Physics: return "the physics step";
    case FramePhase::Particles: return "the particles";
    case FramePhase::Layout: return "the layout";
  }
  return "a frame phase";
}
}  // namespace

// Remembers the engine that was current, so that the destructor can bring it back when one engine
// is made inside the lifetime of another.
Engine::Engine() : previous_(CurrentEngine()) { CurrentEngine() = this; }

Engine::~Engine() {
  if (CurrentEngine() == this) CurrentEngine() = previous_;
}

Engine* Engine::Current() { return CurrentEngine(); }

// The phase's enum value is its index, so hooks_ needs a slot for each FramePhase: eight now.
void Engine::SetHook(FramePhase phase, std::function<void()> fn) { hooks_[static_cast<size_t>(phase)] = std::move(fn); }

void Engine::AddResetHook(std::function<void()> fn) {
  if (fn) resets_.push_back(std::move(fn));
}

void Engine::ResetModules() {
  // Guarded one by one, so a reset that throws does not keep the later modules from being reset.
  for (auto& fn : resets_) Guarded("a module reset", fn);
}

void Engine::RunHook(FramePhase phase) { Call(hooks_[static_cast<size_t>(phase)], PhaseName(phase)); }

float Engine::FrameSeconds() {
  int fps = Application::targetFrameRate();
  return 1.0f / static_cast<float>(fps > 0 ? fps : 30);
}

void Engine::RunFrame(float unscaledDt) {
  if (hasQuit_) return;
  // NaN compares false with everything, so the sign test alone would let it through to the clocks.
  if (!std::isfinite(unscaledDt) || unscaledDt < 0) {
    LogWarning("frame length " + ToText(unscaledDt) + " refused; the frame runs with 0 s");
    unscaledDt = 0;
  }
  Scene& scene = Scene::Instance();

  Time::Advance(unscaledDt);
  // Follows the clock advance, so that lines logged from the event delivery onwards carry this
  // frame's number.
  LogSink::SetFrame(GameClock::Instance().frame);

  Application::TakeEvents(events_);
  for (const auto& e : events_) {
    // The guard sits inside the loop, so one failing event does not lose those behind it.
    Guarded("a pause or focus event", [&] {
      if (e.isPause)
        scene.DeliverPause(e.value);
      else
        scene.DeliverFocus(e.value);
    });
  }
  events_.clear();

  RunHook(FramePhase::InputSnapshot);
  Guarded("the start pass", [&] { scene.RunStartPass(); });
  RunHook(FramePhase::UiEvents);
  Guarded("the update pass", [&] { scene.RunUpdatePass(); });
  RunHook(FramePhase::Timers);
  Guarded("the delayed destroys", [&] { scene.RunDelayedDestroys(); });
  RunHook(FramePhase::Tweens);
  RunHook(FramePhase::MainThreadQueue);
  RunHook(FramePhase::Physics);
  RunHook(FramePhase::Particles);
  RunHook(FramePhase::Layout);
  // Comes after the passes and hooks, so objects destroyed earlier in the frame are freed only
  // when those have finished.
  Guarded("freeing destroyed objects", [&] { scene.Reclaim(); });
  ThreadWaits::FrameTick();

  if (Application::quitRequested()) CarryOutQuit();
}

void Engine::CarryOutQuit() {
  Scene& scene = Scene::Instance();
  // The quit message goes out while the scene still stands. The separate guards let the teardown
  // run even when a quit handler throws.
  Guarded("OnApplicationQuit", [&] { scene.DeliverQuit(); });
  Guarded("the scene teardown", [&] { scene.Teardown(); });
  hasQuit_ = true;
}

void Engine::RunFor(float seconds) {
  // Written as a negated test so that NaN returns here as well as zero and negative times.
  if (!(seconds > 0)) return;
  float dt = FrameSeconds();
  // A hair of tolerance so 1.5 s at 30 fps is 45 frames, not 46.
  double frames = std::ceil(static_cast<double>(seconds) / static_cast<double>(dt) - 1e-3);
  // Keeps a huge or infinite time within what the cast to int64_t can hold.
  if (frames > 1e8) frames = 1e8;
  for (int64_t i = 0; i < static_cast<int64_t>(frames) && !hasQuit_; ++i) RunFrame(dt);
}
