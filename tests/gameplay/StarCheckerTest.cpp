/*
 * Checks which finished runs earn a star, stage by stage. Each StarRun row describes one run: P
 * turns its letters into the main, A and B programs, M turns its move names into recorded moves,
 * and IsGet gives the verdict that is compared with the row. Two further tests call the static
 * counting helpers directly, where a wrong count is easier to place than in a star verdict.
 */
#include "gameplay/StarChecker.h"

#include <gtest/gtest.h>

#include "core/channels/VexbitLetters.h"

#include <sstream>
#include <string>

namespace {

using Stage = GameViewUtil::Stage;
using Vexbit = GameViewUtil::Vexbit;
using Move = GameViewUtil::ZubzubStarAction;

// A program from letters: U D R L for the directions, [ and ] for loop start and end, K for the heart.
StarChecker::Codes P(const std::string& letters) { return VexbitLetters::ReadCompact(letters).value(); }

// Recorded moves from their names, separated by spaces.
StarChecker::Moves M(const std::string& names) {
  // Order and repeats are kept: MOVE_RIGHT MOVE_RIGHT gives two moves. An empty string gives none,
  // which stands for a run that recorded nothing.
  StarChecker::Moves moves;
  std::istringstream in(names);
  std::string name;
  while (in >> name) {
    Move move{};
    // Names must match the enum's own spelling, including JUMP_DWON. A name that does not parse
    // fails the test but does not stop it.
    EXPECT_TRUE(EnumCommon::TryParse(name, false, move)) << name;
    moves.push_back(move);
  }
  return moves;
}

// One run and its expected verdict. Rows are filled by position, so the order of the fields must
// not change without the table.
struct StarRun {
  const char* name;
  Stage stage;
  // A program can be loaded without having been run. The row for IF_2 has a piece in A but no
  // press of A, and it earns nothing.
  std::string main = "", a = "", b = "";
  // These tell which programs were started. MIXED_3 and MIXED_4 want the main program not to have
  // run, so there mainWorking must be false.
  bool mainWorking = true, pressedA = false, pressedB = false;
  // What the character did, as against what was loaded: in SEQUENCE_1 a right piece with only
  // MOVE_DOWN recorded earns no star.
  std::string moves = "";
  // The number of plus shots. SEQUENCE_4 wants exactly one: 0 and 2 both fail.
  int loadCount = 0;
  bool star = false;
};

// The sequence stages, IF_6 and the jump stages are judged here by recorded moves or plus shots,
// the loop stages by the loops in the main program, the other if stages by a loop together with
// the buttons pressed. The mixed stages look at pieces or loops over the three programs, or at
// which programs ran; MIXED_5 gives its star even to an empty run.
TEST(StarCheckerTest, RulePerStage) {
  // For pieces, some single program must hold exactly one of the kind; the programs are not added
  // up. MIXED_9 passes with RRLU and R: two rights in main do not count, the one in A does.
  // MIXED_2 fails with RRUU. Loops are added up instead: MIXED_15 passes with one in main and one
  // in B, and fails with two and one. The rows at the end meet many conditions at once, so a stage
  // outside the range must be refused for its number alone.
  const StarRun runs[] = {
      {"right move", Stage::SEQUENCE_1, "R", "", "", true, false, false, "MOVE_RIGHT", 0, true},
      {"no move recorded", Stage::SEQUENCE_1, "R", "", "", true, false, false, "", 0, false},
      {"a right piece but no right move", Stage::SEQUENCE_1, "R", "", "", true, false, false, "MOVE_DOWN", 0, false},
      {"right and down", Stage::SEQUENCE_2, "", "", "", true, false, false, "MOVE_DOWN MOVE_RIGHT", 0, true},
      {"right only", Stage::SEQUENCE_3, "", "", "", true, false, false, "MOVE_RIGHT MOVE_RIGHT", 0, false},
      {"no plus shot", Stage::SEQUENCE_4, "", "", "", true, false, false, "MOVE_RIGHT", 0, false},
      {"one plus shot", Stage::SEQUENCE_4, "", "", "", true, false, false, "", 1, true},
      {"two plus shots", Stage::SEQUENCE_4, "", "", "", true, false, false, "MOVE_RIGHT", 2, false},
      {"one plus shot, fifth", Stage::SEQUENCE_5, "", "", "", true, false, false, "", 1, true},
      {"left and up", Stage::SEQUENCE_6, "", "", "", true, false, false, "MOVE_UP MOVE_LEFT", 0, true},
      {"left only", Stage::SEQUENCE_6, "", "", "", true, false, false, "MOVE_LEFT", 0, false},
      {"left and down", Stage::SEQUENCE_7, "", "", "", true, false, false, "MOVE_LEFT MOVE_DOWN", 0, true},
      {"left and up is not down", Stage::SEQUENCE_7, "", "", "", true, false, false, "MOVE_LEFT MOVE_UP", 0, false},
      {"all four", Stage::SEQUENCE_8, "", "", "", true, false, false, "MOVE_UP MOVE_DOWN MOVE_LEFT MOVE_RIGHT", 0,
       true},
      {"three of four", Stage::SEQUENCE_8, "", "", "", true, false, false, "MOVE_UP MOVE_DOWN MOVE_LEFT", 0, false},

      {"a loop", Stage::LOOP_1, "[R]", "", "", true, false, false, "", 0, true},
      {"no loop", Stage::LOOP_2, "RR", "", "", true, false, false, "MOVE_RIGHT", 0, false},
      {"a loop only in A", Stage::LOOP_1, "RR", "[R]", "", true, true, false, "", 0, false},
      {"body of two", Stage::LOOP_3, "[RD]", "", "", true, false, false, "", 0, true},
      {"body of one", Stage::LOOP_3, "[R]", "", "", true, false, false, "", 0, false},
      {"body of three", Stage::LOOP_3, "[RDU]", "", "", true, false, false, "", 0, false},
      {"nested bodies count together", Stage::LOOP_4, "[R[U]]", "", "", true, false, false, "", 0, true},
      {"unclosed body", Stage::LOOP_3, "R[RD", "", "", true, false, false, "", 0, false},
      {"second loop has two", Stage::LOOP_4, "[RDU][LD]", "", "", true, false, false, "", 0, true},
      {"pieces outside a loop", Stage::LOOP_3, "[R]D]", "", "", true, false, false, "", 0, false},
      {"body of three, five", Stage::LOOP_5, "[RDL]", "", "", true, false, false, "", 0, true},
      {"body of two, six", Stage::LOOP_6, "[RD]", "", "", true, false, false, "", 0, false},
      {"heart counts in a body", Stage::LOOP_6, "[RKD]", "", "", true, false, false, "", 0, true},
      {"two loops", Stage::LOOP_7, "[R][D]", "", "", true, false, false, "", 0, true},
      {"one loop", Stage::LOOP_8, "[R]", "", "", true, false, false, "", 0, false},
      {"three loops", Stage::LOOP_8, "[R][D][L]", "", "", true, false, false, "", 0, false},

      {"loop and A", Stage::IF_1, "[R]", "U", "", true, true, false, "", 0, true},
      {"loop without A", Stage::IF_2, "[R]", "U", "", true, false, false, "", 0, false},
      {"A without a loop", Stage::IF_3, "RR", "U", "", true, true, false, "", 0, false},
      {"loop and B only", Stage::IF_3, "[R]", "", "U", true, false, true, "", 0, false},
      {"loop, A and B", Stage::IF_4, "[R]", "U", "D", true, true, true, "", 0, true},
      {"loop and A only", Stage::IF_5, "[R]", "U", "D", true, true, false, "", 0, false},
      {"went down a level", Stage::IF_6, "", "", "", true, false, false, "MOVE_RIGHT JUMP_DWON", 0, true},
      {"stayed level", Stage::IF_6, "", "", "", true, false, false, "MOVE_RIGHT MOVE_DOWN", 0, false},
      {"jump forward", Stage::JUMP_1, "", "", "", true, false, false, "JUMP_FORWARD", 0, true},
      {"jump up is not forward", Stage::JUMP_1, "", "", "", true, false, false, "JUMP_UP", 0, false},
      {"jump up", Stage::JUMP_2, "", "", "", true, false, false, "JUMP_FORWARD JUMP_UP", 0, true},

      {"right, left, up once each", Stage::MIXED_1, "RLU", "", "", true, false, false, "", 0, true},
      {"two rights", Stage::MIXED_1, "RRLU", "", "", true, false, false, "", 0, false},
      {"two rights, one right in A", Stage::MIXED_9, "RRLU", "R", "", true, true, false, "", 0, true},
      {"no up", Stage::MIXED_9, "RL", "", "", true, false, false, "", 0, false},
      {"right and up in different programs", Stage::MIXED_2, "RR", "R", "U", true, true, true, "", 0, true},
      {"two of each", Stage::MIXED_2, "RRUU", "", "", true, false, false, "", 0, false},
      {"A only, main did not run", Stage::MIXED_3, "", "U", "", false, true, false, "", 0, true},
      {"B only, main did not run", Stage::MIXED_3, "", "", "U", false, false, true, "", 0, true},
      {"main program ran", Stage::MIXED_3, "RR", "U", "", true, true, false, "", 0, false},
      {"no button", Stage::MIXED_3, "", "", "", false, false, false, "", 0, false},
      {"A and B, main did not run", Stage::MIXED_4, "", "U", "D", false, true, true, "", 0, true},
      {"A only", Stage::MIXED_4, "", "U", "", false, true, false, "", 0, false},
      {"A and B, main ran", Stage::MIXED_4, "R", "U", "D", true, true, true, "", 0, false},
      {"always", Stage::MIXED_5, "", "", "", true, false, false, "", 0, true},
      {"right, up, down", Stage::MIXED_6, "RUD", "", "", true, false, false, "", 0, true},
      {"right, up, no down", Stage::MIXED_6, "RUU", "", "", true, false, false, "", 0, false},
      {"right, left, down", Stage::MIXED_7, "R", "L", "D", true, true, true, "", 0, true},
      {"right, left, up is not down", Stage::MIXED_7, "RLU", "", "", true, false, false, "", 0, false},
      {"two loops in main, one in A", Stage::MIXED_8, "[R][D]", "[U]", "", true, true, false, "", 0, true},
      {"two loops in main only", Stage::MIXED_8, "[R][D]", "", "", true, false, false, "", 0, false},
      {"one loop", Stage::MIXED_10, "[R]", "", "", true, false, false, "", 0, true},
      {"one loop in B", Stage::MIXED_11, "R", "", "[D]", true, false, true, "", 0, true},
      {"no loop", Stage::MIXED_13, "RR", "", "", true, false, false, "", 0, false},
      {"four directions once", Stage::MIXED_12, "RLUD", "", "", true, false, false, "", 0, true},
      {"four directions spread", Stage::MIXED_14, "RRL", "R", "UD", true, true, true, "", 0, true},
      {"missing left", Stage::MIXED_14, "RUD", "", "", true, false, false, "", 0, false},
      {"one loop in main, one in B", Stage::MIXED_15, "[R]", "", "[U]", true, false, true, "", 0, true},
      {"two loops in main", Stage::MIXED_15, "[R][U]", "", "", true, false, false, "", 0, true},
      {"three loops in all", Stage::MIXED_15, "[R][U]", "", "[D]", true, false, true, "", 0, false},

      {"no stage", Stage::NONE, "[R][U]", "U", "D", false, true, true, "MOVE_RIGHT", 1, false},
      {"beyond the stages", static_cast<Stage>(40), "[R]", "U", "D", false, true, true, "MOVE_RIGHT", 1, false},
      {"below the stages", static_cast<Stage>(-1), "[R]", "U", "D", false, true, true, "MOVE_RIGHT", 1, false},
  };
  // One constant checker serves all rows. Everything a verdict depends on is passed in the call,
  // so the order of the rows has no influence.
  const StarChecker checker;
  for (const auto& run : runs) {
    // The stage belongs in the trace because row names repeat: one loop stands for both LOOP_8 and
    // MIXED_10, with opposite verdicts.
    SCOPED_TRACE(std::string(EnumCommon::Name(run.stage)) + ": " + run.name);
    EXPECT_EQ(checker.IsGet(run.stage, P(run.main), P(run.a), P(run.b), run.mainWorking, run.pressedA, run.pressedB,
                            M(run.moves), run.loadCount),
              run.star);
  }
}

// Covers the plain counts behind the piece and loop rules, with an empty program and unmatched
// loop ends.
TEST(StarCheckerTest, CountingHelpers) {
  // The up piece between the rights neither counts nor ends the count.
  EXPECT_EQ(StarChecker::GetLoadedCodeCount(P("RRUR"), Vexbit::TRINDLE_RIGHT), 3);
  EXPECT_EQ(StarChecker::GetLoadedCodeCount(P(""), Vexbit::TRINDLE_RIGHT), 0);
  // Two starts and three ends give 2: the surplus end adds no loop. With ends alone, as in the
  // next check, the result is 0.
  EXPECT_EQ(StarChecker::GetLoopCount(P("[R][U]]")), 2);
  EXPECT_EQ(StarChecker::GetLoopCount(P("]R]")), 0);
}

// Pins down what counts as a body of n pieces, the rule that LOOP_3 to LOOP_6 rest on.
TEST(StarCheckerTest, LoopBodyOfNPieces) {
  // n is the exact number of pieces wanted in a loop body, neither a minimum nor a maximum.
  struct Case {
    const char* program;
    int n;
    bool expected;
  };
  // Loop marks are not pieces, and the pieces of an inner loop count for the outer one: [R[U]] has
  // R and U, so 2. Pieces before or after the loop are left out, as in R[RD]. One fitting loop is
  // enough: [R][RD] passes for 2 by its second loop. A loop without its end or its start has no
  // body, and four pieces do not pass for three.
  const Case cases[] = {
      {"[R]", 1, true},       {"[]", 0, false},      {"[RD]R", 2, true},   {"R[RD]", 2, true},
      {"[R[U]]", 2, true},    {"[[RU]]", 2, true},   {"[RDU]", 3, true},   {"[RD", 2, false},
      {"[RDUL]", 3, false},   {"[R][RD]", 2, true},  {"[RD]", 1, false},   {"RD]", 2, false},
  };
  for (const auto& c : cases) {
    // The n is part of the trace because [RD] as a body is asked for with both 2 and 1.
    SCOPED_TRACE(std::string(c.program) + " n=" + std::to_string(c.n));
    EXPECT_EQ(StarChecker::CheckLoopHasNTimesCommand(P(c.program), c.n), c.expected);
  }
}

}  // namespace
