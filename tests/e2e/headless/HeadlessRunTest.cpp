// Runs the built program's headless mode as the end-to-end scenarios do, through the shell.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct RunResult {
  int status = -1;
  std::string err;
};

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vexbit-headless-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Runs `vexbit <args>` with the environment prefix env; standard error is kept.
  RunResult Vexbit(const std::string& args, const std::string& env = "") const {
    const fs::path err = dir / "stderr.txt";
    const std::string command =
        env + " '" + std::string(VEXBIT_BINARY) + "' " + args + " > /dev/null 2> '" + err.string() + "'";
    RunResult run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = ReadAll(err);
    return run;
  }
  std::string DataArgs() const { return "--data-dir '" + dir.string() + "'"; }
  fs::path SavePath() const { return dir / "vexbit" / "pdata1707"; }

  fs::path dir;
};

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

TEST_F(HeadlessRun, RunsTheGameAndWritesTheSaveFileInTheDataFolder) {
  const fs::path log = dir / "run.log";
  const RunResult run = Vexbit("--headless --frames 30 " + DataArgs() + " --log '" + log.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;

  const std::string saved = ReadAll(SavePath());
  ASSERT_FALSE(saved.empty()) << "the save file is written at launch";
  EXPECT_EQ(saved.rfind(kByteOrderMark, 0), 0u);
  EXPECT_NE(saved.find("\"version\":\"1.0.1\""), std::string::npos) << saved;

  const std::string lines = ReadAll(log);
  EXPECT_NE(lines.find("[Notice] EnterComplete"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("[error]"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("[warning]"), std::string::npos) << lines;
}

TEST_F(HeadlessRun, OnlyTheDebugFlagKeepsTheLogOnTheConsole) {
  const RunResult release = Vexbit("--headless --frames 3 " + DataArgs());
  ASSERT_EQ(release.status, 0) << release.err;
  EXPECT_EQ(release.err.find("[Notice] EnterComplete"), std::string::npos) << release.err;

  const RunResult debug = Vexbit("--headless --debug --frames 3 " + DataArgs());
  ASSERT_EQ(debug.status, 0) << debug.err;
  EXPECT_NE(debug.err.find("[Notice] EnterComplete"), std::string::npos) << debug.err;
}

TEST_F(HeadlessRun, WithoutADataFolderTheSaveFileGoesToTheUsersDataFolder) {
  const RunResult run = Vexbit("--headless --frames 2", "XDG_DATA_HOME='" + dir.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir / "vexbit" / "vexbit" / "pdata1707"));
}

TEST_F(HeadlessRun, AnUnreadableSaveFileIsKeptAsideBeforeANewOneIsWritten) {
  fs::create_directories(SavePath().parent_path());
  const std::string broken = std::string(kByteOrderMark) + "{\"playableStageList\":[0,1,2";
  std::ofstream(SavePath(), std::ios::binary) << broken;

  const RunResult run = Vexbit("--headless --frames 2 " + DataArgs());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadAll(dir / "vexbit" / "pdata1707.bad"), broken);
  EXPECT_NE(ReadAll(SavePath()).find("\"version\":\"1.0.1\""), std::string::npos);
}

TEST_F(HeadlessRun, BadCommandLinesAreRefusedBeforeAnythingIsWritten) {
  for (const std::string args : {"--headless --frames 0", "--headless --frames many", "--frames 10", "--debug",
                                  "--headless play --stage NOPE --program 'x x'",
                                  "--headless parse", "--camera simulated detect picture.png"}) {
    SCOPED_TRACE(args);
    const RunResult run = Vexbit(args + " " + DataArgs());
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_FALSE(run.err.empty());
    EXPECT_FALSE(fs::exists(SavePath()));
  }
}

}  // namespace
