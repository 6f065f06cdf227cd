#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "app/script/ScriptCommand.h"

class EngineRunner;
class SimulatedTableSource;
class SoftwareRenderer;

// Plays a read script against a whole game run headless: gestures through the input injector, table changes on the
// simulated camera, screenshots through the software renderer, checks against the scene, the log, the save file
// and the analytics events. Only frames of the given length pass, so a run never reads the wall clock.
class ScriptRunner {
 public:
  // table may be null when the camera is not the simulated table; then no script with a `table` line may be run.
  ScriptRunner(EngineRunner& engine, SimulatedTableSource* table, float frameSeconds);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Plays the commands in order; 0 when all went through, else 1. The first failed line ends the run; once the
  // game has quit, each line that needs it fails and only the checks of what the run left are still played.
  // Every failed line's number and reason go to err.
  int Run(const std::vector<ScriptCommand>& commands, std::ostream& err);

  // The engine the game runs on.
  EngineRunner& engine() { return engine_; }
  // The simulated table the camera films, or null.
  SimulatedTableSource* table() { return table_; }
  // True once the game has quit.
  bool hasQuit() const;
  // Runs one frame of the run's length.
  void Step();
  // Runs frames until at least the given time has passed (or the game has quit).
  void Wait(float seconds);
  // Runs frames until the queued gesture has played out (or the game has quit).
  void PlayOutGesture(float seconds);
  // Runs frames until holds() is true, checking before the first frame and after each; false when maxSeconds of
  // frames have passed or the game has quit first.
  bool WaitUntil(const std::function<bool()>& holds, float maxSeconds);
  // The screenshot renderer, made at the first screenshot so that runs without one never start the text renderer.
  SoftwareRenderer& renderer();

 private:
  // How many frames of the run's length make up at least the given time.
  int64_t FramesFor(float seconds) const;

  EngineRunner& engine_;
  SimulatedTableSource* table_;
  float frameSeconds_;
  std::unique_ptr<SoftwareRenderer> renderer_;
};
