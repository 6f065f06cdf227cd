#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/program/CommandParser.h"
#include "core/channels/VexbitLetters.h"
#include "core/flow/GameReset.h"
#include "engine/loop/GameClock.h"

namespace {

constexpr int32_t kTrindle = 0;
constexpr int32_t kMarbo = 3;
constexpr int32_t kUnknownLabel = 7;

int32_t Dir(std::string_view name) {
  for (size_t i = 0; i < CommandParser::directionTypeList.size(); ++i)
    if (CommandParser::directionTypeList[i] == name) return static_cast<int32_t>(i);
  ADD_FAILURE() << "no direction " << name;
  return -1;
}

// A row of detections, left to right; "Marbo/Top" is a piece of another label, anything else a stick's direction.
std::vector<FoundObject> Row(std::initializer_list<std::string_view> words) {
  std::vector<FoundObject> row;
  float x = 10;
  for (std::string_view word : words) {
    FoundObject object;
    object.centroid = {x, 50};
    x += 10;
    if (word.starts_with("Marbo/")) {
      object.Type = kMarbo;
      object.direction = Dir(word.substr(6));
    } else {
      object.Type = kTrindle;
      object.direction = Dir(word);
    }
    row.push_back(object);
  }
  return row;
}

FoundObject Stick(std::string_view direction, float x = 10) { return {kTrindle, Dir(direction), {x, 50}}; }

std::string Letters(const std::optional<std::vector<GameViewUtil::Vexbit>>& program) {
  return program ? VexbitLetters::Write(*program) : std::string("(nothing)");
}

class CommandParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock::Instance() = GameClock{};
    GameReset::ResetAll();
  }

  // One engine frame as the camera controller runs it: the clock step, then the parse.
  std::optional<std::vector<GameViewUtil::Vexbit>> Step(const std::vector<FoundObject>& frame,
                                                         int64_t scaledTicks = 100, int64_t unscaledTicks = 100) {
    GameClock& clock = GameClock::Instance();
    clock.scaledDeltaTicks = scaledTicks;
    clock.unscaledDeltaTicks = unscaledTicks;
    clock.scaledTicks += scaledTicks;
    clock.unscaledTicks += unscaledTicks;
    clock.frame += 1;
    CommandParser::Update();
    return CommandParser::Parse(frame);
  }

  // Steps frames until one yields a program; gives how many frames that took (0 if none within the limit).
  int FramesUntilProgram(const std::vector<FoundObject>& frame, std::string* letters = nullptr, int limit = 500) {
    for (int n = 1; n <= limit; ++n) {
      auto program = Step(frame);
      if (program) {
        if (letters) *letters = VexbitLetters::Write(*program);
        return n;
      }
    }
    return 0;
  }
};

