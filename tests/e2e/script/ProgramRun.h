#pragma once
// Runs the built program in a folder of its own, as the end-to-end scenarios do through the shell.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// What a run of the program left behind.
struct ProgramResult {
  int status = -1;
  std::string err;
};

// A fresh temporary folder per test, removed afterwards, and the program run with its standard error kept.
class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexbit-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  static std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  void Write(const std::filesystem::path& path, const std::string& text) const {
    std::ofstream(path, std::ios::binary) << text;
  }

  // Runs `vexbit <args>` after the environment prefix env (for example "SDL_VIDEODRIVER=dummy"), standard output
  // dropped.
  ProgramResult Vexbit(const std::string& args, const std::string& env = "") const {
    const std::filesystem::path err = dir / "stderr.txt";
    const std::string command = "cd '" + dir.string() + "' && " + env + " '" + std::string(VEXBIT_BINARY) + "' " +
                                args + " > /dev/null 2> '" + err.string() + "'";
    ProgramResult run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = ReadAll(err);
    return run;
  }

  std::filesystem::path SavePath() const { return dir / "vexbit" / "pdata1707"; }

  std::filesystem::path dir;
};
