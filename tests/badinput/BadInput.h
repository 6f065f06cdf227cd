#pragma once
// What the bad-input cases share: the program run in the test's own process or as a binary with a time limit,
// the check that a run ended cleanly, and seeded random choices.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Program.h"
#include "support/RunVexbit.h"

namespace badinput {

// A reason is one line of plain size: a message that quotes its input whole could run to megabytes.
constexpr size_t kLongestReason = 600;
// What CLI11 adds under its own reason.
constexpr std::string_view kHelpHint = "Run with --help for more information.";

// Runs the program's entry with the given arguments (after the program's name) in the test's process, with input
// on std::cin and what it writes to std::cout and std::cerr kept.
inline VexbitRun RunInProcess(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  std::streambuf* oldIn = std::cin.rdbuf(in.rdbuf());
  std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
  std::vector<std::string> words = {"vexbit"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  VexbitRun run;
  run.status = RunProgram(static_cast<int>(words.size()), argv.data());
  std::cin.rdbuf(oldIn);
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  std::cin.clear();
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Runs the built program with a time limit: a run that hangs ends with the status 124 and fails the case.
inline VexbitRun RunBinary(const std::string& args, const std::string& input = "") {
  return RunVexbit(args, VexbitStart{.input = input, .env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 10 120"});
}

// The lines of a run's standard error, without CLI11's pointer to the help.
inline std::vector<std::string> ReasonLines(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream text(err);
  for (std::string line; std::getline(text, line);)
    if (line != kHelpHint) lines.push_back(line);
  return lines;
}

// Checks that a run ended cleanly: status 0, 1 or 2, no sanitizer's report, and on failure at least one reason,
// each a line of plain size. Returns the reasons.
inline std::vector<std::string> ExpectCleanEnd(const VexbitRun& run, const std::string& what) {
  const std::string shown = what.substr(0, 300);
  EXPECT_TRUE(run.status >= 0 && run.status <= 2) << shown << " ended with " << run.status << "\n" << run.err;
  EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << shown << "\n" << run.err;
  EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << shown << "\n" << run.err;
  const std::vector<std::string> reasons = ReasonLines(run.err);
  if (run.status == 0) return reasons;
  EXPECT_FALSE(reasons.empty()) << shown << " failed without a reason";
  EXPECT_TRUE(run.err.empty() || run.err.back() == '\n') << shown << "\n" << run.err.substr(0, 300);
  for (const std::string& line : reasons) {
    EXPECT_FALSE(line.empty()) << shown << "\n" << run.err.substr(0, 300);
    EXPECT_LE(line.size(), kLongestReason) << shown << "\n" << line.substr(0, 300);
  }
  return reasons;
}

// Seeded random choices, so every run of the suite tries the same cases and a failure names its case number.
class Random {
 public:
  explicit Random(uint32_t seed) : engine_(seed) {}
  // A whole number from low to high, both included.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  // True with the given chance.
  bool Chance(double p) { return std::bernoulli_distribution(p)(engine_); }
  // One of the choices.
  template <typename T>
  const T& Pick(const std::vector<T>& choices) {
    return choices[static_cast<size_t>(Between(0, static_cast<int>(choices.size()) - 1))];
  }
  uint8_t Byte() { return static_cast<uint8_t>(Between(0, 255)); }

 private:
  std::mt19937 engine_;
};

// Characters that look like nothing or like a space, and bytes that are no text: the ways typed text goes wrong.
inline const std::vector<std::string>& OddCharacters() {
  static const std::vector<std::string> odd = {
      "\xEF\xBB\xBF", "\xC2\xA0", "\xE2\x80\x8B", "\xE2\x80\xAF", std::string(1, '\0'), "\x01", "\x1B", "\x7F",
      "\r",           "\t",       "\xFF",         "\xC3",         "\xED\xA0\x80",       "\xF4\x90\x80\x80", "\xC3\xA9",
      "\xF0\x9F\x98\x80"};
  return odd;
}

}  // namespace badinput
