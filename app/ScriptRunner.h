#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

class EngineRunner;
class SimulatedTableSource;
class SoftwareRenderer;

// One line of a scripted run, read and checked before the run starts.
struct ScriptCommand {
  // What the line does.
  enum class Kind { Wait, Tap, Click, Swipe, Key, Table, App, Screenshot, ExpectLog };

  Kind kind = Kind::Wait;
  // The line's number in the script, counted from 1.
  int line = 0;
  // The time to wait, or the length of a swipe.
  float seconds = 0;
  // The tap's point, or the swipe's start and end, in canvas units (origin bottom-left).
  Vector2 from;
  Vector2 to;
  // The object path to click, the table layout, the screenshot's file or the expected log text.
  std::string text;
  // For `app`: true to pause, false to resume.
  bool pause = false;
};

// Reads a script, one command a line; blank lines and lines starting with # are skipped. Every line that cannot be
// taken adds "line N: reason" to errors, so one read reports all of them.
std::vector<ScriptCommand> ReadScript(std::string_view text, std::vector<std::string>& errors);

// Plays a read script against a whole game run headless: gestures through the input injector, table changes on the
// simulated camera, screenshots through the software renderer, expectations against the captured log. Only frames
// of the given length pass, so a run never reads the wall clock.
class ScriptRunner {
 public:
  // table may be null when the camera is not the simulated table; then no script with a `table` line may be run.
  ScriptRunner(EngineRunner& engine, SimulatedTableSource* table, float frameSeconds);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Plays the commands in order; 0 when all went through, 1 at the first failed expectation, click or screenshot,
  // whose line and reason go to err.
  int Run(const std::vector<ScriptCommand>& commands, std::ostream& err);

 private:
  // Runs frames until the queued gesture has played out (or the game has quit).
  void PlayOutGesture(float seconds);
  // Runs frames until at least the given time has passed.
  void Wait(float seconds);
  // A point in canvas units as screen pixels.
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;

  EngineRunner& engine_;
  SimulatedTableSource* table_;
  float frameSeconds_;
  // Made at the first screenshot, so runs without one never start the text renderer.
  std::unique_ptr<SoftwareRenderer> renderer_;
};
