#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/flow/GameReset.h"
#include "core/userdata/PersistentData.h"
#include "core/userdata/UserModel.h"
#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "support/TempFolder.h"

// A fresh persistent-data folder per test, with the user model and its record forgotten, as at a first launch.
class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dataPath.empty());
    GameReset::ResetAll();
    PersistentData::SetPersistentDataPath(dataPath);
    FileFaults::Reset();
    LogSink::Clear();
  }
  void TearDown() override {
    FileFaults::Reset();
    GameReset::ResetAll();
    PersistentData::SetPersistentDataPath({});
  }

  std::string SavePath() const { return dataPath + "/vexbit/pdata1707"; }
  std::string BadPath() const { return SavePath() + ".bad"; }
  std::optional<std::string> SavedBytes() const { return File::ReadAllBytes(SavePath()); }
  // True when a temporary file of a save is still beside the save file.
  bool TemporaryFileLeft() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataPath + "/vexbit", ec))
      if (entry.path().filename().string().starts_with("pdata1707.tmp")) return true;
    return false;
  }
  // Puts bytes where the save file lives, creating the folder.
  void WriteSaveFile(const std::string& bytes) const {
    ASSERT_TRUE(Directory::Create(dataPath + "/vexbit"));
    ASSERT_TRUE(File::WriteAllBytes(SavePath(), bytes));
  }
  // Loads the record as a new process would.
  PersistentData& Reload() const {
    PersistentData::Reset();
    return PersistentData::instance();
  }

  TempFolder folder{"vexbit-userdata"};
  const std::string dataPath = folder.path();
};
