// `vexbit play` with generated programs, stages, presses and times: a result line or short reasons, never a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "badinput/BadInput.h"
#include "core/channels/EnumCommon.h"
#include "core/channels/GameViewUtil.h"
#include "engine/io/Json.h"

namespace {

using badinput::ExpectCleanEnd;
using badinput::Random;
using badinput::RunBinary;
using badinput::RunInProcess;

const std::vector<std::string> kPieces = {"U", "D", "R", "L", "[", "]", "K"};

// Draws one program text. Small draws of the switch give the extremes (empty, deeply nested, very
// long), and the rest fall through to a short mix of pieces with some noise.
std::string Program(Random& random) {
  std::string program;
  switch (random.Between(0, 9)) {
    case 0: return "";
    case 1:  // deep loops
      // Each turn wraps the text so far, so the count is the nesting depth and the brackets
      // balance: two turns give "[ [  R ] R ]".
      for (int i = random.Between(1, 400); i > 0; --i) program = "[ " + program + " R ]";
      return program;
    case 2:  // very long
      for (int i = random.Between(500, 5000); i > 0; --i) program += random.Pick(kPieces) + " ";
      return program;
    default: break;
  }
  // Pieces are drawn independently, so brackets here may be unbalanced or close before they open.
  for (int i = random.Between(1, 12); i > 0; --i) {
    if (random.Chance(0.08)) program += random.Pick(badinput::OddCharacters());
    if (random.Chance(0.04)) program += static_cast<char>(random.Between('a', 'z'));
    // No blank follows the number, so it sticks to the next piece: 12 before "U" reads "12U".
    if (random.Chance(0.03)) program += std::to_string(random.Between(0, 99));
    program += random.Pick(kPieces);
    // The second chance is drawn only when the first fails: about 10% no gap, 9% a tab, 81% a
    // space. Without a gap two pieces touch, as in "UR".
    program += random.Chance(0.1) ? "" : random.Chance(0.1) ? "\t" : " ";
  }
  return program;
}

std::vector<std::string> StageNames() {
  std::vector<std::string> names;
  for (std::string_view name : EnumTraits<GameViewUtil::Stage>::names) names.emplace_back(name);
  // Near misses of a name: lower case, a blank at either end, and a UTF-8 no-break space that
  // prints like an ordinary one.
  for (const char* bad : {"NONE", "NOPE", "loop_1", "LOOP_1 ", " LOOP_1", "LOOP_99", "", "0", "LOOP_1\xC2\xA0", "-1"})
    names.emplace_back(bad);
  return names;
}

const std::vector<std::string> kSeconds = {"0.5", "1", "2.25", "4", "0", "-1", "0x10", "nan", "inf", "1e3", "86401", "",
                                           " 2", "2 ", ".5", "+1", "1,5", "0.0000001"};
const std::vector<std::string> kPresses = {"A@0",  "B@0.5", "A@ 1", "A@1 ", "C@1",   "A@-1",   "A@x",  "A1",
                                           "@1",   "A@",    "A@1e3", "B@86401", "a@1", "A@0x1", "AB@1", "A@1@2",
                                           "A@.5", "B@+1"};

// All but "B@3" also stand in kPresses, so a press drawn from that list is not always a bad one.
const std::vector<std::string> kGoodPresses = {"A@0", "B@0.5", "A@ 1", "A@1 ", "A@.5", "B@+1", "B@3"};
const std::vector<std::string> kShortSeconds = {"0.5", "2", "4"};
const std::vector<std::string> kStrayWords = {"--unknown", "extra", "--stage", "--press", "-x"};

// Each option has its own chance, so a stage or a program is sometimes missing altogether. The
// draws share one random sequence: adding, removing or reordering one changes the cases that
// follow.
std::vector<std::string> PlayArguments(Random& random, const std::vector<std::string>& stages) {
  std::vector<std::string> args = {"play"};
  if (random.Chance(0.95)) args.insert(args.end(), {"--stage", random.Pick(stages)});
  if (random.Chance(0.9)) args.insert(args.end(), {"--program", Program(random)});
  if (random.Chance(0.4)) args.insert(args.end(), {"--a", Program(random)});
  if (random.Chance(0.3)) args.insert(args.end(), {"--b", Program(random)});
  for (int i = random.Between(0, 3); i > 0; --i)
    args.insert(args.end(), {"--press", random.Chance(0.7) ? random.Pick(kGoodPresses) : random.Pick(kPresses)});
  // Every run stays short in game time, so a few hundred of them take seconds.
  args.insert(args.end(), {"--max-seconds", random.Chance(0.8) ? random.Pick(kShortSeconds) : random.Pick(kSeconds)});
  // Added last, so an option name such as "--stage" stands here with no value after it.
  if (random.Chance(0.03)) args.push_back(random.Pick(kStrayWords));
  return args;
}

// Quotes make empty and blank arguments visible, and the cut at 80 bytes keeps a program of
// thousands of pieces from flooding the failure text.
std::string Shown(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += "'" + arg.substr(0, 80) + "' ";
  return text;
}

TEST(BadPlay, GeneratedProgramsStagesAndOptionsGiveAResultOrShortReasons) {
  Random random(2024);
  const std::vector<std::string> stages = StageNames();
  // Each finished case adds to exactly one counter, so a full loop sums to 300. The bounds at the
  // end fail if a change to the generator makes nearly all cases go one way.
  int refused = 0, played = 0;
  for (int i = 0; i < 300; ++i) {
    const std::vector<std::string> args = PlayArguments(random, stages);
    SCOPED_TRACE("case " + std::to_string(i) + ": " + Shown(args));
    const VexbitRun run = RunInProcess(args);
    const std::vector<std::string> reasons = ExpectCleanEnd(run, Shown(args));
    EXPECT_TRUE(run.status == 0 || run.status == 2) << run.err;
    if (run.status == 0) {
      ++played;
      const JsonParseResult result = JsonParse(run.out);
      // Asserted, not expected, because the lookup below needs a parsed object; a failure ends the
      // whole test.
      ASSERT_TRUE(result.ok && result.value.IsObject()) << run.out.substr(0, 300);
      EXPECT_TRUE(result.value.Find("result")) << run.out.substr(0, 300);
      continue;
    }
    ++refused;
    EXPECT_TRUE(run.out.empty()) << run.out.substr(0, 300);
    // At most one reason for each of the three programs; every other fault stops at the first.
    EXPECT_LE(reasons.size(), 3u) << run.err.substr(0, 600);
  }
  // Both ways out are reached often.
  EXPECT_GT(played, 50);
  EXPECT_GT(refused, 50);
}

// Runs the same arguments through the built program and in the test's process, then compares exit
// status and standard output. Error text is not compared between the two.
TEST(BadPlay, ASampleRunsThroughTheProgram) {
  Random random(77);
  const std::vector<std::string> stages = StageNames();
  for (int i = 0; i < 10; ++i) {
    const std::vector<std::string> args = PlayArguments(random, stages);
    std::string line;
    for (const std::string& arg : args) {
      std::string quoted;
      // Inside single quotes a shell takes everything literally except the quote itself, so that
      // one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
      for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
      line += "'" + quoted + "' ";
    }
    // A NUL cannot pass through a command line; those cases stay in the test's process.
    if (line.find('\0') != std::string::npos) continue;
    SCOPED_TRACE("sample " + std::to_string(i) + ": " + Shown(args));
    const VexbitRun binary = RunBinary(line);
    ExpectCleanEnd(binary, Shown(args));
    const VexbitRun inProcess = RunInProcess(args);
    EXPECT_EQ(binary.status, inProcess.status);
    EXPECT_EQ(binary.out, inProcess.out);
  }
}

}  // namespace
