#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/userdata/PersistentData.h"
#include "engine/io/File.h"
#include "support/TempFolder.h"

namespace {

constexpr int kProcesses = 8;
constexpr int kRounds = 300;

// Every file beside the save whose name starts with the save's, but the save itself.
std::vector<std::string> LeftoversBeside(const std::string& save) {
  std::vector<std::string> found;
  const std::filesystem::path path(save);
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name != path.filename().string() && name.starts_with(path.filename().string())) found.push_back(name);
  }
  return found;
}

class SharedSaveFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    PersistentData::SetPersistentDataPath(folder.path());
    PersistentData::Reset();
  }
  void TearDown() override {
    PersistentData::Reset();
    PersistentData::SetPersistentDataPath({});
  }

  TempFolder folder;
};

// Instances of the game started together on one data folder each load the save as a launch does and write it back,
// round after round; none may ever read a half-written file and start afresh over the player's progress.
TEST_F(SharedSaveFolder, ProcessesLoadingAndSavingAtOnceNeverLoseTheProgress) {
  PersistentData& seeded = PersistentData::instance();
  seeded.introWatched = true;
  seeded.SaveData();
  const std::string save = PersistentData::PersistentFilePath();

  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int status = 0;
      for (int round = 0; round < kRounds && status == 0; ++round) {
        PersistentData::Reset();
        PersistentData& data = PersistentData::instance();
        if (!data.introWatched) status = 1;
        data.SoundOn = (round + p) % 2 == 0;
        data.SaveData();
      }
      ::_exit(status);
    }
    children.push_back(pid);
  }
  int lost = 0;
  for (pid_t pid : children) {
    int raw = 0;
    ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
    ASSERT_TRUE(WIFEXITED(raw));
    lost += WEXITSTATUS(raw);
  }

  EXPECT_EQ(lost, 0) << "processes that found the progress gone";
  EXPECT_FALSE(File::Exists(save + ".bad"));
  PersistentData::Reset();
  EXPECT_TRUE(PersistentData::instance().introWatched);
  EXPECT_TRUE(LeftoversBeside(save).empty());
}

// A crash can leave anything where a temporary file once went; none of it stops the next save or is written through.
TEST_F(SharedSaveFolder, ThingsLeftWhereTemporaryFilesGoNeverBlockASave) {
  PersistentData::instance().SaveData();
  const std::string save = PersistentData::PersistentFilePath();
  const std::string outside = folder / "outside";
  ASSERT_TRUE(File::WriteAllText(outside, "not the save"));
  std::filesystem::create_directory(save + ".tmp");
  std::filesystem::create_symlink(outside, save + ".tmp.link");
  ASSERT_TRUE(File::WriteAllText(save + ".tmp.stale", "half a sa"));

  PersistentData::instance().introWatched = true;
  PersistentData::instance().SaveData();

  PersistentData::Reset();
  EXPECT_TRUE(PersistentData::instance().introWatched);
  EXPECT_EQ(File::ReadAllText(outside), "not the save");
  EXPECT_FALSE(File::Exists(save + ".bad"));
}

}  // namespace
