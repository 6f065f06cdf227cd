#pragma once
// Runs the built program as a user would, through the shell, keeping what it wrote.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// What one run of the program left: its exit status and its standard output and error.
struct VexbitRun {
  int status = -1;
  std::string out;
  std::string err;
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
  return ::testing::TempDir() + "vexbit_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
         name;
}

// Runs `vexbit <args>` with input on its standard input.
inline VexbitRun RunVexbit(const std::string& args, const std::string& input = "") {
  const std::string base = TestTempPath("run");
  std::ofstream(base + ".in", std::ios::binary) << input;
  const std::string command = std::string("'") + VEXBIT_BINARY + "' " + args + " < '" + base + ".in' > '" + base +
                              ".out' 2> '" + base + ".err'";
  VexbitRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadAllFile(base + ".out");
  run.err = ReadAllFile(base + ".err");
  return run;
}
