/*
 * Checks the learning-point tables for sequence, loop and IF together with their medal thresholds.
 * Range builds a set of starred stages, Points adds up one table over that set, and MedalsFor
 * turns the sum into three medal flags. The totals are float sums, so the order of addition
 * affects the expected numbers as much as the weights do.
 */
#include "core/catalogue/StarData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Stage = GameViewUtil::Stage;

// Both ends are included; a first stage after the last gives an empty set.
std::set<Stage> Range(Stage first, Stage last) {
  std::set<Stage> stages;
  for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) stages.insert(static_cast<Stage>(i));
  return stages;
}

// Points as the learning-level graph adds them up: in stage order, in 32-bit floats, starred stages only.
float Points(const StarData::PointTable& table, const std::set<Stage>& starred) {
  float sum = 0.0f;
  for (int i = 0; i < GameViewUtil::kStageCount; ++i) {
    if (starred.count(static_cast<Stage>(i))) sum += StarData::PointOf(table, static_cast<Stage>(i));
  }
  return sum;
}

struct Medals {
  bool bronze, silver, gold;
  bool operator==(const Medals&) const = default;
};

// Reaching a threshold exactly earns the medal. The flags are independent, so gold brings the
// lower two along only while the thresholds rise from bronze to gold.
Medals MedalsFor(float points, float bronze, float silver, float gold) {
  return {points >= bronze, points >= silver, points >= gold};
}

TEST(StarDataTest, LearningPointsAndMedalsForStarredStages) {
  struct Case {
    const char* name;
    std::set<Stage> starred;
    float sequence, loop, conditional;
    Medals sequenceMedals, loopMedals, ifMedals;
  };
  const Medals none{false, false, false}, bronze{true, false, false}, all{true, true, true};
  // A total is the sum of the stages' weights: the IF course earns 6 x 5.882353 = 35.294117 IF
  // points. The sequence column pins bronze between 30.434782, which earns nothing, and 34.782608,
  // which earns it. The last row needs SequenceGold to be no higher than 99.99997, so a round 100
  // would put gold out of reach.
  const Case cases[] = {
      {"nothing starred", {}, 0, 0, 0, none, none, none},
      {"only IF_3", {Stage::IF_3}, 4.347826f, 2.0833333f, 5.882353f, none, none, none},
      {"the sequence course", Range(Stage::SEQUENCE_1, Stage::SEQUENCE_8), 34.782608f, 0, 0, bronze, none, none},
      {"the IF course", Range(Stage::IF_1, Stage::IF_6), 17.391304f, 12.5f, 35.294117f, none, none, bronze},
      {"the loop course", Range(Stage::LOOP_1, Stage::LOOP_8), 30.434782f, 33.514492f, 0, none, bronze, none},
      {"every stage", Range(Stage::SEQUENCE_1, Stage::MIXED_15), 99.99997f, 100.01447f, 100.0f, all, all, all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float sequence = Points(StarData::StarSequencePoints(), c.starred);
    const float loop = Points(StarData::StarLoopPoints(), c.starred);
    const float conditional = Points(StarData::StarIfPoints(), c.starred);
    EXPECT_NEAR(sequence, c.sequence, 2e-5f);
    EXPECT_NEAR(loop, c.loop, 2e-5f);
    EXPECT_NEAR(conditional, c.conditional, 2e-5f);
    EXPECT_EQ(MedalsFor(sequence, StarData::SequenceBronze, StarData::SequenceSilver, StarData::SequenceGold),
              c.sequenceMedals);
    EXPECT_EQ(MedalsFor(loop, StarData::LoopBronze, StarData::LoopSilver, StarData::LoopGold), c.loopMedals);
    EXPECT_EQ(MedalsFor(conditional, StarData::IfBronze, StarData::IfSilver, StarData::IfGold), c.ifMedals);
  }
}

TEST(StarDataTest, AllStarsAddUpInFloatsExactlyAsStored) {
  const auto every = Range(Stage::SEQUENCE_1, Stage::MIXED_15);
  EXPECT_EQ(Points(StarData::StarSequencePoints(), every), 99.99997f);
  // 100.01447 to eight digits; the float itself lies one step below the float nearest to that decimal.
  EXPECT_NEAR(Points(StarData::StarLoopPoints(), every), 100.01447f, 1e-5f);
  // Floats near 100 lie about 7.6e-6 apart, so the 1e-5 tolerance above admits the neighbouring
  // float but not the one after it.
  EXPECT_GT(Points(StarData::StarLoopPoints(), every), 100.0f);
  EXPECT_EQ(Points(StarData::StarIfPoints(), every), 100.0f);
}

TEST(StarDataTest, TablesCoverThe39StagesAndTheTwoOddLoopWeights) {
  for (const auto* table : {&StarData::StarSequencePoints(), &StarData::StarLoopPoints(), &StarData::StarIfPoints()}) {
    ASSERT_EQ(table->size(), 39u);
    // Shows that the 0 on the next line comes from the lookup's fallback and not from a stored
    // entry.
    EXPECT_EQ(table->count(Stage::NONE), 0u);
    EXPECT_EQ(StarData::PointOf(*table, Stage::NONE), 0.0f);
    EXPECT_EQ(StarData::PointOf(*table, static_cast<Stage>(-1)), 0.0f);
    EXPECT_EQ(StarData::PointOf(*table, static_cast<Stage>(500)), 0.0f);
  }
  // LOOP_1 weighs 0.1812 more than the 4.1666665 of LOOP_2, and MIXED_15 weighs 0.1667 less. The
  // net 0.0145 is the amount by which the full loop total passes 100.
  EXPECT_EQ(StarData::PointOf(StarData::StarLoopPoints(), Stage::LOOP_1), 4.347826f);
  EXPECT_EQ(StarData::PointOf(StarData::StarLoopPoints(), Stage::LOOP_2), 4.1666665f);
  EXPECT_EQ(StarData::PointOf(StarData::StarLoopPoints(), Stage::MIXED_15), 4.0f);
  EXPECT_EQ(StarData::PointOf(StarData::StarIfPoints(), Stage::MIXED_3), 11.764706f);
  EXPECT_EQ(StarData::PointOf(StarData::StarIfPoints(), Stage::MIXED_14), 11.764706f);
}

}  // namespace
