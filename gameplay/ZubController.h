#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "capture/program/VexbitCompiler.h"
#include "core/channels/GameViewUtil.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "gameplay/GameViewCube.h"
#include "gameplay/ZubAnimateManager.h"

namespace Game {

// Carries a compiled program out on the tile stage, one action at a time: probes the cells ahead, turns each walk
// into a walk, fall, jump, stop or goal, lets the A and B programs cut in between pieces, repeats loops until the
// character is blocked, and records the moves for the bonus-star rules.
class ZubController : public Component {
 public:
  using Action = GameViewUtil::ZubzubAction;
  using Actions = std::vector<Action>;
  using Vexbits = std::vector<GameViewUtil::Vexbit>;

  // Run state; starts WAITING.
  ReactiveProperty<GameViewUtil::GameState> Status{GameViewUtil::GameState::WAITING};
  // Index of the main-program piece being run; -1 for none.
  ReactiveProperty<int> SeqForUI_Main{-1};
  // Index of the button-program piece being run; -1 for none.
  ReactiveProperty<int> SeqForUI_Button{-1};
  // Name ("A" or "B") of the button program being run, published as it starts; empty when none runs.
  ReactiveProperty<std::string> ButtonNameForUI{std::string()};
  // Local position and Euler angles applied at reset.
  Vector3 StartPos{};
  Vector3 StartRot{};
  // Moves made in this run, in order.
  std::vector<GameViewUtil::ZubzubStarAction> zubzubStarActions;
  // An A / a B program was booked in this run.
  bool IsButtonAPressed = false;
  bool IsButtonBPressed = false;
  // The goal was reached by a jump.
  bool IsJumpGoal = false;
  // The hat and body materials and the two looks each takes.
  std::shared_ptr<Material> HatMat, HatShadowMat, HatUnlitMat, BodyMat, BodyShadowMat, BodyUnlitMat;
  // The animation component.
  ZubAnimateManager* zubAnimateManager = nullptr;
  // The controller's own compiler.
  VexbitCompiler vexbitCompiler;
  // Index of the next action in the main list and in the running button list.
  int mainSequence = 0;
  int buttonSequence = 0;
  // Compiled main program; running (or first waiting) button program; second waiting button program.
  Actions mainActions, currentButtonActions, nextButtonActions;
  // Completion callbacks of the two button programs.
  std::function<void()> buttonCallback, buttonCallbackNext;
  // Names of the two button programs.
  std::string buttonName, buttonNameNext;
  // Counters behind the two published indices.
  int seq_Main = -1;
  int seq_Button = -1;
  // Booked button programs: 0, 1 or 2.
  int isButtonBooking = 0;
  // The main program's active loop: first body action, published index of its start piece, blocked re-checks made.
  bool inLoopState = false;
  int loopStartSequence = 0;
  int loopStartSequenceUI = 0;
  int loopWaitingCount = 0;
  // The same for the button program.
  bool inLoopStateButton = false;
  int loopStartSequenceButton = 0;
  int loopStartSequenceUIButton = 0;
  // The main program is empty: the run never fails.
  bool isNotFailMode = false;
  // Probe results: under the character, one cell ahead, two cells ahead.
  std::array<GameViewCube, 3> cubes{};
  // Distance between neighbouring cell centres.
  float stepSize = 2;
  // Height unit; the probe ray is ten of them long.
  float stairHeight = 1;
  // Tag words of the move rules.
  std::map<std::string, GameViewUtil::CubeTypeTag> tag;

  ZubController();

  // Registers the character's sound effects.
  void Wake() override;

  // Starts a run of the main program on a reset controller.
  void Build(const Vexbits& vexbits);
  // Puts the character and every run state back to the start.
  void Reset();
  // Books a button program ("A" or "B") to run at the next piece boundary; at most two wait.
  void ButtonActions(const Vexbits& vexbits, std::function<void()> callback, const std::string& name);
  // Pauses or resumes the run.
  void SetIsPause(bool isPause);
  // Whether the character rides the skateboard.
  bool GetIsSkate() const;
  // The main program has got past its first action.
  bool CheckMainSequence() const { return mainSequence > 0; }

  // True for the kinds that cannot be walked onto.
  static bool IsBlocking(GameViewUtil::CubeTypeTag kind);

 private:
  void CompleteStep();
  void BuildStep();
  void AdvanceStep(bool fromButton);
  void MoveDecision();
  void JumpDecision();
  void Blocked();
  void StartLoop(bool fromButton);
  void LoopEnd();
  void GoalByWalking();
  void GoalByFalling(int upSize);
  void GoalByJumping(int forwardSize, int upSize);
  void UseShaders(const std::shared_ptr<Material>& hat, const std::shared_ptr<Material>& body);
  // Moves a program's index onto its loop's end; returns how many pieces were passed on the way.
  static int LeaveLoop(const Actions& actions, int& sequence);
  // A callback that continues only while this controller lives.
  std::function<void()> Then(void (ZubController::*step)());
  void Record(GameViewUtil::ZubzubStarAction move) { zubzubStarActions.push_back(move); }
  ZubAnimateManager* Anim();
};

}  // namespace Game
