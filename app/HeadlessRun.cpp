#include "app/HeadlessRun.h"

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CameraChoice.h"
#include "app/InputText.h"
#include "app/script/ScriptCommand.h"
#include "app/script/ScriptRunner.h"
#include "content/GameScene.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/GameReset.h"
#include "engine/device/Camera2API.h"
#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/EngineRunner.h"

namespace {

std::string LogFileText() {
  std::string text;
  for (const LogLine& line : LogSink::Lines()) {
    text += "[" + std::to_string(line.frame) + "] ";
    if (line.level == LogLevel::Warning) text += "[warning] ";
    if (line.level == LogLevel::Error) text += "[error] ";
    text += line.text;
    text += '\n';
  }
  return text;
}

// Reads and checks the whole script before anything runs; false, with every bad line on standard error, when it
// cannot be played.
bool ReadScriptFile(const HeadlessOptions& options, bool simulatedCamera, std::vector<ScriptCommand>& script) {
  const std::string where = "vexbit --headless: " + options.scriptFile;
  std::string reason;
  const std::optional<std::string> text = ReadInputText(options.scriptFile, reason);
  if (!text) {
    std::cerr << where << ": the script cannot be read: " << reason << "\n";
    return false;
  }
  std::vector<std::string> errors;
  script = ReadScript(*text, errors);
  if (!simulatedCamera) {
    for (const ScriptCommand& command : script)
      if (command.laysTable())
        errors.push_back("line " + std::to_string(command.line) +
                         ": \"table\" lays sticks on the simulated table, but the camera is " + options.camera);
  }
  for (const std::string& error : errors) std::cerr << where << ": " << error << "\n";
  return errors.empty();
}

}  // namespace

std::shared_ptr<CameraFrameSource> BuildHeadlessGame(EngineRunner& engine, const CameraChoice& camera, bool debug) {
  engine.engine().AddResetHook(GameReset::ResetAll);
  ApplicationGlobal::IsDebug = debug;
  // The engine's log is on until start-up decides; lines before that would otherwise be lost to the console.
  LogSink::SetEnabled(true);
  // The engine's reset forgot any frame source; the camera chosen is plugged in before the scene can open it.
  std::shared_ptr<CameraFrameSource> source = camera.MakeSource();
  Camera2API::SetFrameSource(source);
  engine.LoadScene(BuildScene);
  return source;
}

int RunHeadless(const HeadlessOptions& options) {
  std::string cameraError;
  const std::optional<CameraChoice> camera = CameraChoice::Parse(options.camera, cameraError);
  if (!camera) {
    std::cerr << "vexbit --headless: " << cameraError << "\n";
    return 2;
  }
  std::vector<ScriptCommand> script;
  if (!options.scriptFile.empty() && !ReadScriptFile(options, camera->kind == CameraChoice::Kind::Simulated, script))
    return 2;
  // The script's own faults are told first; then a camera that cannot give a single frame.
  if (!camera->Check(cameraError)) {
    std::cerr << "vexbit --headless: " << cameraError << "\n";
    return 2;
  }

  // A headless run repeats exactly: background work is stepped by the frames and sleeps return at once.
  EngineRunner headless({.steppedBackgroundWork = true, .instantSleeps = true, .persistentDataPath = options.dataDir});
  const std::shared_ptr<CameraFrameSource> source = BuildHeadlessGame(headless, *camera, options.debug);
  int status = 0;
  int frames = options.frames;
  if (!options.scriptFile.empty()) {
    // Start-up runs in the first frame, so the script's first line meets the game as it has started.
    headless.RunFrame(kHeadlessFrameSeconds);
    ScriptRunner runner(headless, dynamic_cast<SimulatedTableSource*>(source.get()), kHeadlessFrameSeconds);
    std::ostringstream failures;
    status = runner.Run(script, failures);
    std::istringstream lines(failures.str());
    for (std::string line; std::getline(lines, line);)
      std::cerr << "vexbit --headless: " << options.scriptFile << ": " << line << "\n";
    frames = options.framesGiven && status == 0 ? options.frames : 0;
  }
  for (int i = 0; i < frames && !headless.engine().hasQuit(); ++i) headless.RunFrame(kHeadlessFrameSeconds);

  if (!options.logFile.empty() && !File::WriteAllText(options.logFile, LogFileText())) {
    std::cerr << "vexbit --headless: could not write the log to " << options.logFile << "\n";
    status = 1;
  }
  LogSink::SetEnabled(false);
  return status;
}

HeadlessCommand AddHeadlessOptions(CLI::App& app) {
  HeadlessCommand command;
  command.options = std::make_shared<HeadlessOptions>();
  HeadlessOptions& o = *command.options;
  command.flag = app.add_flag("--headless")->description(
      "Run the whole game without a window, sound device or wall clock");
  command.framesOption = app.add_option("--frames", o.frames,
                                        "Frames of 1/30 s to run (default 90; with --script, frames after the "
                                        "script, none unless given)")
      ->check(CLI::Range(1, 1000000))
      ->needs(command.flag);
  // An empty folder name would quietly mean the user's own data folder, the one a test run must not touch.
  app.add_option("--data-dir", o.dataDir, "Persistent-data folder (default: the user's data folder)")
      ->check(CLI::Validator(
          [](std::string& folder) { return folder.empty() ? std::string("the folder's name is empty") : std::string(); },
          "FOLDER"))
      ->needs(command.flag);
  app.add_option("--log", o.logFile, "Write every captured log line to this file")->needs(command.flag);
  app.add_flag("--debug", o.debug, "Run with the debug flag set")->needs(command.flag);
  app.add_option("--script", o.scriptFile,
                 "Play a script of commands from start-up (a file, a pipe or - for standard input), one a line: " + ScriptCommandUsages())
      ->needs(command.flag);
  return command;
}