TEST(CommandParserConversion, StickRowsBecomePrograms) {
  struct Case {
    std::vector<FoundObject> row;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {Row({"SlantRight", "Right", "SlantLeft"}), "[ R ]"},
      {Row({"SlantLeft", "Right"}), "R"},
      {Row({"SlantRight", "SlantLeft", "Right"}), "R"},
      {Row({"SlantRight", "Right"}), ""},
      {Row({"Right", "SlantRight", "Top"}), "R"},
      {Row({"SlantRight", "SlantRight", "Right", "SlantLeft"}), "[ R ]"},
      {Row({"SlantRight", "Right", "SlantRight", "Left", "SlantLeft"}), "[ L ]"},
      {Row({"Right", "SlantRight", "Top", "SlantRight", "Bottom", "SlantLeft", "Left"}), "R [ D ] L"},
      {Row({"SlantRight", "Right", "SlantLeft", "SlantLeft", "Top"}), "[ R ] U"},
      {Row({"SlantRight", "Right", "SlantLeft", "SlantRight", "Top", "SlantLeft"}), "[ R ] [ U ]"},
      {Row({"Top", "Unknown", "Horizontal", "Vertical"}), "U K R U"},
      {Row({"SlantRight", "Marbo/Top", "SlantLeft", "Right"}), "[ ] R"},
      // The second start closes nothing: the first start's run shrinks to an empty loop, which vanishes, and the
      // start left open is cut off with what follows it.
      {Row({"SlantRight", "Right", "SlantRight", "SlantLeft", "Top"}), ""},
      {Row({"Marbo/Top", "Bottom", "Marbo/SlantLeft", "Left"}), "D L"},
      // Slanted pieces of another label neither open nor close a loop.
      {Row({"SlantRight", "Right", "Marbo/SlantLeft"}), ""},
      {Row({"Marbo/SlantRight", "Right", "SlantLeft", "Top"}), "R U"},
      {Row({}), ""},
      // More starts in a row than the direction table numbers.
      {Row({"SlantRight", "SlantRight", "SlantRight", "SlantRight", "SlantRight", "SlantRight", "SlantRight",
            "SlantRight", "SlantRight", "SlantRight", "SlantRight", "SlantRight", "SlantRight", "SlantRight",
            "SlantRight", "SlantRight", "SlantRight", "SlantRight", "Right", "SlantLeft", "Top"}),
       "[ R ] U"},
      // Numbers outside the tables: an unknown label is dropped, an unknown direction is a heart.
      {{{12, Dir("Top"), {10, 5}}, {-1, Dir("Top"), {20, 5}}, {kTrindle, 99, {30, 5}}, {kTrindle, -4, {40, 5}},
        Stick("Left", 50)},
       "K K L"},
      // An unknown direction between a start and an end is a piece, so that loop is not empty.
      {{Stick("SlantRight", 10), {kTrindle, 1000, {20, 5}}, Stick("SlantLeft", 30)}, "[ K ]"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<FoundObject> row = cases[i].row;
    EXPECT_EQ(VexbitLetters::Write(CommandParser::convertToCommandList(row)), cases[i].expected) << "case " << i;
  }
}

TEST(CommandParserVote, SameKeysInOrderWinWhateverTheirPositions) {
  auto moved = Row({"Top", "Right"});
  for (auto& object : moved) object.centroid.x += 300;
  std::vector<std::vector<FoundObject>> frames = {Row({"Right", "Top"}), Row({"Top", "Right"}), moved};
  auto winner = CommandParser::GetMostAppearList(frames);
  std::vector<FoundObject> row = winner;
  EXPECT_EQ(VexbitLetters::Write(CommandParser::convertToCommandList(row)), "U R");
  EXPECT_EQ(winner[0].centroid.x, 10) << "the first frame of the winning keys is the one returned";
}

TEST(CommandParserVote, TiesGoToTheEarliestAndEmptyFramesNeverCount) {
  struct Case {
    std::vector<std::vector<FoundObject>> frames;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{Row({"Left"}), Row({"Right"}), Row({"Right"}), Row({"Left"})}, "L"},
      {{Row({}), Row({}), Row({}), Row({"Bottom"})}, "D"},
      {{Row({}), Row({})}, ""},
      // Other labels take part in the vote even though they never reach the program.
      {{Row({"Top", "Marbo/Left"}), Row({"Top"}), Row({"Right"}), Row({"Right"})}, "R"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<FoundObject> winner = CommandParser::GetMostAppearList(cases[i].frames);
    EXPECT_EQ(VexbitLetters::Write(CommandParser::convertToCommandList(winner)), cases[i].expected) << "case " << i;
  }
  EXPECT_TRUE(CommandParser::GetMostAppearList({}).empty());
}

TEST(CommandParserVote, KeysAreLabelAndDirectionNumbers) {
  auto keys = CommandParser::GetString2dList({{{0, 7, {1, 1}}, {3, 2, {2, 2}}}, {}});
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], (std::vector<std::string>{"0:7", "3:2"}));
  EXPECT_TRUE(keys[1].empty());
}

TEST_F(CommandParserTest, WindowClosesOnTheFrameThatPassesOnePointFiveSeconds) {
  std::string letters;
  // Opened at frame 1, the window has 1.5 s behind it at frame 46 and more only at frame 47.
  EXPECT_EQ(FramesUntilProgram({}, &letters), 47);
  EXPECT_EQ(letters, "") << "an all-empty window still yields a program";
  EXPECT_EQ(FramesUntilProgram({}), 47) << "frames keep coming, so programs keep coming";
  EXPECT_TRUE(CommandParser::samplingList.empty());
  EXPECT_LT(CommandParser::nowTime, 0);
}

TEST_F(CommandParserTest, FrameThatClosesTheWindowTakesPartInTheVote) {
  for (int n = 1; n <= 46; ++n) ASSERT_FALSE(Step({}));
  EXPECT_EQ(Letters(Step({Stick("Right")})), "R");
}

