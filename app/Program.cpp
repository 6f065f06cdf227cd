/*
 * Builds the whole command line, parses it once and passes control to one way of running: a
 * subcommand, the headless game or the window. All options must be registered before the parse,
 * and their values may be read only after it.
 */
#include "app/Program.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <vector>

#include "app/CameraChoice.h"
#include "app/Commands.h"
#include "app/DesktopRun.h"
#include "app/HeadlessRun.h"

int RunProgram(int argc, char** argv) {
  CLI::App app{"vexbit - a programming game played with snack sticks in front of a camera"};
  app.set_version_flag("--version", std::string(VEXBIT_VERSION));
  // At most one subcommand, so the loop below can run the first parsed one it finds and return.
  app.require_subcommand(0, 1);
  app.footer(
      "With no subcommand and no --headless the game opens in a window: the mouse is the finger, Escape quits, and "
      "with the simulated camera the arrow keys, [ and ] lay sticks on the table, Backspace takes the last one away "
      "and Delete clears it.");

  std::vector<Command> commands;
  commands.push_back(AddParseCommand(app));
  commands.push_back(AddDetectCommand(app));
  commands.push_back(AddPlayCommand(app));

  std::string camera;
  AddCameraOption(app, camera);
  HeadlessCommand headless = AddHeadlessOptions(app);
  std::shared_ptr<DesktopOptions> desktop = AddDesktopOptions(app, headless.flag);

  // Help and version requests are themselves kinds of ParseError, so they must be caught first to
  // keep their own exit status; real errors print their message and give 2.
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

  for (auto& command : commands) {
    if (!command.sub->parsed()) continue;
    // The window's and the headless game's options mean nothing to a subcommand; taking one silently would run
    // something other than what was asked for.
    for (const CLI::Option* option : app.get_options()) {
      // These are the options given before the subcommand's name, so a --headless placed ahead of
      // "play" ends here with status 2.
      if (option->count() == 0) continue;
      std::cerr << "vexbit: " << option->get_name() << " is an option of the game itself and cannot be given with the "
                << command.sub->get_name() << " subcommand; put the subcommand's own options after its name\n";
      return 2;
    }
    return command.run();
  }
  if (headless.requested()) return headless.run(camera);

  // The camera option is shared with the headless run, so its value is copied over only once the
  // window has been chosen.
  desktop->camera = camera;
  return RunDesktop(*desktop);
}
