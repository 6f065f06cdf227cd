/*
 * Exercises the store that keeps a program for each of three columns and, beside them, the latest
 * shot until it is committed to a column. The tests write and read programs as letters through P
 * and L. They share one instance, which SetUp clears before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "capture/program/VexbitModel.h"
#include "core/channels/VexbitLetters.h"
#include "core/flow/GameReset.h"
#include "engine/log/Log.h"

namespace {

using TabState = StateModel::TabState;

// Letters that do not read fail the test but give an empty program, so the caller goes on without
// touching a missing value.
VexbitModel::Program P(std::string_view letters) {
  auto program = VexbitLetters::Read(letters);
  EXPECT_TRUE(program) << letters;
  return program.value_or(VexbitModel::Program{});
}

std::string L(const VexbitModel::Program& program) { return VexbitLetters::Write(program); }

class VexbitModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameReset::ResetAll();
    LogSink::Clear();
  }
  // Bound when the fixture is constructed, before SetUp runs, so it relies on ResetAll clearing
  // the object in place and not replacing it.
  VexbitModel& model = VexbitModel::Instance();
};

TEST_F(VexbitModelTest, RemovingOneUnitTakesAWholeLoopAndNeverAnUnclosedOne) {
  struct Case {
    const char* before;
    const char* after;
  };
  // A closing end takes everything back to its start: U [ R ] leaves U. An open start and what
  // follows it are stepped over, and the unit before them goes: [ R ] [ U loses the whole [ R ]
  // and keeps [ U.
  const Case cases[] = {
      {"U [ R ]", "U"},
      {"[ R ] D", "[ R ]"},
      {"", ""},
      {"R [ U", "[ U"},
      {"[", "["},
      {"[ R ] [ U ]", "[ R ]"},
      {"[ R ] [ U", "[ U"},
      {"U K", "U"},
      {"[ ]", ""},
      // Ends with no start before them break the store's rule; each goes on its own.
      {"R ]", "R"},
      {"] ]", "]"},
  };
  for (const Case& c : cases) {
    for (TabState tab : VexbitModel::tablists) {
      model.SetCommands(P(c.before), -1);
      model.ClearPrevOneCommand(tab);
      EXPECT_EQ(L(model.GetCommands(tab)), c.after) << c.before << " in column " << static_cast<int>(tab);
    }
  }
}

TEST_F(VexbitModelTest, RemovingRegisteredPiecesIgnoresLoops) {
  struct Case {
    const char* before;
    int32_t num;
    const char* after;
  };
  // Counts pieces, not units, so one off [ R ] leaves the loop open. A count beyond the length
  // empties the column; zero or less does nothing.
  const Case cases[] = {
      {"[ R ]", 1, "[ R"}, {"U D R", 5, ""}, {"U D R", 3, ""}, {"U D", 0, "U D"}, {"U D", -2, "U D"}, {"", 3, ""},
  };
  for (const Case& c : cases) {
    model.setACommands(P(c.before));
    model.setBCommands(P("L"));
    model.ClearPrevRegisteredCommands(TabState::A, c.num);
    EXPECT_EQ(L(model.GetACommands()), c.after) << c.before << " less " << c.num;
    EXPECT_EQ(L(model.GetBCommands()), "L") << "other columns are untouched";
  }
}

TEST_F(VexbitModelTest, RemovalsTouchOnlyTheirColumn) {
  model.setProgramCommands(P("U D"));
  model.setACommands(P("R"));
  model.setBCommands(P("[ L ]"));
  model.ClearPrevOneCommand(TabState::B);
  EXPECT_EQ(L(model.GetProgramCommands()), "U D");
  EXPECT_EQ(L(model.GetACommands()), "R");
  EXPECT_EQ(L(model.GetBCommands()), "");
}

TEST_F(VexbitModelTest, CommittingAShotFillsTheColumnAndEmptiesTheShot) {
  model.setProgramCommands(P("U"));
  model.SetTempCommands(P("[ R ]"));
  model.SaveTempCommands(TabState::A);
  EXPECT_EQ(L(model.GetACommands()), "[ R ]");
  EXPECT_EQ(L(model.GetProgramCommands()), "U");
  EXPECT_TRUE(model.GetTempCommands().empty());
  EXPECT_TRUE(model.HasACommand());
  EXPECT_TRUE(model.HasProgramCommand());
  EXPECT_FALSE(model.HasBCommand());
}

TEST_F(VexbitModelTest, ColumnsByIndexAndByTab) {
  model.SetCommands(P("U"), 0);
  model.SetCommands(P("D"), 1);
  model.SetCommands(P("R"), 2);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(model.GetCommands(i), model.GetCommands(VexbitModel::tablists[i]));
  // The loop above would also pass if both lookups were wrong in the same way; this ties index 1
  // to column A.
  EXPECT_EQ(L(model.GetCommands(TabState::A)), "D");

  model.SetCommands(P("L"), -1);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(L(model.GetCommands(i)), "L");

  model.ClearCommands(2);
  EXPECT_FALSE(model.HasBCommand());
  EXPECT_TRUE(model.HasACommand());
}

TEST_F(VexbitModelTest, ClearingColumnsKeepsTheShotAndResetClearsBoth) {
  model.SetCommands(P("U D"), -1);
  model.SetTempCommands(P("R"));
  model.ClearCommands(-1);
  EXPECT_FALSE(model.HasProgramCommand() || model.HasACommand() || model.HasBCommand());
  EXPECT_EQ(L(model.GetTempCommands()), "R");

  // Filled again because the clear emptied the columns; the shot R is still held, so Reset has
  // both to empty.
  model.SetCommands(P("U D"), -1);
  model.Reset();
  EXPECT_FALSE(model.HasProgramCommand() || model.HasACommand() || model.HasBCommand());
  EXPECT_TRUE(model.GetTempCommands().empty());
}

TEST_F(VexbitModelTest, NumbersThatNameNoColumnChangeNothing) {
  model.SetCommands(P("U"), -1);
  model.SetTempCommands(P("R"));
  const auto bogus = static_cast<TabState>(7);

  model.SetCommands(P("D"), 3);
  model.ClearCommands(100);
  // With no column to take it the shot must stay, since a commit otherwise empties it.
  model.SaveTempCommands(bogus);
  model.ClearPrevOneCommand(bogus);
  model.ClearPrevRegisteredCommands(bogus, 1);

  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(L(model.GetCommands(i)), "U");
  EXPECT_EQ(L(model.GetTempCommands()), "R") << "a shot saved to no column is not lost";
  EXPECT_TRUE(model.GetCommands(3).empty());
  EXPECT_TRUE(model.GetCommands(bogus).empty());
  EXPECT_TRUE(LogSink::Contains("SaveTempCommands"));
  EXPECT_TRUE(LogSink::Contains("no column at index 3"));
}

}  // namespace
