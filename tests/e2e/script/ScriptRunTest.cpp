// `vexbit --headless --script`: the whole game played from a script, through the built program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/sim/Picture.h"
#include "support/PictureShares.h"
#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// SDL's dummy drivers let the program run on a machine with no display or sound device.
constexpr const char* kDummySdl = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

class ScriptRun : public ProgramRun {
 protected:
  // Writes the script and plays it with the game's data and log in the test's folder.
  ProgramResult Play(const std::string& script, const std::string& more = "") {
    // The program is started from inside the test's folder, so play.txt, run.log and relative
    // screenshot names all land there. A second Play in the same test overwrites the script of the
    // first.
    Write(dir / "play.txt", script);
    return Vexbit("--headless --script play.txt --data-dir '" + dir.string() + "' --log run.log " + more, kDummySdl);
  }
  // A log that was never written reads as an empty text, so a search in it fails in the usual way.
  std::string RunLog() const { return ReadAll(dir / "run.log"); }
};

TEST_F(ScriptRun, ScreenshotsShowTheFirstScreenAndTheOneTheGameMovesOnTo) {
  // The first picture is taken while the notice is up; three seconds are enough for the title to
  // replace it.
  const ProgramResult run = Play(
      "screenshot first.png\n"
      "expect-log [Notice] EnterComplete\n"
      "wait 3\n"
      "screenshot later.png\n");
  ASSERT_EQ(run.status, 0) << run.err;

  std::string error;
  const auto first = Picture::LoadPng((dir / "first.png").string(), error);
  ASSERT_TRUE(first) << error;
  const auto later = Picture::LoadPng((dir / "later.png").string(), error);
  ASSERT_TRUE(later) << error;
  EXPECT_EQ(first->width, 1280);
  EXPECT_EQ(first->height, 720);
  // Sizes are settled before the pictures are compared, and a mismatch ends the test here.
  ASSERT_EQ(later->width, first->width);
  ASSERT_EQ(later->height, first->height);

  // The log tells a game that got stuck on the notice from one that moved on but drew the wrong
  // thing.
  EXPECT_NE(RunLog().find("[Title] EnterComplete"), std::string::npos) << "the notice did not move on to the title";
  EXPECT_GT(ShareUnlikeTheCorner(*first), 0.01) << "the first screen is blank";
  EXPECT_GT(ShareUnlikeTheCorner(*later), 0.01) << "the title screen is blank";
  EXPECT_GT(ShareChanged(*first, *later), 0.01) << "the title looks like the notice";
}

// The whole game's first screen next to a built stage, both drawn by the desktop's software renderer.
TEST_F(ScriptRun, ABuiltStageIsDrawnAndDiffersFromTheFirstScreen) {
  ASSERT_EQ(Play("screenshot first.png\n").status, 0);
  // An empty program is accepted, and the run still ends with status 0 and a picture within its
  // limit of 4 seconds.
  const ProgramResult stage =
      Vexbit("play --stage LOOP_3 --program \"\" --max-seconds 4 --screenshot stage.png", kDummySdl);
  ASSERT_EQ(stage.status, 0) << stage.err;

  std::string error;
  const auto first = Picture::LoadPng((dir / "first.png").string(), error);
  ASSERT_TRUE(first) << error;
  const auto built = Picture::LoadPng((dir / "stage.png").string(), error);
  ASSERT_TRUE(built) << error;
  ASSERT_EQ(built->width, first->width);
  ASSERT_EQ(built->height, first->height);
  EXPECT_GT(ShareUnlikeTheCorner(*built), 0.01) << "the stage picture is blank";
  EXPECT_GT(ShareChanged(*first, *built), 0.01) << "the stage looks like the first screen";

  // A picture that cannot be written makes the run fail with status 1, not the 2 used for bad
  // input.
  EXPECT_EQ(Vexbit("play --stage LOOP_3 --max-seconds 1 --screenshot /nonexistent/stage.png", kDummySdl).status, 1);
}

