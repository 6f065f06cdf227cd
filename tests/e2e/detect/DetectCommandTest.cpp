// Runs the built program's `detect` subcommand as a user would, on pictures of the simulated table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "platform/sim/Picture.h"
#include "platform/sim/SimulatedTable.h"
#include "support/RunVexbit.h"

namespace {

using DetectRun = VexbitRun;

// A path in the test's temporary folder, unique to the running test.
std::string TempPath(const std::string& name) { return TestTempPath("detect_" + name); }

// The arguments reach the shell as they stand, so paths have to go through Quoted first.
DetectRun Detect(const std::string& args) { return RunVexbit("detect " + args); }

// Single quotes keep spaces and other shell characters in the path literal. The path itself must
// hold no single quote, which would end the quoting early.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Renders a table to a PNG file and gives the sticks as the table laid them.
std::vector<PlacedStick> WriteTable(const SimulatedTable& table, const std::string& layout, const std::string& path) {
  Picture picture;
  std::string error;
  std::vector<PlacedStick> placed;
  // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
  // function that returns one. After a failure the helper still returns whatever was placed.
  EXPECT_TRUE(table.Render(layout, picture, error, &placed)) << error;
  EXPECT_TRUE(Picture::SavePng(path, picture, error)) << error;
  return placed;
}

// A final newline adds no extra entry: "[]\n" gives one line and an empty text gives none, so the
// size of the result counts the printed lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gives the number expected in the second field of a detection for each stick letter. A letter
// outside the table gives -1, which matches none of the listed labels.
int DirectionOf(char letter) {
  switch (letter) {
    case 'U': return 0;
    case 'R': return 1;
    case 'D': return 2;
    case 'L': return 3;
    case '[': return 7;
    case ']': return 6;
  }
  return -1;
}

// The expected values come from the renderer's own list of placed sticks, so the cases need no
// fixed coordinates. Records are compared index by index, which also checks their left-to-right
// order.
TEST(DetectCommand, ReadsTheSticksOfATableBackLeftToRight) {
  struct Case {
    const char* layout;
    TableLighting lighting;
    uint32_t seed;
  };
  // The empty layout checks that a bare table still prints one line, holding an empty array.
  const Case cases[] = {
      {"R U D L", TableLighting::Neutral, 1},
      {"[ ] U D", TableLighting::WarmLamp, 7},
      {"D [ R ] L U R", TableLighting::HalfShadow, 3},
      {"L L", TableLighting::Noise, 11},
      {"", TableLighting::Neutral, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("layout \"") + c.layout + "\" under " + TableLightingName(c.lighting));
    SimulatedTable table;
    table.lighting = c.lighting;
    table.seed = c.seed;
    const std::string picture = TempPath("table.png");
    const std::vector<PlacedStick> placed = WriteTable(table, c.layout, picture);

    DetectRun run = Detect(Quoted(picture));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    JsonParseResult parsed = JsonParse(lines[0]);
    ASSERT_TRUE(parsed.ok && parsed.value.IsArray()) << lines[0];
    // The loop below indexes both lists by the same number, so unequal sizes have to stop the test
    // first.
    ASSERT_EQ(parsed.value.size(), placed.size()) << lines[0];
    for (size_t i = 0; i < placed.size(); ++i) {
      const JsonValue& record = parsed.value[i];
      ASSERT_EQ(record.size(), 4u) << lines[0];
      for (size_t k = 0; k < 4; ++k) ASSERT_TRUE(record[k].IsInt()) << lines[0];
      EXPECT_EQ(record[0].AsInt(), 0) << "stick " << i;
      EXPECT_EQ(record[1].AsInt(), DirectionOf(placed[i].letter)) << "stick " << i << " " << placed[i].letter;
      // Positions may differ by up to one stick width, so the tolerance grows and shrinks with the
      // size at which the stick was drawn.
      EXPECT_NEAR(double(record[2].AsInt()), placed[i].x, placed[i].width) << "stick " << i;
      EXPECT_NEAR(double(record[3].AsInt()), placed[i].y, placed[i].width) << "stick " << i;
    }
  }
}

TEST(DetectCommand, WritesTheAnalysedPictureAtTheFrameSize) {
  SimulatedTable table;
  table.width = 640;
  table.height = 360;
  const std::string picture = TempPath("table.png");
  const std::string analysed = TempPath("analysed.png");
  // An output left by an earlier run would let the load below succeed even if this run wrote
  // nothing.
  std::filesystem::remove(analysed);
  WriteTable(table, "R [ D", picture);

  DetectRun run = Detect(Quoted(picture) + " --analysed " + Quoted(analysed));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out).size(), 1u) << run.out;
  std::string error;
  auto frame = Picture::LoadPng(picture, error);
  auto drawn = Picture::LoadPng(analysed, error);
  ASSERT_TRUE(frame && drawn) << error;
  EXPECT_EQ(drawn->width, 640);
  EXPECT_EQ(drawn->height, 360);
  EXPECT_NE(drawn->rgba, frame->rgba) << "the found sticks are marked on the frame";
  // Runs again without the option and compares the whole output text.
  EXPECT_EQ(Detect(Quoted(picture)).out, run.out) << "writing the picture changes no detection";
}

