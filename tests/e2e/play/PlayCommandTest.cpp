// Runs the built program's `play` subcommand as a user would, through the shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "support/RunVexbit.h"

namespace {

using PlayRun = VexbitRun;

// The text is passed on to the shell, so a program containing spaces or brackets needs its own
// single quotes inside the arguments.
PlayRun Play(const std::string& args) { return RunVexbit("play " + args); }

// The one line of output as a JSON object, with its fields checked for type.
JsonValue Result(const PlayRun& run) {
  // Checks with EXPECT, since a function returning a value cannot use ASSERT. It also requires
  // status 0, so a lost or timed-out game must still exit with 0, and only refused arguments go
  // without this helper.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  JsonParseResult parsed = JsonParse(run.out);
  EXPECT_TRUE(parsed.ok) << run.out;
  const JsonValue& v = parsed.value;
  EXPECT_TRUE(v.IsObject());
  EXPECT_TRUE(v["stage"].IsString());
  EXPECT_TRUE(v["result"].IsString());
  EXPECT_TRUE(v["star"].IsBool());
  EXPECT_TRUE(v["seconds"].IsNumber());
  EXPECT_TRUE(v["moves"].IsArray());
  return parsed.value;
}

// Joins the moves with single spaces so that a whole run compares as one string; a run without
// moves gives an empty string.
std::string Moves(const JsonValue& v) {
  std::string out;
  for (const JsonValue& m : v["moves"].items()) out += (out.empty() ? "" : " ") + m.AsString();
  return out;
}

// Each case fixes the exact moves as well as the win, because two programs can walk the same path
// and differ only in the star. On LOOP_1, 'R R R R' and '[ R ]' both move right four times, but
// only the loop earns it. The lower-case "loop_1" is accepted too and is reported as "LOOP_1".
TEST(PlayCommand, ProgramsThatClearRealStages) {
  struct Case {
    const char* args;
    const char* stage;
    bool star;
    const char* moves;
  } const kCases[] = {
      {"--stage SEQUENCE_1 --program R", "SEQUENCE_1", true, "MOVE_RIGHT"},
      {"--stage SEQUENCE_2 --program 'R D D'", "SEQUENCE_2", true, "MOVE_RIGHT MOVE_DOWN MOVE_DOWN"},
      {"--stage LOOP_1 --program 'R R R R'", "LOOP_1", false, "MOVE_RIGHT MOVE_RIGHT MOVE_RIGHT MOVE_RIGHT"},
      {"--stage loop_1 --program '[ R ]'", "LOOP_1", true, "MOVE_RIGHT MOVE_RIGHT MOVE_RIGHT MOVE_RIGHT"},
      {"--stage JUMP_1 --program 'D R D'", "JUMP_1", true, "MOVE_DOWN JUMP_FORWARD MOVE_DOWN"},
      // The loop walks right until a tree stops it; A's step up, pressed then, finds the way to the goal row.
      {"--stage IF_1 --program '[ R ]' --a U --press A@10", "IF_1", true,
       "MOVE_RIGHT MOVE_RIGHT MOVE_RIGHT MOVE_RIGHT MOVE_UP MOVE_RIGHT MOVE_RIGHT MOVE_RIGHT MOVE_RIGHT"},
      // The staircase climbed by the A button alone, the main program empty.
      {"--stage MIXED_3 --a '[ R U ]' --press A@0", "MIXED_3", true,
       "MOVE_RIGHT JUMP_UP MOVE_RIGHT JUMP_UP MOVE_RIGHT JUMP_UP MOVE_RIGHT JUMP_UP MOVE_RIGHT JUMP_UP MOVE_RIGHT "
       "JUMP_UP MOVE_RIGHT JUMP_UP"},
      {"--stage MIXED_3 --program '[ R U ]'", "MIXED_3", false,
       "MOVE_RIGHT JUMP_UP MOVE_RIGHT JUMP_UP MOVE_RIGHT JUMP_UP MOVE_RIGHT JUMP_UP MOVE_RIGHT JUMP_UP MOVE_RIGHT "
       "JUMP_UP MOVE_RIGHT JUMP_UP"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args);
    PlayRun run = Play(c.args);
    JsonValue v = Result(run);
    EXPECT_EQ(v["stage"].AsString(), c.stage);
    EXPECT_EQ(v["result"].AsString(), "SUCCESS");
    EXPECT_EQ(v["star"].AsBool(), c.star);
    EXPECT_EQ(Moves(v), c.moves);
    // The goal sequence alone takes 4 s after the last move.
    EXPECT_GT(v["seconds"].AsDouble(), 5);
    EXPECT_EQ(run.err, "");
  }
}

TEST(PlayCommand, AFailureATimeoutAndAPressOfAnEmptyColumn) {
  // One wrong step is enough to lose: the single move down is recorded and the result is FAIL.
  JsonValue fail = Result(Play("--stage SEQUENCE_1 --program D"));
  EXPECT_EQ(fail["result"].AsString(), "FAIL");
  EXPECT_FALSE(fail["star"].AsBool());
  EXPECT_EQ(Moves(fail), "MOVE_DOWN");

  // An empty main program never fails, so only the limit ends it.
  JsonValue timeout = Result(Play("--stage SEQUENCE_1 --max-seconds 60"));
  EXPECT_EQ(timeout["result"].AsString(), "TIMEOUT");
  // The time reported must be the limit itself, not the moment of some later frame.
  EXPECT_DOUBLE_EQ(timeout["seconds"].AsDouble(), 60);
  EXPECT_EQ(Moves(timeout), "");

  // No --b program is given, so the press finds an empty column. That brings a message on the
  // error stream but does not stop the main program from winning.
  PlayRun empty = Play("--stage SEQUENCE_1 --program R --press B@0.5");
  JsonValue v = Result(empty);
  EXPECT_EQ(v["result"].AsString(), "SUCCESS");
  EXPECT_NE(empty.err.find("empty B column"), std::string::npos) << empty.err;
}

TEST(PlayCommand, SpacesAroundAPressTimeChangeNothing) {
  const std::string plain = Play("--stage IF_1 --program '[ R ]' --a U --press A@10").out;
  // Without this check, two runs that both failed and printed nothing would count as equal.
  EXPECT_FALSE(plain.empty());
  // The single quotes make the space part of the value, after the number in one case and before it
  // in the other.
  for (const char* press : {"'A@10 '", "'A@ 10'"}) {
    SCOPED_TRACE(press);
    EXPECT_EQ(Play(std::string("--stage IF_1 --program '[ R ]' --a U --press ") + press).out, plain);
  }
}

// Each case names a piece of the message that must appear, so a refusal for some other reason does
// not pass. "nan" needs its own case because it compares false with every bound, so a plain test
// for zero or less would let it through. "0x10" and "1e3" are forms that the C library's number
// parsing accepts, yet here only plain decimals count.
TEST(PlayCommand, BadArgumentsAreRefusedWithExitStatus2) {
  struct Case {
    const char* args;
    const char* message;
  } const kCases[] = {
      {"--stage SEQUENCE_9 --program R", "unknown stage"},
      {"--stage NONE --program R", "unknown stage"},
      {"--stage SEQUENCE_1 --program 'R X'", "--program"},
      {"--stage SEQUENCE_1 --program R --a 'U U2'", "--a"},
      {"--stage SEQUENCE_1 --program R --b '[[ ]'", "--b"},
      {"--stage SEQUENCE_1 --program R --press C@1", "only A and B"},
      {"--stage SEQUENCE_1 --program R --press A@-1", "A@SECONDS"},
      {"--stage SEQUENCE_1 --program R --press A@soon", "A@SECONDS"},
      {"--stage SEQUENCE_1 --program R --press A", "A@SECONDS"},
      {"--stage SEQUENCE_1 --program R --max-seconds 0", "--max-seconds"},
      {"--stage SEQUENCE_1 --program R --max-seconds nan", "--max-seconds"},
      {"--stage SEQUENCE_1 --program R --max-seconds 0x10", "not a decimal number"},
      {"--stage SEQUENCE_1 --program R --max-seconds 1e3", "not a decimal number"},
      {"--stage SEQUENCE_1 --program R --press A@0x1", "A@SECONDS"},
      {"--program R", "--stage"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args);
    PlayRun run = Play(c.args);
    EXPECT_EQ(run.status, 2);
    // Nothing may reach standard output, so a script reading results never sees a partial one.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
