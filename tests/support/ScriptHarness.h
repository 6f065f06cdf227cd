#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "support/HeadlessEngine.h"

// What one scripted run left: the exit status the program would give (0 played through, 1 a line failed, 2 the
// script could not be read) and the lines it would write to standard error, each "line N: reason".
struct ScriptOutcome {
  int status = -1;
  std::string errors;
};

// The whole game played from a script in the test's own process, as `vexbit --headless --script` plays it: the real
// scene on a headless engine with the simulated table camera and a temporary data folder, the game's singletons
// forgotten before and after.
class ScriptHarness {
 public:
  // debug sets the game's debug flag, as `--debug` does.
  explicit ScriptHarness(bool debug = false);
  ~ScriptHarness();
  ScriptHarness(const ScriptHarness&) = delete;
  ScriptHarness& operator=(const ScriptHarness&) = delete;

  // Reads the whole script, then launches the game and plays it from start-up; once per harness. prepare, when
  // given, runs after the start-up frame and before the first line, for a test that sets a scene up on purpose.
  ScriptOutcome Play(std::string_view script, const std::function<void()>& prepare = {});

  // The temporary persistent-data folder of the run.
  const std::string& persistentDataPath() const { return engine_.persistentDataPath(); }

 private:
  // Forgets the game's singletons when made and when gone, around the engine, as a new process would start.
  struct ForgottenGame {
    ForgottenGame();
    ~ForgottenGame();
  };

  ForgottenGame forgotten_;
  HeadlessEngine engine_;
  bool debug_;
  bool played_ = false;
};
