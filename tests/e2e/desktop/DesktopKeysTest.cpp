// The desktop run in this process: keys pressed in the window lay sticks on the simulated table.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/DesktopRun.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "support/TempFolder.h"

namespace {

// Queues a press and release for each key, runs the desktop loop for two frames and compares the
// logged table layouts with the expected ones. The environment has to be set before SDL starts,
// and the keys queued before the loop does.
void PressKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(DesktopKeys, ArrowsAndBracketsLaySticksBackspaceTakesOneAwayDeleteClears) {
  // The dummy drivers need no display or sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const TempFolder data("vexbit-desktop-keys");
  ASSERT_FALSE(data.path().empty());
  setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  Application::Reset();
  // Only lines logged by this run may count below.
  LogSink::Clear();
  // Events wait in SDL's queue until the first frame takes them.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  for (SDL_Keycode key : {SDLK_RIGHT, SDLK_UP, SDLK_LEFTBRACKET, SDLK_DOWN, SDLK_RIGHTBRACKET, SDLK_BACKSPACE,
                          SDLK_LEFT, SDLK_DELETE, SDLK_LEFT})
    PressKey(key);

  DesktopOptions options;
  options.quitAfterFrames = 2;
  EXPECT_EQ(RunDesktop(options), 0);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);

  // One layout for each key in order: backspace takes the "]" away again, and delete leaves an
  // empty table.
  const char* layouts[] = {"\"R\"", "\"R U\"", "\"R U [\"", "\"R U [ D\"", "\"R U [ D ]\"", "\"R U [ D\"",
                           "\"R U [ D L\"", "\"\"", "\"L\""};
  std::string seen;
  // The prefix is 17 characters long, so substr(17) leaves the quoted layout.
  for (const LogLine& line : LogSink::Lines())
    if (line.text.starts_with("simulated table: ")) seen += line.text.substr(17) + "\n";
  std::string wanted;
  for (const char* layout : layouts) wanted += std::string(layout) + "\n";
  EXPECT_EQ(seen, wanted);
  Application::Reset();
}

}  // namespace
