/*
 * Pins down the stage catalogue: the course, number, label and colour of a stage, and which stage
 * follows it. The table-driven tests call static lookups alone, while the fixture's tests first
 * write completions, openings and stars to the process-wide user model and then ask StageInfo
 * about progress. The tests cast plain integers to stages, which works because the enum runs in
 * play order, from SEQUENCE_1 = 0 to MIXED_15 = 38, with NONE = 39 after it.
 */
#include "core/catalogue/StageInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/flow/GameReset.h"
#include "core/userdata/PersistentData.h"
#include "core/userdata/UserModel.h"
#include "support/TempFolder.h"

namespace {

using Stage = GameViewUtil::Stage;
using SnackType = GameViewUtil::SnackType;

// Progress questions go to the user model, so each test gets a first-launch record in a folder of its own.
class StageInfoProgressTest : public ::testing::Test {
 protected:
  // The path is set after the reset, so the new folder is in force when the test body starts. An
  // empty path fails the ASSERT, which ends SetUp early and makes GoogleTest skip the body.
  void SetUp() override {
    ASSERT_FALSE(dataPath.empty());
    GameReset::ResetAll();
    PersistentData::SetPersistentDataPath(dataPath);
  }
  void TearDown() override {
    GameReset::ResetAll();
    PersistentData::SetPersistentDataPath({});
  }

  // Walks the enum values 0 to 38. Stages that are already complete get completed again, so
  // CompleteStage has to tolerate repeats.
  static void CompleteAllBut(Stage skipped) {
    for (int i = 0; i < GameViewUtil::kStageCount; ++i) {
      if (static_cast<Stage>(i) != skipped) UserModel::CompleteStage(static_cast<Stage>(i));
    }
  }

  // Declared before dataPath because members are initialised in declaration order and dataPath
  // reads folder.path(). Both outlive TearDown, which runs before the fixture is destroyed.
  TempFolder folder{"vexbit-catalogue"};
  const std::string dataPath = folder.path();
};

// num counts from 0 within the course and is -1 for values that are no stage. snackLast marks the
// end of the SEQUENCE, LOOP, IF and JUMP courses, last the end of a five-stage block in the mixed
// course.
struct StageFacts {
  Stage stage;
  SnackType course;
  int num;
  const char* category;
  const char* label;
  bool snackLast;
  bool last;
  Stage nextFromAll;
};

TEST(StageInfoTest, CourseNumberLabelAndPlayOrderPerStage) {
  // 40 is the first value after NONE (39). Invalid values are expected to get the same fallbacks
  // as NONE, except for an empty label instead of "NONE".
  const Stage unknown = static_cast<Stage>(40);
  const Stage negative = static_cast<Stage>(-3);
  // Mixed labels follow from the number in blocks of five: MIXED_12 has number 11, 11 / 5 = 2
  // stands for HARD and 11 % 5 + 1 = 2 gives HARD_2.
  const StageFacts cases[] = {
      {Stage::SEQUENCE_1, SnackType::SEQUENCE, 0, "1", "SEQUENCE_1", false, false, Stage::SEQUENCE_2},
      {Stage::SEQUENCE_8, SnackType::SEQUENCE, 7, "1", "SEQUENCE_8", true, false, Stage::LOOP_1},
      {Stage::LOOP_1, SnackType::LOOP, 0, "2", "LOOP_1", false, false, Stage::LOOP_2},
      {Stage::LOOP_3, SnackType::LOOP, 2, "2", "LOOP_3", false, false, Stage::LOOP_4},
      {Stage::LOOP_8, SnackType::LOOP, 7, "2", "LOOP_8", true, false, Stage::IF_1},
      {Stage::IF_5, SnackType::IF, 4, "3", "IF_5", false, false, Stage::IF_6},
      {Stage::IF_6, SnackType::IF, 5, "3", "IF_6", true, false, Stage::JUMP_1},
      {Stage::JUMP_1, SnackType::JUMP, 0, "4", "JUMP_1", false, false, Stage::JUMP_2},
      {Stage::JUMP_2, SnackType::JUMP, 1, "4", "JUMP_2", true, false, Stage::MIXED_1},
      {Stage::MIXED_1, SnackType::MIXED, 0, "0", "EASY_1", false, false, Stage::MIXED_2},
      {Stage::MIXED_5, SnackType::MIXED, 4, "0", "EASY_5", false, true, Stage::MIXED_6},
      {Stage::MIXED_6, SnackType::MIXED, 5, "0", "NORMAL_1", false, false, Stage::MIXED_7},
      {Stage::MIXED_10, SnackType::MIXED, 9, "0", "NORMAL_5", false, true, Stage::MIXED_11},
      {Stage::MIXED_11, SnackType::MIXED, 10, "0", "HARD_1", false, false, Stage::MIXED_12},
      {Stage::MIXED_12, SnackType::MIXED, 11, "0", "HARD_2", false, false, Stage::MIXED_13},
      {Stage::MIXED_15, SnackType::MIXED, 14, "0", "HARD_5", false, true, Stage::NONE},
      {Stage::NONE, SnackType::SEQUENCE, -1, "1", "NONE", false, false, Stage::NONE},
      {unknown, SnackType::SEQUENCE, -1, "1", "", false, false, Stage::NONE},
      {negative, SnackType::SEQUENCE, -1, "1", "", false, false, Stage::NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stage));
    EXPECT_EQ(StageInfo::GetStageSnackType(c.stage), c.course);
    EXPECT_TRUE(StageInfo::IsSnackType(c.stage, c.course));
    EXPECT_EQ(StageInfo::GetStageNum(c.stage), c.num);
    EXPECT_EQ(StageInfo::GetStageCategoryString(c.stage), c.category);
    EXPECT_EQ(StageInfo::GetGAStageLabel(c.stage), c.label);
    EXPECT_EQ(StageInfo::isSnackLastStage(c.stage), c.snackLast);
    EXPECT_EQ(StageInfo::isLastStage(c.stage), c.last);
    EXPECT_EQ(StageInfo::GetNextStageFromAll(c.stage), c.nextFromAll);
    EXPECT_EQ(StageInfo::HasNextStageFromAll(c.stage), c.nextFromAll != Stage::NONE);
  }
}