TEST(DetectCommand, AnAnalysedPictureThatCannotBeWrittenIsAFailure) {
  SimulatedTable table;
  table.width = 320;
  table.height = 180;
  const std::string picture = TempPath("table.png");
  WriteTable(table, "U", picture);
  // The folders in this path are never created. Any nonzero status will do here, unlike the bad
  // inputs further down, which must give exactly 2.
  DetectRun run = Detect(Quoted(picture) + " --analysed " + Quoted(TempPath("no/such/folder/out.png")));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err, "");
}

TEST(DetectCommand, RepeatAddsTheMedianTimesOfTheCycleAndItsPartsAsASecondLine) {
  SimulatedTable table;
  table.width = 640;
  table.height = 360;
  const std::string picture = TempPath("table.png");
  WriteTable(table, "U R", picture);

  DetectRun once = Detect(Quoted(picture));
  DetectRun repeated = Detect(Quoted(picture) + " --repeat 3");
  ASSERT_EQ(repeated.status, 0) << repeated.err;
  const std::vector<std::string> lines = Lines(repeated.out);
  ASSERT_EQ(lines.size(), 2u) << repeated.out;
  // Lines drops the newline, so it is put back before comparing. The equality also shows that a
  // run without --repeat prints this one line and nothing more.
  EXPECT_EQ(lines[0] + "\n", once.out);
  JsonParseResult timing = JsonParse(lines[1]);
  ASSERT_TRUE(timing.ok && timing.value.IsObject()) << lines[1];
  // Exactly three members here, together with the three names found below, leaves no room for an
  // unexpected field.
  ASSERT_EQ(timing.value.members().size(), 3u) << lines[1];
  for (const char* key : {"msPerFrame", "detectMs", "drawMs"}) {
    const JsonValue* ms = timing.value.Find(key);
    ASSERT_TRUE(ms != nullptr && ms->IsNumber()) << key << " in " << lines[1];
    EXPECT_GE(ms->AsDouble(), 0.0) << key;
  }
  // Checked on the raw text, because finding a member by name says nothing about the order in
  // which the fields were printed.
  EXPECT_EQ(lines[1].find("{\"msPerFrame\":"), 0u) << "the whole cycle's figure comes first";
}

TEST(DetectCommand, BadPicturesAndArgumentsExitWithStatusTwo) {
  const std::string folder = TempPath("folder");
  std::filesystem::create_directories(folder);
  const std::string text = TempPath("text.png");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program reads it.
  std::ofstream(text, std::ios::binary) << "not a picture";
  const std::string empty = TempPath("empty.png");
  std::ofstream(empty, std::ios::binary).flush();

  SimulatedTable table;
  table.width = 320;
  table.height = 180;
  const std::string whole = TempPath("whole.png");
  WriteTable(table, "R", whole);
  const std::string cut = TempPath("cut.png");
  const std::string bytes = ReadAllFile(whole);
  // The first half of a real PNG keeps its opening signature, so this file looks like a picture
  // until its data runs out, unlike the plain text above.
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);

  // A frame wider than the detector takes would otherwise read as a table with no sticks.
  const std::string wide = TempPath("wide.png");
  std::string error;
  // The picture is one pixel high, which keeps the file small and leaves the width as the only
  // thing wrong.
  ASSERT_TRUE(Picture::SavePng(wide, Picture::Filled(8193, 1, 226, 222, 211), error)) << error;

  // The first six cases are bad pictures, the empty string gives no picture at all, and the rest
  // pair a good picture with a bad repeat count. Each must print nothing on standard output, so a
  // caller cannot mistake a failure for a table without sticks.
  const std::string cases[] = {
      Quoted(TempPath("missing.png")),
      Quoted(folder),
      Quoted(text),
      Quoted(empty),
      Quoted(cut),
      Quoted(wide),
      "",
      Quoted(whole) + " --repeat 0",
      Quoted(whole) + " --repeat -2",
      Quoted(whole) + " --repeat many",
      Quoted(whole) + " --repeat",
  };
  for (const std::string& args : cases) {
    DetectRun run = Detect(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out, "") << args;
    EXPECT_NE(run.err, "") << args;
  }
}

}  // namespace
