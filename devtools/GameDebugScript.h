#pragma once
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameViewController;
class Text;

// Drives the game view in a test scene: builds a stage, runs a program and the A and B programs, orbits and pages
// the stage, and shows the run state and step; its operations are bound to the test scene's controls.
class GameDebugScript : public Component {
 public:
  using Stage = GameViewUtil::Stage;
  using Vexbits = std::vector<GameViewUtil::Vexbit>;

  // The engine's time scale while the scene runs.
  float timescale = 1;
  // The driven controller, the stage that ChangeStage pages to and the programs (set in the scene).
  Ref<GameViewController> gameViewController;
  Stage stage = Stage::SEQUENCE_1;
  Vexbits vexbits;
  Vexbits vexbitsButtonA;
  Vexbits vexbitsButtonB;
  // The run state's name and the running step (set in the scene).
  Ref<Text> StateText;
  Ref<Text> SeqenceText;

  // Sets JUMP_2 up, follows the run and sets the time scale and the effect volume.
  void Start() override;

  // The start orbit.
  void RotateStage();
  // Pages to stage.
  void ChangeStage();
  // Runs vexbits.
  void Build();
  // Forwarded to the controller.
  void Reset();
  void PauseStart();
  void PauseEnd();
  // Hands the A or B program to the run.
  void OnClickA();
  void OnClickB();
};
