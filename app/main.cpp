// The vexbit program: the desktop game, its headless driver and the command-line tools.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"vexbit - a programming game played with snack sticks in front of a camera"};
  app.set_version_flag("--version", std::string(VEXBIT_VERSION));
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }

  std::cout << app.help();
  return 0;
}
