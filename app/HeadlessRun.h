#pragma once
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "app/Commands.h"

class CameraFrameSource;
class EngineRunner;
struct CameraChoice;

// The length of every frame of a headless run.
constexpr float kHeadlessFrameSeconds = 1.0f / 30.0f;

// What a headless run of the whole game is told on the command line.
struct HeadlessOptions {
  // Frames of 1/30 s to run; start-up runs in the first.
  int frames = 90;
  // The persistent-data folder; empty: the user's data folder.
  std::string dataDir;
  // File that receives every captured log line at the end; empty: none.
  std::string logFile;
  // Runs with the debug flag set, as a debug build would.
  bool debug = false;
  // A script of commands played from start-up; empty: none. With a script, `frames` run after it only when given.
  std::string scriptFile;
  // True when --frames was given on the command line.
  bool framesGiven = false;
  // Where camera frames come from, as `--camera` names it.
  std::string camera = "simulated";
};

// Assembles the whole game on a fresh engine as a headless run does: the detector's reset registered, the debug
// flag set, the log switched on until start-up decides, the chosen camera made and plugged in and the real scene
// built. No frame runs yet; start-up runs in the first. The result is the camera's frame source.
std::shared_ptr<CameraFrameSource> BuildHeadlessGame(EngineRunner& engine, const CameraChoice& camera, bool debug);

// Builds the real scene and runs start-up and the frames with no window, sound device or wall clock; the result
// is the exit status.
int RunHeadless(const HeadlessOptions& options);

// `vexbit --headless`: the options on the program's own parser, and whether the run was asked for.
struct HeadlessCommand {
  std::shared_ptr<HeadlessOptions> options;
  CLI::Option* flag = nullptr;
  CLI::Option* framesOption = nullptr;
  // True when --headless was given.
  bool requested() const { return flag && flag->count() > 0; }
  // Runs with the camera chosen on the program's command line.
  int run(const std::string& camera) const {
    options->camera = camera;
    options->framesGiven = framesOption && framesOption->count() > 0;
    return RunHeadless(*options);
  }
};

// Adds --headless with --frames, --data-dir, --log, --debug and --script to the program's parser.
HeadlessCommand AddHeadlessOptions(CLI::App& app);
