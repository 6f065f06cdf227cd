#pragma once
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

// What the desktop program is told on the command line.
struct DesktopOptions {
  // Where camera frames come from, as `--camera` names it.
  std::string camera = "simulated";
  // Quits by itself after this many frames; 0: plays until the player quits. A testing aid.
  int quitAfterFrames = 0;
};

// Opens the window and plays the game in it at 30 frames a second until it quits, with the keyboard laying sticks
// on the simulated table when that is the camera. 0 after a quit, 1 when no window opens, 2 for a bad camera.
int RunDesktop(const DesktopOptions& options);

// Adds the desktop run's own options to the program's parser; they cannot go with --headless.
std::shared_ptr<DesktopOptions> AddDesktopOptions(CLI::App& app, CLI::Option* headlessFlag);
