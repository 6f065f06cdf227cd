#include <iostream>

#include "app/Commands.h"

Command AddParseCommand(CLI::App& app) {
  CLI::App* sub = app.add_subcommand("parse", "Read frames of detections as JSON on standard input and print the programs found");
  return {sub, [] {
            std::cerr << "parse: not available yet\n";
            return 2;
          }};
}
