#include "app/HeadlessRun.h"

#include <iostream>
#include <string>

#include "content/GameScene.h"
#include "core/ApplicationGlobal.h"
#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/testkit/HeadlessEngine.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 30.0f;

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

}  // namespace

int RunHeadless(const HeadlessOptions& options) {
  HeadlessEngine headless;
  // The folder the test kit made for itself is not the game's; the player's folder or the one asked for is.
  Application::SetPersistentDataPath(options.dataDir.empty() ? Application::DefaultPersistentDataPath()
                                                              : options.dataDir);
  ApplicationGlobal::IsDebug = options.debug;
  // The engine's log is on until start-up decides; lines before that would otherwise be lost to the console.
  LogSink::SetEnabled(true);

  headless.LoadScene(BuildScene);
  for (int i = 0; i < options.frames && !headless.engine().hasQuit(); ++i) headless.RunFrame(kFrameSeconds);

  int status = 0;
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
  app.add_option("--frames", o.frames, "Frames of 1/30 s to run (default 90)")
      ->check(CLI::Range(1, 1000000))
      ->needs(command.flag);
  app.add_option("--data-dir", o.dataDir, "Persistent-data folder (default: the user's data folder)")
      ->needs(command.flag);
  app.add_option("--log", o.logFile, "Write every captured log line to this file")->needs(command.flag);
  app.add_flag("--debug", o.debug, "Run with the debug flag set")->needs(command.flag);
  return command;
}