TEST_F(CommandParserTest, DetectionsAtXZeroOrLabelledUnknownAreNeverSampled) {
  // Filtered, the two "Top" frames are equal and, seen first, beat the two "Right" frames; with either piece of
  // noise kept they would differ and "Right" would win.
  std::vector<std::vector<FoundObject>> script = {
      {Stick("Top"), {kTrindle, Dir("Left"), {0.0f, 80}}},
      {Stick("Top"), {kUnknownLabel, Dir("Right"), {40, 80}}},
      {Stick("Right")},
      {Stick("Right")},
  };
  while (script.size() < 47) script.push_back({});
  for (size_t n = 0; n + 1 < script.size(); ++n) ASSERT_FALSE(Step(script[n]));
  EXPECT_EQ(Letters(Step(script.back())), "U");
}

TEST_F(CommandParserTest, ResetDropsTheOpenWindowButKeepsPauseAndClock) {
  for (int n = 0; n < 30; ++n) ASSERT_FALSE(Step({Stick("Top")}));
  int64_t clockBefore = CommandParser::currentTime;
  CommandParser::Reset();
  EXPECT_EQ(CommandParser::currentTime, clockBefore);
  std::string letters;
  EXPECT_EQ(FramesUntilProgram({Stick("Left")}, &letters), 47) << "the window counts from the first frame after it";
  EXPECT_EQ(letters, "L") << "frames before the reset do not vote";

  CommandParser::SetPauseTime(10);
  CommandParser::Reset();
  for (int n = 0; n < 200; ++n) ASSERT_FALSE(Step({Stick("Top")})) << "the pause survives a reset";
}

TEST_F(CommandParserTest, PauseStopsSamplingButNotTheWindowClock) {
  for (int n = 0; n < 10; ++n) ASSERT_FALSE(Step({Stick("Top")}));
  CommandParser::SetPauseTime(2.0f);
  // The pause ends 2 s of unscaled time after frame 10, at frame 70; the window has long passed 1.5 s by then.
  for (int n = 11; n < 70; ++n) ASSERT_FALSE(Step({Stick("Right")})) << "frame " << n;
  EXPECT_EQ(CommandParser::samplingList.size(), 10u);
  EXPECT_EQ(Letters(Step({Stick("Right")})), "U") << "the first sampled frame closes the window at once";
}

TEST_F(CommandParserTest, PauseOfZeroEndsARunningPause) {
  CommandParser::SetPauseTime(30);
  for (int n = 0; n < 5; ++n) ASSERT_FALSE(Step({Stick("Top")}));
  EXPECT_TRUE(CommandParser::samplingList.empty());
  CommandParser::SetPauseTime(0);
  ASSERT_FALSE(Step({Stick("Top")}));
  EXPECT_EQ(CommandParser::samplingList.size(), 1u);
}

TEST_F(CommandParserTest, APauseOfAnyLengthIsSafeAndEndlessOnesOutlastAnyGame) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float seconds;
    bool paused;
  };
  const Case cases[] = {
      {"infinite", kInf, true},
      {"beyond any clock", 1e30f, true},
      {"minus infinite", -kInf, false},
      {"far in the past", -1e30f, false},
      {"not a number", std::nanf(""), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameClock::Instance() = GameClock{};
    GameReset::ResetAll();
    CommandParser::SetPauseTime(c.seconds);
    ASSERT_FALSE(Step({Stick("Top")}));
    EXPECT_EQ(CommandParser::samplingList.size(), c.paused ? 0u : 1u);
    // A thousand years of play later.
    ASSERT_FALSE(Step({Stick("Top")}, 100, SecondsToTicks(1000.0 * 365 * 24 * 3600)));
    EXPECT_EQ(CommandParser::samplingList.empty(), c.paused);
  }
}

TEST_F(CommandParserTest, WindowCountsScaledTimeAndPauseCountsUnscaledTime) {
  // Game time runs twice as fast as real time: the window closes in half the frames, the pause takes its full
  // length in real time.
  int frames = 0;
  std::optional<std::vector<GameViewUtil::Vexbit>> program;
  while (!program && frames < 100) {
    program = Step({}, 200, 100);
    ++frames;
  }
  EXPECT_EQ(frames, 24);

  CommandParser::SetPauseTime(1.0f);
  for (int n = 0; n < 29; ++n) ASSERT_FALSE(Step({}, 200, 100));
  EXPECT_TRUE(CommandParser::samplingList.empty());
  ASSERT_FALSE(Step({}, 200, 100));
  EXPECT_EQ(CommandParser::samplingList.size(), 1u);
}

}  // namespace
