#pragma once
#include <functional>
#include <string>

#include "engine/loop/EngineRunner.h"
#include "support/TempFolder.h"

// A whole engine for one test: the runner with stepped background work, instant sleeps and a temporary
// persistent-data folder, removed once the scene and the modules are gone. Frames run only when the test asks.
// The folder is the first base so that it is made before the runner and removed after it.
class HeadlessEngine : private TempFolder, public EngineRunner {
 public:
  // Resets everything and installs the engine modules; builder, when given, loads the scene.
  explicit HeadlessEngine(const std::function<void()>& builder = {});

  // The temporary persistent-data folder of this test.
  const std::string& persistentDataPath() const { return path(); }
};