TEST(StageInfoTest, EveryStageIsFoundAgainByItsCourseAndNumberAndIsFollowedByTheNextNumber) {
  for (int i = 0; i < GameViewUtil::kStageCount; ++i) {
    const auto stage = static_cast<Stage>(i);
    const SnackType course = StageInfo::GetStageSnackType(stage);
    const int num = StageInfo::GetStageNum(stage);
    ASSERT_TRUE(StageInfo::HasStage(course, num)) << i;
    EXPECT_EQ(StageInfo::GetStage(course, num), stage);
    // For the last stage i + 1 is 39, so this also expects MIXED_15 to lead to NONE.
    EXPECT_EQ(static_cast<int>(StageInfo::GetNextStageFromAll(stage)), i + 1);
  }
}

TEST(StageInfoTest, StageLookupByCourseAndNumber) {
  struct Case {
    SnackType type;
    int index;
    Stage expected;
  };
  // Indices count from 0, so index 8 is one past the eight SEQUENCE stages. SnackType::NONE has no
  // stage at 0 even though its list holds Stage::NONE. INT_MAX demands a range check before any
  // sum: LOOP_1 is 8, and 8 + INT_MAX overflows int.
  const Case cases[] = {
      {SnackType::LOOP, 2, Stage::LOOP_3},     {SnackType::MIXED, 14, Stage::MIXED_15},
      {SnackType::SEQUENCE, 8, Stage::NONE},   {SnackType::IF, 6, Stage::NONE},
      {SnackType::JUMP, -1, Stage::NONE},      {SnackType::NONE, 0, Stage::NONE},
      {SnackType::NONE, -1, Stage::NONE},      {static_cast<SnackType>(9), 0, Stage::NONE},
      {SnackType::LOOP, INT_MAX, Stage::NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.index));
    EXPECT_EQ(StageInfo::HasStage(c.type, c.index), c.expected != Stage::NONE);
    EXPECT_EQ(StageInfo::GetStage(c.type, c.index), c.expected);
  }
}

