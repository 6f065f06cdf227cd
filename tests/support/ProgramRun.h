#pragma once
// Runs the built program in a folder of its own, as the end-to-end scenarios do through the shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunVexbit.h"
#include "support/TempFolder.h"

// What a run of the program left behind.
using ProgramResult = VexbitRun;

// A fresh temporary folder per test, removed afterwards, in which the program runs.
class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }

  static std::string ReadAll(const std::filesystem::path& path) { return ReadAllFile(path.string()); }
  void Write(const std::filesystem::path& path, const std::string& text) const {
    std::ofstream(path, std::ios::binary) << text;
  }

  // Runs `vexbit <args>` in the folder after the environment prefix env (for example "SDL_VIDEODRIVER=dummy").
  ProgramResult Vexbit(const std::string& args, const std::string& env = "") const {
    return RunVexbit(args, VexbitStart{.env = env, .dir = dir.string()});
  }

  std::filesystem::path SavePath() const { return dir / "vexbit" / "pdata1707"; }

  TempFolder folder_{"vexbit-e2e"};
  const std::filesystem::path dir = folder_.path();
};
