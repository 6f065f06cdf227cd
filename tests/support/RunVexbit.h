#pragma once
// Runs the built program as a user would, through the shell, keeping what it wrote.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

// What one run of the program left: its exit status and its standard output and error.
struct VexbitRun {
  int status = -1;
  std::string out;
  std::string err;
};

// How the program is started: what it reads on standard input, the environment and the working folder.
struct VexbitStart {
  // The text on its standard input.
  std::string input;
  // Put before the program on the shell's command line: variable settings ("SDL_VIDEODRIVER=dummy") or an `env`
  // call with its options ("env -u DISPLAY").
  std::string env;
  // The working folder; empty: the test's own.
  std::string dir;
};

// The whole content of a file; empty when it cannot be read.
inline std::string ReadAllFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A path in the test's temporary folder, unique to the running test.
inline std::string TestTempPath(const std::string& name) {
  // The process id keeps apart two checkouts whose tests run at the same time.
  return ::testing::TempDir() + "vexbit_" + std::to_string(getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

// Runs `vexbit <args>` started as start says.
inline VexbitRun RunVexbit(const std::string& args, const VexbitStart& start) {
  // The run's input and output go through files of their own, so the program's working folder stays as the test
  // left it.
  const TempFolder streams("vexbit-run");
  std::ofstream(streams / "in", std::ios::binary) << start.input;
  std::string command;
  if (!start.dir.empty()) command += "cd '" + start.dir + "' && ";
  if (!start.env.empty()) command += start.env + " ";
  command += std::string("'") + VEXBIT_BINARY + "' " + args + " < '" + streams / "in" + "' > '" + streams / "out" +
             "' 2> '" + streams / "err" + "'";
  VexbitRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadAllFile(streams / "out");
  run.err = ReadAllFile(streams / "err");
  return run;
}

// Runs `vexbit <args>` with input on its standard input.
inline VexbitRun RunVexbit(const std::string& args, const std::string& input = "") {
  return RunVexbit(args, VexbitStart{.input = input});
}
