// Runs the built program's `parse` subcommand as a user would, through the shell.
#include <gtest/gtest.h>

#include <string>

#include "support/RunVexbit.h"

namespace {

using ParseRun = VexbitRun;

ParseRun Parse(const std::string& input, const std::string& args = "") { return RunVexbit("parse " + args, input); }

// A JSON array of frames: each given frame repeated the given number of times, in order.
std::string Frames(std::initializer_list<std::pair<int, const char*>> runs) {
  std::string text = "[";
  bool first = true;
  for (const auto& [count, frame] : runs) {
    for (int i = 0; i < count; ++i) {
      if (!first) text += ",";
      text += frame;
      first = false;
    }
  }
  return text + "]";
}

TEST(ParseCommand, PrintsOneLineForEachProgramTheWindowsYield) {
  // Loop start, right, loop end for a whole window; then an empty window; then an unfinished window.
  const std::string input = Frames({{47, "[[0,7,10,40],[0,1,20,40],[0,6,30,40]]"}, {47, "[]"}, {20, "[[0,0,10,40]]"}});
  ParseRun run = Parse(input);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "[ R ]\n\n");
  EXPECT_EQ(run.err, "");
}

TEST(ParseCommand, VotesAndLoopRulesApplyAsInTheGame) {
  // One frame of "down" against many of "up, unknown, right, another label"; then a second loop start while one
  // is open; then numbers outside the tables and detections that are never sampled.
  const std::string input = Frames({{1, "[[0,2,5,5]]"},
                                    {46, "[[0,0,10,40],[0,8,20,40],[0,1,30,40],[3,0,35,40]]"},
                                    {47, "[[0,7,10,40],[0,1,20,40],[0,7,30,40],[0,6,40,40],[0,0,50,40]]"},
                                    {47, "[[99,-5,10,5],[0,42,20,5],[0,3,0,5],[7,0,30,5]]"}});
  ParseRun run = Parse(input);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "U K R\n\nK\n");
}

TEST(ParseCommand, FrameTimeSetsHowManyFramesAWindowTakes) {
  // At 0.1 s a frame the window opened by frame 1 passes 1.5 s at frame 17.
  EXPECT_EQ(Parse(Frames({{16, "[[0,3,10,40]]"}}), "--frame-time 0.1").out, "");
  EXPECT_EQ(Parse(Frames({{17, "[[0,3,10,40]]"}}), "--frame-time 0.1").out, "L\n");
  EXPECT_EQ(Parse(Frames({{46, "[[0,3,10,40]]"}})).out, "") << "the default is 1/30 s";
}

TEST(ParseCommand, MalformedInputIsRefusedWithAMessageAndStatusTwo) {
  struct Case {
    const char* input;
    const char* args;
  };
  const Case cases[] = {
      {"", ""},
      {"[[[0,1,10,5]]", ""},
      {"{\"frames\":[]}", ""},
      {"[[[0,1,10,5]], 3]", ""},
      {"[[[0,1,10]]]", ""},
      {"[[[0,1,10,5,7]]]", ""},
      {"[[{\"type\":0}]]", ""},
      {"[[[0.5,1,10,5]]]", ""},
      {"[[[\"0\",1,10,5]]]", ""},
      {"[[[0,4294967296,10,5]]]", ""},
      {"[[[0,1,null,5]]]", ""},
      {"[]", "--frame-time 0"},
      {"[]", "--frame-time -0.5"},
      {"[]", "--frame-time soon"},
      {"[]", "--frame-time 1e300"},
      {"[]", "--frame-time 0x1"},
      {"[]", "--frame-time 0.0003"},
  };
  for (const Case& c : cases) {
    std::string input = c.input;
    ParseRun run = Parse(input, c.args);
    EXPECT_EQ(run.status, 2) << input << " " << c.args;
    EXPECT_EQ(run.out, "") << input << " " << c.args;
    EXPECT_NE(run.err, "") << input << " " << c.args;
  }
  const std::string afterNul("[[]]\0[[[0,1,10,5]]]", 19);
  ParseRun nul = Parse(afterNul);
  EXPECT_EQ(nul.status, 2) << "nothing after a NUL byte may pass unread";
  EXPECT_NE(nul.err.find("line 1, column 5: a NUL byte"), std::string::npos) << nul.err;
  ParseRun where = Parse("[[[0,1,10,5]],\n [[0,1,10,5]] x]");
  EXPECT_NE(where.err.find("line 2, column"), std::string::npos) << where.err;
  EXPECT_EQ(where.err.find("json.exception"), std::string::npos) << where.err;
  ParseRun huge = Parse(std::string((size_t{64} << 20) + 1, ' '));
  EXPECT_EQ(huge.status, 2);
  EXPECT_NE(huge.err.find("larger than 64 MB"), std::string::npos) << huge.err;

  ParseRun late = Parse(Frames({{47, "[[0,1,10,5]]"}, {1, "[[0,1]]"}}));
  EXPECT_EQ(late.status, 2);
  EXPECT_EQ(late.out, "") << "input is checked whole before any program is printed";
  EXPECT_NE(late.err.find("frames[47][0]"), std::string::npos) << late.err;
}

}  // namespace