TEST(StageInfoTest, StageListsPerCourse) {
  const auto& all = StageInfo::GetStageList();
  ASSERT_EQ(all.size(), 40u);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(static_cast<size_t>(all[i]), i);

  struct Case {
    SnackType type;
    Stage first;
    size_t count;
  };
  // The counts add up to the full list, NONE included: 8 + 8 + 6 + 2 + 15 + 1 = 40.
  const Case cases[] = {
      {SnackType::SEQUENCE, Stage::SEQUENCE_1, 8}, {SnackType::LOOP, Stage::LOOP_1, 8},
      {SnackType::IF, Stage::IF_1, 6},             {SnackType::JUMP, Stage::JUMP_1, 2},
      {SnackType::MIXED, Stage::MIXED_1, 15},      {SnackType::NONE, Stage::NONE, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const auto& list = StageInfo::GetStageList(c.type);
    ASSERT_EQ(list.size(), c.count);
    for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(static_cast<size_t>(list[i]), static_cast<size_t>(c.first) + i);
  }
  EXPECT_TRUE(StageInfo::GetStageList(static_cast<SnackType>(6)).empty());

  const auto& types = StageInfo::GetSnackTypeList();
  ASSERT_EQ(types.size(), 6u);
  EXPECT_EQ(types.front(), SnackType::SEQUENCE);
  EXPECT_EQ(types.back(), SnackType::NONE);
}

TEST(StageInfoTest, IconColours) {
  struct Case {
    Stage stage;
    bool complete;
    bool isLock;
    Color32 expected;
  };
  // Lock wins over completion: LOOP_2 gets the 221 grey either way. Completed mixed stages are
  // coloured by block of five, so MIXED_6 shares the colour of IF and MIXED_11 that of SEQUENCE.
  const Case cases[] = {
      {Stage::LOOP_2, true, true, {221, 221, 221}},       {Stage::LOOP_2, false, true, {221, 221, 221}},
      {Stage::LOOP_2, false, false, {170, 170, 170}},     {Stage::SEQUENCE_3, true, false, {255, 127, 110}},
      {Stage::LOOP_2, true, false, {38, 183, 219}},       {Stage::IF_4, true, false, {146, 217, 9}},
      {Stage::JUMP_2, true, false, {250, 162, 222}},      {Stage::MIXED_1, true, false, {253, 189, 3}},
      {Stage::MIXED_5, true, false, {253, 189, 3}},       {Stage::MIXED_6, true, false, {146, 217, 9}},
      {Stage::MIXED_7, true, false, {146, 217, 9}},       {Stage::MIXED_10, true, false, {146, 217, 9}},
      {Stage::MIXED_11, true, false, {255, 127, 110}},    {Stage::MIXED_15, true, false, {255, 127, 110}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stage));
    const Color color = StageInfo::GetStageColor(c.stage, c.complete, c.isLock);
    // Compared as bytes because channels such as 38 / 255 have no exact float form; an alpha of
    // 1.0 is exact.
    EXPECT_EQ(Color32::From(color), c.expected);
    EXPECT_EQ(color.a, 1.0f);
  }
}

TEST_F(StageInfoProgressTest, CourseEndLeadsToTheMixedCourseOnlyOnceAllFourCourseEndsAreComplete) {
  EXPECT_EQ(StageInfo::GetNextStage(Stage::LOOP_3), Stage::LOOP_4);
  EXPECT_EQ(StageInfo::GetNextStage(Stage::MIXED_14), Stage::MIXED_15);
  EXPECT_EQ(StageInfo::GetNextStage(Stage::MIXED_15), Stage::NONE);
  EXPECT_EQ(StageInfo::GetNextStage(Stage::NONE), Stage::NONE);
  EXPECT_EQ(StageInfo::GetNextStage(static_cast<Stage>(77)), Stage::NONE);

  const Stage courseEnds[] = {Stage::SEQUENCE_8, Stage::LOOP_8, Stage::IF_6, Stage::JUMP_2};
  // Each pass checks before it completes its stage, so the gate is seen shut with 0, 1, 2 and 3
  // ends done. On the second pass SEQUENCE_8 is itself complete and still leads nowhere. No other
  // stage is completed, so the four ends alone must open the gate.
  for (Stage end : courseEnds) {
    EXPECT_FALSE(StageInfo::allLastSnackComplete());
    EXPECT_EQ(StageInfo::GetNextStage(Stage::IF_6), Stage::NONE);
    EXPECT_EQ(StageInfo::GetNextStage(Stage::SEQUENCE_8), Stage::NONE);
    UserModel::CompleteStage(end);
  }
  EXPECT_TRUE(StageInfo::allLastSnackComplete());
  for (Stage end : courseEnds) EXPECT_EQ(StageInfo::GetNextStage(end), Stage::MIXED_1);
  EXPECT_EQ(StageInfo::GetNextStage(Stage::LOOP_3), Stage::LOOP_4);
}

