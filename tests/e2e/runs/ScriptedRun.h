#pragma once
// What the scripted runs share: a save seeded with the game's own save code, the save as it stands, and the
// folder of the run's screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "core/userdata/PersistentData.h"
#include "engine/io/File.h"
#include "platform/sim/Picture.h"
#include "support/TempFolder.h"

class ScriptedRun : public ::testing::Test {
 protected:
  // Fills the run's save record and writes it with the game's own save code before the game starts.
  static void SeedSave(const std::function<void(PersistentData&)>& fill) {
    PersistentData& data = PersistentData::instance();
    fill(data);
    data.SaveData();
    PersistentData::Reset();
  }
  // The run's save file as it stands.
  static std::string SavedBytes() { return File::ReadAllBytes(PersistentData::PersistentFilePath()).value_or(""); }
  // Puts a save file left by an earlier run in the data folder, as a second launch on the same folder finds it.
  static void PutSave(const std::string& bytes) {
    const std::filesystem::path file = PersistentData::PersistentFilePath();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::string Shot(const std::string& name) const { return shots / name; }
  std::optional<Picture> LoadShot(const std::string& name) const {
    std::string error;
    auto picture = Picture::LoadPng(Shot(name), error);
    EXPECT_TRUE(picture) << error;
    return picture;
  }

  TempFolder shots{"vexbit-runs"};
};
