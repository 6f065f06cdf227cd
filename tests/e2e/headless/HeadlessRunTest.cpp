// Runs the built program's headless mode as the end-to-end scenarios do, through the shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Gives each test the arguments that point the program at the fixture's own folder, so that its
// save file lands where SavePath looks.
class HeadlessRun : public ProgramRun {
 protected:
  std::string DataArgs() const { return "--data-dir '" + dir.string() + "'"; }
};

// The UTF-8 byte order mark, which the save file is expected to start with.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

TEST_F(HeadlessRun, RunsTheGameAndWritesTheSaveFileInTheDataFolder) {
  const fs::path log = dir / "run.log";
  const ProgramResult run = Vexbit("--headless --frames 30 " + DataArgs() + " --log '" + log.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;

  const std::string saved = ReadAll(SavePath());
  ASSERT_FALSE(saved.empty()) << "the save file is written at launch";
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(saved.rfind(kByteOrderMark, 0), 0u);
  EXPECT_NE(saved.find("\"version\":\"1.0.1\""), std::string::npos) << saved;

  const std::string lines = ReadAll(log);
  // Finding this line first proves the log was written; otherwise the two absence checks below
  // would also pass on an empty file.
  EXPECT_NE(lines.find("[Notice] EnterComplete"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("[error]"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("[warning]"), std::string::npos) << lines;
}

TEST_F(HeadlessRun, OnlyTheDebugFlagKeepsTheLogOnTheConsole) {
  const ProgramResult release = Vexbit("--headless --frames 3 " + DataArgs());
  ASSERT_EQ(release.status, 0) << release.err;
  EXPECT_EQ(release.err.find("[Notice] EnterComplete"), std::string::npos) << release.err;

  const ProgramResult debug = Vexbit("--headless --debug --frames 3 " + DataArgs());
  ASSERT_EQ(debug.status, 0) << debug.err;
  EXPECT_NE(debug.err.find("[Notice] EnterComplete"), std::string::npos) << debug.err;
}

TEST_F(HeadlessRun, WithoutADataFolderTheSaveFileGoesToTheUsersDataFolder) {
  // The second argument sets an environment variable for the run, which keeps the default location
  // inside the test's folder.
  const ProgramResult run = Vexbit("--headless --frames 2", "XDG_DATA_HOME='" + dir.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir / "vexbit" / "vexbit" / "pdata1707"));
}

TEST_F(HeadlessRun, AnUnreadableSaveFileIsKeptAsideBeforeANewOneIsWritten) {
  fs::create_directories(SavePath().parent_path());
  // The mark is right and the JSON stops in the middle of an array, so only the content is
  // unreadable.
  const std::string broken = std::string(kByteOrderMark) + "{\"playableStageList\":[0,1,2";
  std::ofstream(SavePath(), std::ios::binary) << broken;

  const ProgramResult run = Vexbit("--headless --frames 2 " + DataArgs());
  ASSERT_EQ(run.status, 0) << run.err;
  // The kept copy must match the broken file byte for byte.
  EXPECT_EQ(ReadAll(dir / "vexbit" / "pdata1707.bad"), broken);
  EXPECT_NE(ReadAll(SavePath()).find("\"version\":\"1.0.1\""), std::string::npos);
}

TEST_F(HeadlessRun, AnEmptyDataFolderIsRefusedRatherThanTakenForTheUsersOwn) {
  // If the empty name did fall back to the user's folder, the save would appear under this one,
  // where the last check looks for it.
  const ProgramResult run = Vexbit("--headless --frames 2 --data-dir ''", "XDG_DATA_HOME='" + dir.string() + "'");
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("--data-dir: the folder's name is empty"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir / "vexbit"));
}

TEST_F(HeadlessRun, BadCommandLinesAreRefusedBeforeAnythingIsWritten) {
  for (const std::string args : {"--headless --frames 0", "--headless --frames many", "--frames 10", "--debug",
                                  "--headless play --stage NOPE --program 'x x'",
                                  "--headless parse", "--camera simulated detect picture.png"}) {
    SCOPED_TRACE(args);
    const ProgramResult run = Vexbit(args + " " + DataArgs());
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_FALSE(run.err.empty());
    // The cases share one folder, so a save written by one of them would fail the later ones too;
    // the first trace reported names the culprit.
    EXPECT_FALSE(fs::exists(SavePath()));
  }
}

}  // namespace
