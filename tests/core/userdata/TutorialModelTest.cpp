/*
 * Checks TutorialModel against tables typed by hand as strings of letters. Program turns such a
 * string into the code list the model hands out, and Expected looks a stage up in a table, with a
 * missing stage meaning an empty program. The tests then walk every stage value and compare the
 * model's answer for each column. The model is one shared instance, so the fixture clears its
 * ended tutorials and its Marbo6 count before and after each test, on top of what the save folder
 * base does.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "SaveFolder.h"
#include "core/userdata/TutorialModel.h"
#include "core/userdata/UserModel.h"

namespace {

using Stage = GameViewUtil::Stage;
using Vexbit = GameViewUtil::Vexbit;
using Tab = StateModel::TabState;
using Codes = TutorialModel::Codes;
using S = Stage;

// U D R L for the directions, [ and ] for loop start (slant right) and loop end (slant left).
Codes Program(const std::string& pieces) {
  // Built once on first use. The lookup below goes through at(), which throws on a letter missing
  // here, so a typo in a table fails the test instead of shortening the expected program.
  static const std::map<char, Vexbit> letters = {{'U', Vexbit::TRINDLE_UP},
                                                 {'D', Vexbit::TRINDLE_DOWN},
                                                 {'R', Vexbit::TRINDLE_RIGHT},
                                                 {'L', Vexbit::TRINDLE_LEFT},
                                                 {'[', Vexbit::TRINDLE_SLANT_RIGHT},
                                                 {']', Vexbit::TRINDLE_SLANT_LEFT}};
  Codes codes;
  // Spaces only make the tables readable: "[ R ]" gives three codes, not five.
  for (char c : pieces)
    if (c != ' ') codes.push_back(letters.at(c));
  return codes;
}

// MIXED_2 and MIXED_4 are missing on purpose of the check: their main program is expected to be
// empty, while the A and B tables below do hold entries for them.
const std::map<Stage, std::string> kMainPrograms = {
    {S::SEQUENCE_1, "R"},
    {S::SEQUENCE_2, "R D D"},
    {S::SEQUENCE_3, "R D R D"},
    {S::SEQUENCE_4, "R R D R R U"},
    {S::SEQUENCE_5, "R D R R U R"},
    {S::SEQUENCE_6, "L U"},
    {S::SEQUENCE_7, "L D D R D D"},
    {S::SEQUENCE_8, "R R U U U L L D"},
    {S::LOOP_1, "[ R ]"},
    {S::LOOP_2, "[ D ]"},
    {S::LOOP_3, "[ R D ]"},
    {S::LOOP_4, "[ R U ]"},
    {S::LOOP_5, "[ R R U ] U"},
    {S::LOOP_6, "[ U U R ] R R"},
    {S::LOOP_7, "[ R ] D D [ L ]"},
    {S::LOOP_8, "[ R U ] R D [ D L ]"},
    {S::IF_1, "[ R ]"},
    {S::IF_2, "[ R ]"},
    {S::IF_3, "[ R U ]"},
    {S::IF_4, "[ R ]"},
    {S::IF_5, "[ U ]"},
    {S::IF_6, "[ R ]"},
    {S::JUMP_1, "D R D"},
    {S::JUMP_2, "[ R ] [ U ] [ L ]"},
    {S::MIXED_1, "[ U ]"},
    {S::MIXED_3, "[ R U ]"},
    {S::MIXED_5, "[ R U ]"},
    {S::MIXED_6, "[ R D ]"},
    {S::MIXED_7, "[ R ] [ L ]"},
    {S::MIXED_8, "[ D R ]"},
    {S::MIXED_9, "[ R U ]"},
    {S::MIXED_10, "[ D L D ]"},
    {S::MIXED_11, "[ L U R ]"},
    {S::MIXED_12, "[ R ] [ L ]"},
    {S::MIXED_13, "[ U D R ]"},
    {S::MIXED_14, "[ R ]"},
    {S::MIXED_15, "[ R U ] [ D L ]"},
};
// Programs of the A column. A stage that is not listed is expected to give an empty list; MIXED_14
// is the one entry with more than a single piece.
const std::map<Stage, std::string> kAPrograms = {
    {S::IF_1, "U"},    {S::IF_2, "D"},    {S::IF_3, "R"},    {S::IF_4, "U"},     {S::IF_5, "R"},
    {S::IF_6, "D"},    {S::MIXED_1, "R"}, {S::MIXED_2, "R"}, {S::MIXED_4, "L"},  {S::MIXED_6, "R"},
    {S::MIXED_7, "D"}, {S::MIXED_9, "L"}, {S::MIXED_12, "U"}, {S::MIXED_14, "U L D"}};
// Programs of the B column. Each stage listed here also has an A program, but not the other way
// round: IF_1 has A only.
const std::map<Stage, std::string> kBPrograms = {{S::IF_4, "D"},    {S::IF_5, "L"},    {S::IF_6, "U"},
                                                 {S::MIXED_1, "L"}, {S::MIXED_2, "U"}, {S::MIXED_4, "U"},
                                                 {S::MIXED_6, "U"}, {S::MIXED_12, "D"}};

// A missing stage becomes an empty list rather than an error, so the loops can ask about every
// stage in every column.
Codes Expected(const std::map<Stage, std::string>& table, Stage stage) {
  auto it = table.find(stage);
  return it == table.end() ? Codes{} : Program(it->second);
}

// The upper bound is included, so the list holds kStageCount + 1 values and also tries the one
// just past the counted stages.
std::vector<Stage> EveryStageValue() {
  std::vector<Stage> all;
  for (int i = 0; i <= GameViewUtil::kStageCount; ++i) all.push_back(static_cast<Stage>(i));
  return all;
}

class TutorialModelTest : public SaveFolderTest {
 protected:
  // The count is zeroed here because a leftover 1 or 2 from another test would empty the main
  // program of every stage.
  void SetUp() override {
    SaveFolderTest::SetUp();
    model().Reset();
    model().currentMarbo6Count = 0;
  }
  // Undoes the setup in reverse: the model is cleaned while the base fixture is still in place.
  void TearDown() override {
    model().Reset();
    model().currentMarbo6Count = 0;
    SaveFolderTest::TearDown();
  }
  static TutorialModel& model() { return TutorialModel::Instance(); }
};

// The guided and practice sets share no stage and together cover the 24 stages before the MIXED
// ones, 12 each. Checking both true and false answers for every value catches a stage added to the
// wrong group as well as one left out.
TEST_F(TutorialModelTest, WhichStagesHaveTutorialsPracticesAndNoPlusShot) {
  const std::set<Stage> guided = {S::SEQUENCE_1, S::SEQUENCE_2, S::SEQUENCE_4, S::SEQUENCE_6, S::LOOP_1, S::LOOP_3,
                                  S::LOOP_5,     S::LOOP_7,     S::IF_1,       S::IF_4,       S::JUMP_1, S::JUMP_2};
  const std::set<Stage> practice = {S::SEQUENCE_3, S::SEQUENCE_5, S::SEQUENCE_7, S::SEQUENCE_8,
                                    S::LOOP_2,     S::LOOP_4,     S::LOOP_6,     S::LOOP_8,
                                    S::IF_2,       S::IF_3,       S::IF_5,       S::IF_6};
  const std::set<Stage> noPlusShot = {S::SEQUENCE_1, S::SEQUENCE_2, S::SEQUENCE_3};
  for (Stage s : EveryStageValue()) {
    const auto name = EnumCommon::Name(s);
    EXPECT_EQ(model().IsTutorialModal(s), guided.count(s) == 1) << name;
    EXPECT_EQ(model().IsTutorialCameraParse(s), guided.count(s) == 1) << name;
    EXPECT_EQ(model().IsPracticeStage(s), practice.count(s) == 1) << name;
    EXPECT_EQ(model().DisabledPlusShot(s), noPlusShot.count(s) == 1) << name;
  }
  EXPECT_FALSE(model().IsTutorialModal(S::MIXED_1) || model().IsPracticeStage(S::MIXED_1));
  // The sets above ignore order; comparing vectors also fixes the order in which the model lists
  // the guided stages.
  EXPECT_EQ(model().tutorialModalStageList(),
            (std::vector<Stage>{S::SEQUENCE_1, S::SEQUENCE_2, S::SEQUENCE_4, S::SEQUENCE_6, S::LOOP_1, S::LOOP_3,
                                S::LOOP_5, S::LOOP_7, S::IF_1, S::IF_4, S::JUMP_1, S::JUMP_2}));
}

TEST_F(TutorialModelTest, ExpectedProgramsOfEveryStageAndColumn) {
  // Spelled out in enum values, so at least one program is checked without relying on the letters
  // of Program.
  EXPECT_EQ(model().GetValideCodes(S::LOOP_1, Tab::PROGRAM),
            (Codes{Vexbit::TRINDLE_SLANT_RIGHT, Vexbit::TRINDLE_RIGHT, Vexbit::TRINDLE_SLANT_LEFT}));
  for (Stage s : EveryStageValue()) {
    const auto name = EnumCommon::Name(s);
    EXPECT_EQ(model().GetValideCodes(s, Tab::PROGRAM), Expected(kMainPrograms, s)) << name;
    EXPECT_EQ(model().GetValideCodes(s, Tab::A), Expected(kAPrograms, s)) << name;
    EXPECT_EQ(model().GetValideCodes(s, Tab::B), Expected(kBPrograms, s)) << name;
  }
  EXPECT_TRUE(model().GetValideCodes(S::MIXED_2, Tab::PROGRAM).empty());
  EXPECT_TRUE(model().GetValideCodes(S::SEQUENCE_1, Tab::A).empty());
  EXPECT_TRUE(model().GetValideCodes(S::SEQUENCE_1, static_cast<Tab>(7)).empty()) << "an unknown column";

  // Each of these is the opening part of the stage's full program: "R R D" begins SEQUENCE_4's "R
  // R D R R U", and "[ R ] [ U ]" is JUMP_2 without its last loop.
  EXPECT_EQ(model().GetSequence4TutorialValideCodes(), Program("R R D"));
  EXPECT_EQ(model().GetLoop7TutorialValideCodes(), Program("[ R ] D D"));
  EXPECT_EQ(model().GetJump2TutorialValideCodes(), Program("[ R ] [ U ]"));
  for (int count : {0, 1, 2, 6}) EXPECT_TRUE(model().GetMarbo6TutorialValideCodes(count).empty()) << count;
}

TEST_F(TutorialModelTest, AMarbo6CountOfOneOrTwoEmptiesOnlyTheMainProgram) {
  struct Case {
    int count;
    bool mainEmptied;
  };
  // 3 and -1 lie outside the two special counts on either side, so a test such as "above zero" or
  // "below three" in the model would fail here. Zero is covered by the fixture's default in the
  // test above.
  for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{-1, false}}) {
    model().currentMarbo6Count = c.count;
    for (Stage s : EveryStageValue()) {
      EXPECT_EQ(model().GetValideCodes(s, Tab::PROGRAM), c.mainEmptied ? Codes{} : Expected(kMainPrograms, s))
          << c.count << " " << EnumCommon::Name(s);
      // Columns A and B must keep their programs even while the main one is emptied.
      EXPECT_EQ(model().GetValideCodes(s, Tab::A), Expected(kAPrograms, s)) << c.count;
      EXPECT_EQ(model().GetValideCodes(s, Tab::B), Expected(kBPrograms, s)) << c.count;
    }
  }
}

TEST_F(TutorialModelTest, EndMarksTheTutorialAndTurnsTheSavedGuideOffForGood) {
  EXPECT_TRUE(UserModel::IsGuideOn(S::LOOP_3));
  EXPECT_FALSE(model().IsEnd(S::LOOP_3));
  model().End(S::LOOP_3);
  EXPECT_TRUE(model().IsEnd(S::LOOP_3));
  EXPECT_FALSE(model().IsEnd(S::LOOP_5));
  EXPECT_FALSE(UserModel::IsGuideOn(S::LOOP_3));
  EXPECT_EQ(Reload().guideStageMap.Find(S::LOOP_3), false) << "the guide flag is saved";

  // The stage has already ended and its guide is already off, yet a write is still expected,
  // unlike the stage lists of UserModel, which skip a write when nothing changes.
  const int before = FileFaults::writeCount();
  model().End(S::LOOP_3);
  EXPECT_TRUE(model().IsEnd(S::LOOP_3));
  EXPECT_EQ(FileFaults::writeCount(), before + 1) << "ending again writes the guide flag again";

  // Reset forgets only the ended mark held by the model. The guide flag belongs to the saved data
  // and stays off.
  model().Reset();
  EXPECT_FALSE(model().IsEnd(S::LOOP_3));
  EXPECT_FALSE(UserModel::IsGuideOn(S::LOOP_3));
}

TEST_F(TutorialModelTest, HandedOutProgramsAndListsCannotChangeTheTables) {
  // These are settled at compile time and call nothing. The reference has to be stripped first,
  // because is_const is false for a reference even when it refers to a const object.
  static_assert(std::is_const_v<std::remove_reference_t<decltype(model().tutorialModalStageList())>>);
  static_assert(std::is_const_v<std::remove_reference_t<decltype(model().validCodesMap())>>);
  // Clearing the returned list and asking again shows that the caller got a copy: the second
  // answer must still hold all three codes.
  Codes codes = model().GetValideCodes(S::SEQUENCE_2, Tab::PROGRAM);
  codes.clear();
  EXPECT_EQ(model().GetValideCodes(S::SEQUENCE_2, Tab::PROGRAM), Program("R D D"));
}

}  // namespace
