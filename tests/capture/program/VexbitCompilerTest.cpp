/*
 * Feeds programs written as letters to the compiler and compares the names of the actions it
 * gives. A direction becomes a look and a walk, a slanted piece a loop start or end. The main form
 * closes with PRE_FAIL, which the button form leaves out.
 */
#include <gtest/gtest.h>

#include <string>

#include "capture/program/VexbitCompiler.h"
#include "core/channels/EnumCommon.h"
#include "core/channels/VexbitLetters.h"

namespace {

using Vexbit = GameViewUtil::Vexbit;

std::string Names(const Game::VexbitCompiler::Actions& actions) {
  std::string out;
  for (auto action : actions) {
    if (!out.empty()) out += ' ';
    out += EnumCommon::Name(action);
  }
  return out;
}

TEST(VexbitCompiler, PiecesBecomeActionsInOrder) {
  struct Case {
    const char* program;
    const char* main;
    const char* button;
  };
  const Case cases[] = {
      {"", "PRE_FAIL", ""},
      {"[ R ]", "LOOP_START LOOK_EAST WALK LOOP_END PRE_FAIL", "LOOP_START LOOK_EAST WALK LOOP_END"},
      {"U D R L", "LOOK_NORTH WALK LOOK_SOUTH WALK LOOK_EAST WALK LOOK_WEST WALK PRE_FAIL",
       "LOOK_NORTH WALK LOOK_SOUTH WALK LOOK_EAST WALK LOOK_WEST WALK"},
      // A heart stands for nothing and the rest still runs.
      {"K U K", "LOOK_NORTH WALK PRE_FAIL", "LOOK_NORTH WALK"},
      {"K", "PRE_FAIL", ""},
      // Loop structure is the parser's business, not the compiler's.
      {"] L [", "LOOP_END LOOK_WEST WALK LOOP_START PRE_FAIL", "LOOP_END LOOK_WEST WALK LOOP_START"},
  };
  Game::VexbitCompiler compiler;
  for (const Case& c : cases) {
    auto program = VexbitLetters::Read(c.program);
    // Stops here on letters that do not read, as the lines below use the program's value.
    ASSERT_TRUE(program) << c.program;
    EXPECT_EQ(Names(compiler.CompileVexbitsMain(*program)), c.main) << c.program;
    EXPECT_EQ(Names(compiler.CompileVexbitsButton(*program)), c.button) << c.program;
  }
}

TEST(VexbitCompiler, NumbersThatAreNoPieceAreSkipped) {
  Game::VexbitCompiler compiler;
  // The real piece stands between two numbers that are no piece, so the result shows that skipping
  // one neither ends the run nor drops its neighbour.
  std::vector<Vexbit> program = {static_cast<Vexbit>(42), Vexbit::TRINDLE_DOWN, static_cast<Vexbit>(-1)};
  EXPECT_EQ(Names(compiler.CompileVexbitsMain(program)), "LOOK_SOUTH WALK PRE_FAIL");
}

}  // namespace
