/*
 * Reads a whole script before building anything, so a script with read errors ends with status 2
 * and no game started. Otherwise the headless game is built, run for one start-up frame, prepared
 * by the test and handed to the runner, whose status and failures become the outcome.
 */
#include "support/ScriptHarness.h"

#include <memory>
#include <sstream>
#include <vector>

#include "app/CameraChoice.h"
#include "app/HeadlessRun.h"
#include "app/script/ScriptCommand.h"
#include "app/script/ScriptRunner.h"
#include "core/flow/GameReset.h"
#include "engine/log/Log.h"

ScriptHarness::ForgottenGame::ForgottenGame() { GameReset::ResetAll(); }

// Runs after the engine is destroyed, because the harness declares this member before the engine.
ScriptHarness::ForgottenGame::~ForgottenGame() { GameReset::ResetAll(); }

ScriptHarness::ScriptHarness(bool debug) : debug_(debug) {}

ScriptHarness::~ScriptHarness() = default;

ScriptOutcome ScriptHarness::Play(std::string_view script, const std::function<void()>& prepare) {
  ScriptOutcome outcome;
  // A second call leaves the status at -1. A script that could not be read also uses up the
  // harness.
  if (played_) {
    outcome.errors = "a harness plays one script\n";
    return outcome;
  }
  played_ = true;
  std::vector<std::string> readErrors;
  const std::vector<ScriptCommand> commands = ReadScript(script, readErrors);
  if (!readErrors.empty()) {
    outcome.status = 2;
    for (const std::string& error : readErrors) outcome.errors += error + "\n";
    return outcome;
  }
  const std::shared_ptr<CameraFrameSource> camera = BuildHeadlessGame(engine_, CameraChoice{}, debug_);
  // Start-up runs in the first frame, as in the program's run.
  engine_.RunFrame(kHeadlessFrameSeconds);
  if (prepare) prepare();
  ScriptRunner runner(engine_, dynamic_cast<SimulatedTableSource*>(camera.get()), kHeadlessFrameSeconds);
  std::ostringstream failures;
  outcome.status = runner.Run(commands, failures);
  outcome.errors = failures.str();
  LogSink::SetEnabled(false);
  return outcome;
}
