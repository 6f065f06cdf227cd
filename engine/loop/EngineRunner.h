#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/loop/Engine.h"
#include "engine/math/Vector.h"

// How an engine run by its owner, frame by frame, treats background work, sleeps and the data folder.
struct RunnerOptions {
  // Background work runs only when a frame's main-thread queue steps it, never on a thread of its own, so that a
  // run repeats exactly.
  bool steppedBackgroundWork = false;
  // The worker's and the parser's sleeps last until the next frame, and never longer than asked.
  bool instantSleeps = false;
  // The persistent-data folder; empty: the user's data folder.
  std::string persistentDataPath;
};

// A whole engine at its launch state: fresh clocks, scene, log capture and modules, with no window, sound device
// or wall clock of its own. Its owner runs the frames; the desktop window, the headless runs and the tests use it.
class EngineRunner {
 public:
  // Resets everything, installs the engine modules and applies the options.
  explicit EngineRunner(const RunnerOptions& options = {});
  // Clears the scene and the modules and puts real waits back.
  ~EngineRunner();
  EngineRunner(const EngineRunner&) = delete;
  EngineRunner& operator=(const EngineRunner&) = delete;

  Engine& engine() { return engine_; }
  // Builds scene content with builder; it wakes and enables when the builder returns.
  void LoadScene(const std::function<void()>& builder);

  // Runs n frames of 1 / targetFrameRate seconds.
  void RunFrames(int n);
  // Runs one frame of dt unscaled seconds.
  void RunFrame(float dt);
  // Runs frames of 1 / targetFrameRate seconds until at least the given time has passed.
  void RunFor(float seconds);
  // Runs frames until pred holds (checked before the first frame and after each) or maxSeconds have passed; true
  // when pred held.
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds);

  // Taps the on-screen centre of the UI object at a scene path, as a child's finger would; false when the path
  // names no object with a rect on screen.
  bool TapObject(std::string_view path);
  // Taps a point given in canvas units of the root canvas (origin bottom-left).
  void TapCanvas(Vector2 canvasPoint);
  // A point in canvas units of the root canvas as screen pixels.
  static Vector2 CanvasToScreen(Vector2 canvasPoint);

  void SetTimeScale(float scale);
  void SetTargetFrameRate(int fps);

 private:
  static void ResetAll();

  Engine engine_;
};
