#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "core/flow/StateModel.h"

// The fixed tables of tutorials and practices, the expected programs of each stage, and which tutorials were
// finished since play last began on the preview.
class TutorialModel {
 public:
  using Stage = GameViewUtil::Stage;
  using Vexbit = GameViewUtil::Vexbit;
  // A program: piece codes left to right.
  using Codes = std::vector<Vexbit>;
  using CodesMap = std::map<Stage, Codes>;

  // The one tutorial-table object, built with all tables on the first call.
  static TutorialModel& Instance();

  // True when the stage has a guided tutorial (the preview offers the help toggle).
  bool IsTutorialModal(Stage stage) const;
  // True when the tutorial script, not the game screen, finishes the shot on this stage.
  bool IsTutorialCameraParse(Stage stage) const;
  // True when the stage is a practice.
  bool IsPracticeStage(Stage stage) const;
  // True when the extra shot is withheld during the stage's tutorial.
  bool DisabledPlusShot(Stage stage) const;
  // The expected program of a stage for a column; empty when the stage has none.
  Codes GetValideCodes(Stage stage, StateModel::TabState tab) const;
  // The first, shorter shot of the SEQUENCE_4 tutorial.
  Codes GetSequence4TutorialValideCodes() const;
  // The first shot of the LOOP_7 tutorial.
  Codes GetLoop7TutorialValideCodes() const;
  // The first two loops of the JUMP_2 tutorial.
  Codes GetJump2TutorialValideCodes() const;
  // The expected program while a marbo-6 count is running; always empty.
  Codes GetMarbo6TutorialValideCodes(int32_t count) const;

  // Marks the stage's tutorial finished and turns its saved guide flag off (which saves).
  void End(Stage stage);
  // True when the stage's tutorial was marked finished since the last Reset.
  bool IsEnd(Stage stage) const;
  // Forgets every finished mark; called each time play is pressed on the stage preview.
  void Reset();

  // The guided-tutorial stages.
  const std::vector<Stage>& tutorialModalStageList() const { return tutorialModalStageList_; }
  // The stages whose tutorial finishes the shot itself.
  const std::vector<Stage>& tutorialCameraStageList() const { return tutorialCameraStageList_; }
  // The practice stages.
  const std::vector<Stage>& tutorialPracticeStageList() const { return tutorialPracticeStageList_; }
  // The stages whose tutorial withholds the extra shot.
  const std::vector<Stage>& tutorialDisablePlusShotStageList() const { return tutorialDisablePlusShotStageList_; }
  // Expected programs of column A.
  const CodesMap& validACodesMap() const { return validACodesMap_; }
  // Expected programs of column B.
  const CodesMap& validBCodesMap() const { return validBCodesMap_; }
  // Expected main programs.
  const CodesMap& validCodesMap() const { return validCodesMap_; }

  // Set to 0 by the game screen whenever a stage is set up; at 1 or 2 the main program expected is empty.
  int32_t currentMarbo6Count = 0;

 private:
  TutorialModel();

  std::vector<Stage> tutorialModalStageList_;
  std::vector<Stage> tutorialCameraStageList_;
  std::vector<Stage> tutorialPracticeStageList_;
  std::vector<Stage> tutorialDisablePlusShotStageList_;
  std::map<Stage, bool> cleardStageMap_;
  CodesMap validACodesMap_;
  CodesMap validBCodesMap_;
  CodesMap validCodesMap_;
};
