/*
 * Puts the whole engine into its launch state, runs frames for its owner and turns scene paths or
 * canvas points into taps. The scene, clocks, application state and log it resets are
 * process-wide, so making a second runner also wipes the state of one still alive. Once the
 * application has quit, the frame loops here stop early.
 */
#include "engine/loop/EngineRunner.h"

#include <cmath>

#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/EngineModules.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/threads/BackgroundTask.h"
#include "engine/threads/Worker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"

EngineRunner::EngineRunner(const RunnerOptions& options) {
  // The order matters: Application::Reset drops the URL opener, so it must precede the
  // installation that sets it. The options come last because the resets would undo them, the data
  // folder among them.
  ResetAll();
  InstallEngineModules(engine_);
  engine_.ResetModules();
  if (options.steppedBackgroundWork) BackgroundTask::SetExecutor(TaskExecutor::Manual);
  if (options.instantSleeps) ThreadWaits::SetSleepHook([](int ms) { ThreadWaits::WaitForFrame(ms); });
  Application::SetPersistentDataPath(options.persistentDataPath.empty() ? Application::DefaultPersistentDataPath()
                                                                        : options.persistentDataPath);
}

EngineRunner::~EngineRunner() {
  // The scene is cleared first, while the modules' state is still in place for its objects.
  Scene::Instance().Reset();
  engine_.ResetModules();
  ThreadWaits::Reset();
  Time::Reset();
  Application::Reset();
  // The captured log outlives the run, so that its owner can still read what the run said.
}

void EngineRunner::ResetAll() {
  Scene::Instance().Reset();
  Time::Reset();
  Application::Reset();
  // A fixed seed makes each run start from the same random sequence.
  Random::InitState(0);
  LogSink::Clear();
  LogSink::SetFrame(0);
  LogSink::SetEnabled(false);
}

void EngineRunner::LoadScene(const std::function<void()>& builder) { Scene::Instance().Load(builder); }

void EngineRunner::RunFrames(int n) {
  for (int i = 0; i < n && !engine_.hasQuit(); ++i) engine_.RunFrame(Engine::FrameSeconds());
}

void EngineRunner::RunFrame(float dt) { engine_.RunFrame(dt); }

void EngineRunner::RunFor(float seconds) { engine_.RunFor(seconds); }

bool EngineRunner::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
  // A condition that already holds costs no frame.
  if (pred()) return true;
  float dt = Engine::FrameSeconds();
  // One second at 30 fps gives a limit of 30 frames. Zero, negative or NaN gives 0, leaving only
  // the check above. The limit stays a double, so an infinite time needs no cast and runs until
  // pred holds or the application quits.
  double limit = maxSeconds > 0 ? std::ceil(static_cast<double>(maxSeconds) / dt - 1e-3) : 0;
  for (double i = 0; i < limit && !engine_.hasQuit(); ++i) {
    engine_.RunFrame(dt);
    if (pred()) return true;
  }
  return false;
}

void EngineRunner::SetTimeScale(float scale) { Time::SetTimeScale(scale); }

void EngineRunner::SetTargetFrameRate(int fps) { Application::SetTargetFrameRate(fps); }

bool EngineRunner::TapObject(std::string_view path) {
  Vector2 point;
  // On failure nothing is injected, so a false result means that no tap took place.
  if (!RectTransformUtility::ScreenCenterOf(path, point)) {
    LogWarning("nothing to tap at " + std::string(path));
    return false;
  }
  InputInjector::Tap(point);
  return true;
}

Vector2 EngineRunner::CanvasToScreen(Vector2 canvasPoint) {
  // Canvas units are those of the first root canvas with a scaler; without one they are screen pixels.
  float scale = 1;
  for (Canvas* canvas : Canvas::RootCanvases()) {
    if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>()) {
      scale = scaler->scaleFactor();
      break;
    }
  }
  // With a scale factor of 2, canvas point (100, 50) becomes screen pixel (200, 100).
  return canvasPoint * scale;
}

void EngineRunner::TapCanvas(Vector2 canvasPoint) { InputInjector::Tap(CanvasToScreen(canvasPoint)); }
