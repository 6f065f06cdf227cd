/*
 * Holds one row of three skill weights per stage and serves each column as a map from stage to
 * weight. MakeTable copies a column into its map the first time that table is asked for, and
 * PointOf reads a single weight out of any of them. Rows are found by the stage's number, so their
 * order has to follow the Stage enum. IF_1, for instance, gives about 2.17 to sequence, 2.08 to
 * loop and 5.88 to conditional.
 */
#include "core/catalogue/StarData.h"

#include <array>

namespace {

using Stage = GameViewUtil::Stage;

// The weights as stored: 100/23, 50/23, 100/24, 50/24, 100/17 and 200/17 rounded to 32-bit floats.
constexpr float a = 4.347826f;
constexpr float b = 2.173913f;
constexpr float c = 4.1666665f;
// Half of c, just as b is half of a; f is twice e.
constexpr float d = 2.0833333f;
constexpr float e = 5.882353f;
constexpr float f = 11.764706f;
// The other loop weights add up to about 96.01, so this one brings that column to about 100.01.
// The sequence and conditional columns each add up to about 100. Changing a weight shifts its
// column's total against the medal thresholds: a sum of 99 is out of reach if even the smallest
// non-zero weight of a column is missing.
constexpr float g = 4.0f;

// Sequence, loop and conditional weight of each stage, in stage order.
constexpr std::array<std::array<float, 3>, GameViewUtil::kStageCount> kWeights = {{
    {a, 0, 0}, {a, 0, 0}, {a, 0, 0}, {a, 0, 0}, {a, 0, 0}, {a, 0, 0}, {a, 0, 0}, {a, 0, 0},  // SEQUENCE_1..8
    {b, a, 0},                                                                              // LOOP_1
    {b, c, 0},                                                                              // LOOP_2
    {a, c, 0}, {a, c, 0}, {a, c, 0}, {a, c, 0}, {a, c, 0}, {a, c, 0},                       // LOOP_3..8
    {b, d, e}, {b, d, e},                                                                   // IF_1, IF_2
    {a, d, e}, {a, d, e},                                                                   // IF_3, IF_4
    {b, d, e}, {b, d, e},                                                                   // IF_5, IF_6
    {a, 0, 0},                                                                              // JUMP_1
    {a, c, 0},                                                                              // JUMP_2
    {b, c, e}, {b, c, e},                                                                   // MIXED_1, MIXED_2
    {0, 0, f},                                                                              // MIXED_3
    {0, 0, e},                                                                              // MIXED_4
    {a, 0, 0},                                                                              // MIXED_5
    {0, c, e}, {0, c, e},                                                                   // MIXED_6, MIXED_7
    {0, c, 0},                                                                              // MIXED_8
    {0, c, e},                                                                              // MIXED_9
    {0, c, 0}, {0, c, 0},                                                                   // MIXED_10, MIXED_11
    {0, c, e},                                                                              // MIXED_12
    {0, c, 0},                                                                              // MIXED_13
    {0, c, f},                                                                              // MIXED_14
    {0, g, 0},                                                                              // MIXED_15
}};

// The skill is a column of kWeights and must be 0, 1 or 2, as the index is not checked. Zero
// weights get entries too, so each table has 39 entries and none for NONE.
StarData::PointTable MakeTable(size_t skill) {
  StarData::PointTable table;
  for (int32_t i = 0; i < GameViewUtil::kStageCount; ++i) table.emplace(static_cast<Stage>(i), kWeights[i][skill]);
  return table;
}

}  // namespace

const StarData::PointTable& StarData::StarSequencePoints() {
  static const PointTable table = MakeTable(0);
  return table;
}

const StarData::PointTable& StarData::StarLoopPoints() {
  static const PointTable table = MakeTable(1);
  return table;
}

const StarData::PointTable& StarData::StarIfPoints() {
  static const PointTable table = MakeTable(2);
  return table;
}

float StarData::PointOf(const PointTable& table, Stage stage) {
  // Uses find because the table is const and operator[] would have to insert. A result of 0 can
  // mean either a stage without weight in this skill or a stage that is not in the table.
  auto it = table.find(stage);
  return it == table.end() ? 0.0f : it->second;
}
