#pragma once
#include <map>

#include "core/channels/GameViewUtil.h"

// The learning-point tables: each starred stage adds its weights to the sequence, loop and conditional skills,
// and each skill has three medal thresholds. Fixed at first use; handed out read-only.
class StarData {
 public:
  using Stage = GameViewUtil::Stage;
  using PointTable = std::map<Stage, float>;

  StarData() = delete;

  // Sequence weight of each of the 39 stages.
  static const PointTable& StarSequencePoints();
  // Loop weight of each of the 39 stages.
  static const PointTable& StarLoopPoints();
  // Conditional weight of each of the 39 stages.
  static const PointTable& StarIfPoints();

  // The stage's weight in a table; 0 for `NONE` and any number outside the 39 stages.
  static float PointOf(const PointTable& table, Stage stage);

  // Medal thresholds of the sequence skill.
  static constexpr float SequenceBronze = 34;
  static constexpr float SequenceSilver = 67;
  static constexpr float SequenceGold = 99;
  // Medal thresholds of the loop skill.
  static constexpr float LoopBronze = 33;
  static constexpr float LoopSilver = 66;
  static constexpr float LoopGold = 99;
  // Medal thresholds of the conditional skill.
  static constexpr float IfBronze = 35;
  static constexpr float IfSilver = 67;
  static constexpr float IfGold = 99;
};