TEST_F(ScriptRun, EveryCommandInItsAcceptedFormsPlaysThrough) {
  // The odd forms are deliberate: spaces around a line, Windows line ends, a negative and an
  // exponent coordinate, a swipe of no length or time, layouts without spaces or with nothing at
  // all, and optional limits left out and given. Text values for expect-save are JSON, so they
  // keep their quotes.
  const ProgramResult run = Play(
      "# a comment, then a blank line and an indented one\n"
      "\n"
      "   wait 0.5   \n"
      "wait 0\r\n"
      "tap 1280 720\r\n"
      "tap -10 1e3\n"
      "swipe 200 700 2200 700 0.2\n"
      "swipe 0 0 0 0 0\n"
      "table R R [ U ] D\n"
      "table RR[U]\n"
      "table\n"
      "app pause\n"
      "app resume\n"
      "screenshot shot one.PNG\n"
      "expect-log [Notice] EnterComplete\n"
      "expect-log   Notice]   \n"
      "expect-log-count 1 [Notice] EnterComplete\n"
      "expect-no-log a line nobody writes\n"
      "wait-until-screen Title\n"
      "wait-until-screen Title 0.5\n"
      "expect-screen Title\n"
      "expect-active Views/2D/UI/Common\n"
      "expect-inactive Views/2D/UI/Notice\n"
      "wait-until-active Views/2D/UI/Common\n"
      "wait-until-active Views/2D/UI/Common 2\n"
      "expect-save playableStageList [0]\n"
      "expect-save version \"1.0.1\"\n"
      "expect-events 1 App Launch\n"
      "wait 0.5\n"
      "click Views/2D/UI/Title/GameStartButton\n"
      "wait-until-screen Intro\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // A status of 0 could still hide a complaint about a line, so the error output must name none.
  EXPECT_EQ(run.err.find("line "), std::string::npos) << run.err;
  // The rest of the line is taken as the file name, space included, and the capital ending is
  // accepted.
  EXPECT_TRUE(fs::exists(dir / "shot one.PNG"));
}

TEST_F(ScriptRun, BadLinesStopTheRunBeforeAnythingIsPlayed) {
  struct Case {
    std::string script;
    std::vector<std::string> lines;
    std::string reason;
  };
  const Case cases[] = {
      {"wait 1\ntap 10\n", {"line 2:"}, "X Y"},
      {"# comment\n\nwait 1\nwiat 2\n", {"line 4:"}, "unknown command \"wiat\""},
      {"screenshot s.png\nkey space\n", {"line 2:"}, "escape"},
      {"key escape now\n", {"line 1:"}, "escape"},
      {"wait -1\n", {"line 1:"}, "seconds"},
      {"wait nan\n", {"line 1:"}, "seconds"},
      {"wait 1e9\n", {"line 1:"}, "seconds"},
      {"wait 1s\n", {"line 1:"}, "seconds"},
      {"tap 10 ten\n", {"line 1:"}, "\"ten\" is not a number"},
      {"swipe 0 0 100 100\n", {"line 1:"}, "X1 Y1 X2 Y2 SECONDS"},
      {"swipe 0 0 100 100 inf\n", {"line 1:"}, "seconds"},
      {"click\n", {"line 1:"}, "scene path"},
      {"table R Q\n", {"line 1:"}, "'Q'"},
      {"app stop\n", {"line 1:"}, "pause or resume"},
      {"screenshot shot.bmp\n", {"line 1:"}, ".png"},
      {"screenshot\n", {"line 1:"}, ".png"},
      {"expect-log\n", {"line 1:"}, "text"},
      // Every bad line is named, not only the first.
      {"wait x\nwait 1\njump\n", {"line 1:", "line 3:"}, "unknown command \"jump\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ProgramResult run = Play(c.script);
    // Status 2 means the script was refused before the start; a line that fails while playing
    // gives 1.
    EXPECT_EQ(run.status, 2) << run.err;
    for (const std::string& line : c.lines) EXPECT_NE(run.err.find("play.txt: " + line), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(SavePath())) << "the game started although its script was bad";
    // Only the case that begins with a good screenshot line could leave this file, which would
    // mean that playing began before the whole script was checked.
    EXPECT_FALSE(fs::exists(dir / "s.png"));
  }
}

TEST_F(ScriptRun, ScriptsAreReadFromStandardInputAndFromAPipeWhoseWriterComesLater) {
  const std::string script = "expect-log [Notice] EnterComplete\nwait 0.1\n";
  // Both names stand for standard input, the second as an ordinary path.
  for (const char* source : {"-", "/dev/stdin"}) {
    SCOPED_TRACE(source);
    const ProgramResult run = RunVexbit(
        std::string("--headless --script ") + source + " --data-dir '" + dir.string() + "' --log run.log",
        VexbitStart{.input = script, .env = kDummySdl, .dir = dir.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(RunLog().find("[Notice] EnterComplete"), std::string::npos);
  }

  const std::string pipe = (dir / "script.pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The writer only opens once the program has opened the pipe to read, as a shell's "cmd > pipe" would.
  std::thread writer([&] {
    // With 10 milliseconds between tries, 3000 of them give the program about 30 seconds to open
    // the pipe.
    for (int tries = 0; tries < 3000; ++tries) {
      // Opening a pipe for writing without blocking fails as long as nobody reads it. A blocking
      // open would hang this thread for good if the program never came.
      const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      ::fcntl(fd, F_SETFL, 0);
      // Blocking mode is back on by now, and the script is short enough to go out in one write.
      // The close that follows gives the reader its end of file.
      EXPECT_EQ(::write(fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
      ::close(fd);
      return;
    }
    ADD_FAILURE() << "the program never opened the pipe";
  });
  // This call returns only when the program has ended, so the writer needs a thread of its own.
  const ProgramResult piped =
      Vexbit("--headless --script script.pipe --data-dir '" + dir.string() + "' --log run.log", kDummySdl);
  // The thread uses local variables by reference and must be joined before they go; destroying an
  // unjoined thread would end the whole test program.
  writer.join();
  EXPECT_EQ(piped.status, 0) << piped.err;
}

TEST_F(ScriptRun, ScriptsThatCannotBePlayedAtAllAreRefused) {
  fs::create_directory(dir / "folder");
  Write(dir / "locked.txt", "wait 1\n");
  // The file can still be removed afterwards, because deleting it depends on the folder's
  // permissions and not on its own.
  fs::permissions(dir / "locked.txt", fs::perms::none);
  struct Case {
    std::string script;
    std::string reason;
  };
  // The zero device never ends, so only the size limit stops the read.
  std::vector<Case> cases = {
      {"no-such-script.txt", "no-such-script.txt: the script cannot be read: no such file or directory"},
      {"folder", "folder: the script cannot be read: it is a folder"},
      {"/dev/zero", "/dev/zero: the script cannot be read: it holds more than 64 MB"},
  };
  // Permissions do not stop the superuser.
  if (::geteuid() != 0) cases.push_back({"locked.txt", "locked.txt: the script cannot be read: permission denied"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ProgramResult run = Vexbit("--headless --script " + c.script + " --data-dir '" + dir.string() + "'");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(SavePath()));
  }

  // A picture file gives the camera's frames, so there is no table to lay sticks on.
  const ProgramResult noTable = Play("wait 1\ntable R\n", "--camera file:table.png");
  // The table line is well formed, yet it is refused before playing, since the chosen camera
  // already rules it out.
  EXPECT_EQ(noTable.status, 2) << noTable.err;
  EXPECT_NE(noTable.err.find("line 2:"), std::string::npos) << noTable.err;

  // The script exists, left by the run before, so the refusal is about the missing --headless and
  // not about the file.
  const ProgramResult notHeadless = Vexbit("--script play.txt");
  EXPECT_EQ(notHeadless.status, 2) << notHeadless.err;
  EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(ScriptRun, AFailingLineEndsTheRunWithStatusOneAndItsLineNumber) {
  struct Case {
    std::string failing;
    std::string reason;
  };
  const Case cases[] = {
      {"expect-log a line nobody writes", "a line nobody writes"},
      {"click Views/2D/UI/NoSuchScreen", "Views/2D/UI/NoSuchScreen"},
      // The title's part of the UI stays hidden while the notice is shown.
      {"click Views/2D/UI/Title/GameStartButton", "is not active"},
      {"screenshot no-such-folder/shot.png", "no-such-folder/shot.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    const ProgramResult run = Play("expect-log [Notice] EnterComplete\nwait 0.1\n" + c.failing + "\nscreenshot after.png\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("play.txt: line 3: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "after.png")) << "the run went on after its failing line";
    EXPECT_NE(RunLog().find("[Notice] EnterComplete"), std::string::npos) << "the log is written after a failure too";
  }
}

TEST_F(ScriptRun, TheHelpListsEveryCommand) {
  const ProgramResult help = Vexbit("--help");
  ASSERT_EQ(help.status, 0) << help.err;
  // The texts must match the help word for word, including the brackets around optional parts. A
  // new command is not covered until its usage is added here.
  for (const char* usage :
       {"wait SECONDS", "tap X Y", "click PATH", "swipe X1 Y1 X2 Y2 SECONDS", "key escape", "table LAYOUT",
        "app pause|resume", "screenshot FILE.png", "expect-log TEXT", "expect-log-count N TEXT", "expect-no-log TEXT",
        "expect-screen NAME", "expect-active PATH", "expect-inactive PATH", "expect-save KEY JSON",
        "expect-events N CATEGORY ACTION [LABEL]", "wait-until-screen NAME [MAX_SECONDS]",
        "wait-until-active PATH [MAX_SECONDS]"})
    EXPECT_NE(help.out.find(usage), std::string::npos) << usage;
}

TEST_F(ScriptRun, EscapeQuitsTheGameAndOnlyTheLogIsCheckedAfterwards) {
  const ProgramResult run = Play(
      "key escape\n"
      "wait 1\n"
      "screenshot after-quit.png\n"
      "expect-log [Notice] EnterComplete\n"
      "expect-log still nothing like this\n");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("line 2: the game has quit"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 3: the game has quit"), std::string::npos) << run.err;
  // A check of the log must still be able to pass once the game is gone.
  EXPECT_EQ(run.err.find("line 4:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 5: "), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir / "after-quit.png"));
}

}  // namespace
