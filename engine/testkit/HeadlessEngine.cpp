/*
 * Drives one engine instance for a test, on top of scene, clock, log and random state that is
 * shared by the whole process. Construction and destruction therefore both reset that state, so
 * one test does not inherit it from another. Between them the test loads content, injects taps and
 * advances frames explicitly, and the frame loops here stop early once the engine has quit.
 */
#include "engine/testkit/HeadlessEngine.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/EngineModules.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/threads/BackgroundTask.h"
#include "engine/threads/Worker.h"

namespace {
// Returns the new folder's path, or an empty string on failure, which the destructor reads as
// nothing to remove.
std::string MakeTempFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "vexbit-test-XXXXXX").string();
  // mkdtemp overwrites the trailing X characters in place, so it needs a writable, null-terminated
  // copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) {
    LogError("could not make a temporary persistent-data folder under " + base.string());
    return {};
  }
  return std::string(buf.data());
}
}  // namespace

HeadlessEngine::HeadlessEngine(const std::function<void()>& builder) {
  ResetAll();
  InstallEngineModules(engine_);
  engine_.ResetModules();
  // Tests never really wait: background work runs when the test steps it, and sleeps return at once.
  BackgroundTask::SetExecutor(TaskExecutor::Manual);
  // Yielding still gives other threads a chance to run when a loop sleeps between polls.
  ThreadWaits::SetSleepHook([](int) { std::this_thread::yield(); });
  dataPath_ = MakeTempFolder();
  Application::SetPersistentDataPath(dataPath_);
  // The scene loads last, so the builder already sees the installed modules, the manual executor
  // and the data path.
  if (builder) LoadScene(builder);
}

HeadlessEngine::~HeadlessEngine() {
  // Scene objects go before the modules are reset, and the data folder goes after both.
  Scene::Get().Reset();
  engine_.ResetModules();
  ThreadWaits::Reset();
  ResetAll();
  if (!dataPath_.empty()) {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataPath_, ec);
  }
}

void HeadlessEngine::ResetAll() {
  Scene::Get().Reset();
  Time::Reset();
  Application::Reset();
  Random::InitState(0);
  LogSink::Clear();
  LogSink::SetFrame(0);
}

void HeadlessEngine::LoadScene(const std::function<void()>& builder) { Scene::Get().Load(builder); }

void HeadlessEngine::RunFrames(int n) {
  // The frame length is read anew for each frame, so a changed target rate applies from the next
  // one.
  for (int i = 0; i < n && !engine_.hasQuit(); ++i) engine_.RunFrame(Engine::FrameSeconds());
}

void HeadlessEngine::RunFrame(float dt) { engine_.RunFrame(dt); }

void HeadlessEngine::RunFor(float seconds) { engine_.RunFor(seconds); }

bool HeadlessEngine::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
  if (pred()) return true;
  float dt = Engine::FrameSeconds();
  // Rounds up to whole frames. At 1/60 second, 0.1 seconds is 6 frames; subtracting 1e-3 keeps a
  // quotient such as 6.0000001 from becoming 7. With a limit of zero or less only the check above
  // runs.
  double limit = maxSeconds > 0 ? std::ceil(static_cast<double>(maxSeconds) / dt - 1e-3) : 0;
  for (double i = 0; i < limit && !engine_.hasQuit(); ++i) {
    engine_.RunFrame(dt);
    if (pred()) return true;
  }
  return false;
}

void HeadlessEngine::SetTimeScale(float scale) { Time::SetTimeScale(scale); }

void HeadlessEngine::SetTargetFrameRate(int fps) { Application::SetTargetFrameRate(fps); }

bool HeadlessEngine::TapObject(std::string_view path) {
  Vector2 point;
  if (!RectTransformUtility::ScreenCenterOf(path, point)) {
    LogWarning("nothing to tap at " + std::string(path));
    return false;
  }
  InputInjector::Tap(point);
  return true;
}

void HeadlessEngine::TapCanvas(Vector2 canvasPoint) {
  // Canvas units are those of the first root canvas with a scaler; without one they are screen pixels.
  float scale = 1;
  for (Canvas* canvas : Canvas::RootCanvases()) {
    if (auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>()) {
      scale = scaler->scaleFactor();
      break;
    }
  }
  // With a scale factor of 2, canvas point (100, 50) is tapped at pixel (200, 100).
  InputInjector::Tap(canvasPoint * scale);
}
