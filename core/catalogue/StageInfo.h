#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "engine/math/Color.h"

// Answers about the 39 stages that follow from their place in the game: course, number, order, labels, colours
// and the whole-game completion tests. Course and number come from the stage value names ("LOOP_3"); a number
// outside the enum counts as an unknown stage, which behaves as `NONE`.
class StageInfo {
 public:
  using Stage = GameViewUtil::Stage;
  using SnackType = GameViewUtil::SnackType;

  StageInfo() = delete;

  // The stage's course; anything that is not a MIXED, IF, LOOP or JUMP stage, `NONE` included, is `SEQUENCE`.
  static SnackType GetStageSnackType(Stage stage);
  // True when the stage belongs to the course.
  static bool IsSnackType(Stage stage, SnackType type);
  // Zero-based number within the course ("LOOP_3" gives 2); -1 for `NONE` and unknown stages.
  static int32_t GetStageNum(Stage stage);
  // The course as the one-character text of the map's icon pictures: "1" to "4", "0" for mixed stages.
  static std::string GetStageCategoryString(Stage stage);
  // The course's stage with this zero-based number; `NONE` when there is none (ask HasStage first).
  static Stage GetStage(SnackType type, int32_t stageIndex);
  // True when the course has a stage with this zero-based number.
  static bool HasStage(SnackType type, int32_t stageIndex);
  // Every stage value in number order, `NONE` included.
  static const std::vector<Stage>& GetStageList();
  // The course's stages in number order; `NONE` gives just `NONE`.
  static const std::vector<Stage>& GetStageList(SnackType type);
  // Every course value in number order, `NONE` included.
  static const std::vector<SnackType>& GetSnackTypeList();
  // True for the last stage of the SEQUENCE, LOOP, IF and JUMP courses.
  static bool isSnackLastStage(Stage stage);
  // True for the ends of the three mixed bands, MIXED_5, MIXED_10 and MIXED_15, which lead to the ending.
  static bool isLastStage(Stage stage);
  // The next stage in play order; `NONE` after MIXED_15 and for `NONE` or an unknown stage.
  static Stage GetNextStageFromAll(Stage stage);
  // True when GetNextStageFromAll finds a stage.
  static bool HasNextStageFromAll(Stage stage);
  // The next stage of the same course; a course end leads to MIXED_1 once all four course ends are complete.
  static Stage GetNextStage(Stage stage);
  // The stage `diff` numbers away when it is opened, else `NONE`; for the preview pager.
  static Stage GetPlayableStageByDiff(Stage stage, int32_t diff);
  // True when the last stages of the SEQUENCE, LOOP, IF and JUMP courses are all complete.
  static bool allLastSnackComplete();
  // True when the list is not empty and its last stage is complete.
  static bool IsLastComplete(const std::vector<Stage>& list);
  // True when all 39 stages are complete.
  static bool IsAllMixComplete();
  // True when all 39 stages have their bonus star.
  static bool IsMasterMission();
  // The analytics label: the value name, or "EASY_n", "NORMAL_n", "HARD_n" for the mixed bands; "" when unknown.
  static std::string GetGAStageLabel(Stage stage);
  // The colour of a stage icon: locked, not complete, or the course's colour.
  static Color GetStageColor(Stage stage, bool complete, bool isLock);
};
