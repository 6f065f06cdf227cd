// The desktop window of the built program: a few frames under SDL's dummy video driver, and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class DesktopRun : public ProgramRun {
 protected:
  // The game's save file lands in the test's folder, never in the user's.
  std::string DataHome() const { return "XDG_DATA_HOME='" + dir.string() + "'"; }
  fs::path DesktopSavePath() const { return dir / "vexbit" / "vexbit" / "pdata1707"; }
};

TEST_F(DesktopRun, PlaysAFewFramesInTheWindowAndQuitsWhenAsked) {
  const ProgramResult run =
      Vexbit("--quit-after-frames 5", DataHome() + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(DesktopSavePath())) << "start-up writes the save file, so the game ran";
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
}

TEST_F(DesktopRun, WithoutADisplayItSaysSoAndExitsWithOne) {
  // SDL either fails outright or falls back to a driver that shows nothing; both mean no window for the player.
  const char* environments[] = {
      "SDL_VIDEODRIVER=x11",
      "-u SDL_VIDEODRIVER",
  };
  for (const char* env : environments) {
    SCOPED_TRACE(env);
    // The frame limit only keeps a broken refusal from running for ever.
    const ProgramResult run = Vexbit("--quit-after-frames 3",
                                     std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + env + " " + DataHome() +
                                         " SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("none could be opened"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(DesktopSavePath())) << "the game started without a window";
  }
}

TEST_F(DesktopRun, BadCommandLinesAreRefusedWithStatusTwo) {
  const char* lines[] = {
      "--camera webcam",
      "--camera file:",
      "--camera /dev/videoX",
      "--quit-after-frames 0",
      "--headless --quit-after-frames 3",
  };
  for (const char* args : lines) {
    SCOPED_TRACE(args);
    const ProgramResult run = Vexbit(args, DataHome() + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_FALSE(run.err.empty());
    EXPECT_FALSE(fs::exists(DesktopSavePath()));
  }
}

}  // namespace
