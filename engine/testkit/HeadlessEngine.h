#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

#include "engine/loop/Engine.h"

// A whole engine for one test: fresh clocks, scene, log capture and modules, a temporary persistent-data folder
// removed at the end, no window, sound device or wall clock. Frames run only when the test asks.
class HeadlessEngine {
 public:
  // Resets everything and installs the engine modules; builder, when given, loads the scene.
  explicit HeadlessEngine(const std::function<void()>& builder = {});
  // Clears the scene and the modules and removes the temporary folder.
  ~HeadlessEngine();
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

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

  void SetTimeScale(float scale);
  void SetTargetFrameRate(int fps);
  // The temporary persistent-data folder of this test.
  const std::string& persistentDataPath() const { return dataPath_; }

 private:
  void ResetAll();

  Engine engine_;
  std::string dataPath_;
};
