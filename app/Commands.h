#pragma once
#include <CLI/CLI.hpp>

#include <functional>

// What runs a subcommand once the command line is parsed; the result is the exit status.
using CommandRunner = std::function<int()>;

// A subcommand as it registers itself on the program's parser.
struct Command {
  CLI::App* sub = nullptr;
  CommandRunner run;
};

// `vexbit parse`: frames of detections on standard input, one program per line out.
Command AddParseCommand(CLI::App& app);
// `vexbit detect`: the stick detector on a PNG picture, its detections as one JSON line.
Command AddDetectCommand(CLI::App& app);
// `vexbit play`: a program run on a stage headless, the result as one JSON line.
Command AddPlayCommand(CLI::App& app);