TEST_F(StageInfoProgressTest, NeighboursForThePagerMustBeOpened) {
  EXPECT_EQ(StageInfo::GetPlayableStageByDiff(Stage::SEQUENCE_1, -1), Stage::NONE);
  EXPECT_EQ(StageInfo::GetPlayableStageByDiff(Stage::SEQUENCE_1, 1), Stage::NONE);
  EXPECT_EQ(StageInfo::GetPlayableStageByDiff(Stage::SEQUENCE_1, 0), Stage::SEQUENCE_1);

  UserModel::OpenStage(Stage::SEQUENCE_2);
  EXPECT_EQ(StageInfo::GetPlayableStageByDiff(Stage::SEQUENCE_1, 1), Stage::SEQUENCE_2);
  EXPECT_EQ(StageInfo::GetPlayableStageByDiff(Stage::SEQUENCE_2, -1), Stage::SEQUENCE_1);

  // With everything opened, only the range can refuse. LOOP_1 - 1 = 7 is SEQUENCE_8, so paging
  // crosses courses, and 38 + 1 = 39 is NONE. 38 + INT_MAX would overflow int, so the range has to
  // be tested without forming that sum.
  UserModel::OpenAllStage();
  EXPECT_EQ(StageInfo::GetPlayableStageByDiff(Stage::LOOP_1, -1), Stage::SEQUENCE_8);
  EXPECT_EQ(StageInfo::GetPlayableStageByDiff(Stage::MIXED_15, 1), Stage::NONE);
  EXPECT_EQ(StageInfo::GetPlayableStageByDiff(Stage::MIXED_15, INT_MAX), Stage::NONE);
  EXPECT_EQ(StageInfo::GetPlayableStageByDiff(Stage::SEQUENCE_1, INT_MIN), Stage::NONE);
}

TEST_F(StageInfoProgressTest, WholeGameCompletionCountsAllThirtyNineStages) {
  // All 15 mixed stages get completed here, yet IsAllMixComplete must stay false: despite its name
  // it needs all 39.
  for (int i = static_cast<int>(Stage::MIXED_1); i <= static_cast<int>(Stage::MIXED_15); ++i) {
    UserModel::CompleteStage(static_cast<Stage>(i));
  }
  EXPECT_FALSE(StageInfo::IsAllMixComplete());

  CompleteAllBut(Stage::JUMP_1);
  EXPECT_FALSE(StageInfo::IsAllMixComplete());
  UserModel::CompleteStage(Stage::JUMP_1);
  EXPECT_TRUE(StageInfo::IsAllMixComplete());
  EXPECT_FALSE(StageInfo::IsMasterMission()) << "completion alone is no star";

  // Stars the values 0 to 37 and leaves out MIXED_15, so one missing star must hold the result
  // back.
  for (int i = 0; i < GameViewUtil::kStageCount - 1; ++i) UserModel::StarStage(static_cast<Stage>(i));
  EXPECT_FALSE(StageInfo::IsMasterMission());
  UserModel::StarStage(Stage::MIXED_15);
  EXPECT_TRUE(StageInfo::IsMasterMission());
}

TEST_F(StageInfoProgressTest, LastOfAListComplete) {
  EXPECT_FALSE(StageInfo::IsLastComplete({}));
  UserModel::CompleteStage(Stage::IF_6);
  EXPECT_TRUE(StageInfo::IsLastComplete(StageInfo::GetStageList(SnackType::IF)));
  // Only the last entry counts: IF_6 alone satisfied the whole IF list, but here IF_5 comes last
  // and is not complete.
  EXPECT_FALSE(StageInfo::IsLastComplete({Stage::IF_6, Stage::IF_5}));
}

}  // namespace
