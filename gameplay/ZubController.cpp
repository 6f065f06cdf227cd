/*
 * Runs a compiled program one action at a time: CompleteStep checks for an ended button program,
 * success and failure, then BuildStep takes the next action, and the animation's callback leads
 * back to CompleteStep. Actions come from the main program or from a booked button program, each
 * with its own position. Separate counters for the display skip WALK. Build accepts a program only
 * while the state is WAITING, and Reset brings that state back.
 */
#include "gameplay/ZubController.h"

#include <cmath>

#include "core/audio/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"

namespace Game {

namespace {

using Kind = GameViewUtil::CubeTypeTag;
using State = GameViewUtil::GameState;
using Star = GameViewUtil::ZubzubStarAction;
using Action = GameViewUtil::ZubzubAction;

// Has to equal the animid of ZubAnimateManager, so that pausing and resetting reach these waits
// together with the moves.
constexpr const char* kAnimId = "GameAnim";

constexpr const char* kSoundKeys[] = {"NORMAL_JUMP", "NORMAL_WALK",        "SKATE_DOWN",        "SKATE_JUMP",
                                      "SKATE_MOVE",  "SKATE_STAR",         "SKATE_STAY",        "SKATE_MOVE_START_A",
                                      "SKATE_MOVE_STOP_A", "SCALE_UP",     "SCALE_DOWN",        "GAME_OVER"};

bool IsLook(Action a) {
  return a == Action::LOOK_NORTH || a == Action::LOOK_SOUTH || a == Action::LOOK_EAST || a == Action::LOOK_WEST;
}

// A wait of the game's tween group.
void Wait(float seconds, std::function<void()> then) {
  tw::Sequence().SetId(kAnimId).SetDelay(seconds).OnComplete(std::move(then));
}

}  // namespace

ZubController::ZubController()
    : tag{{"GROUND", Kind::Ground}, {"GOAL", Kind::GoalGround}, {"RIVER", Kind::River},
          {"TREE", Kind::Tree},     {"STONE", Kind::Stone},     {"PIPE1", Kind::PipeH},
          {"PIPE2", Kind::PipeV},   {"JUMP", Kind::Jump},       {"WALL", Kind::Wall}} {}

bool ZubController::IsBlocking(GameViewUtil::CubeTypeTag kind) {
  // Ground, GoalGround and Jump are not listed, so they can be entered if the height allows it.
  return kind == Kind::Tree || kind == Kind::Wall || kind == Kind::River || kind == Kind::Stone ||
         kind == Kind::PipeH || kind == Kind::PipeV;
}

void ZubController::Wake() {
  if (!zubAnimateManager) zubAnimateManager = GetComponent<ZubAnimateManager>();
  if (AudioManager* audio = AudioManager::Instance()) {
    for (const char* key : kSoundKeys) audio->AudioSet(key, key);
  }
}

ZubAnimateManager* ZubController::Anim() { return zubAnimateManager; }

std::function<void()> ZubController::Then(void (ZubController::*step)()) {
  Ref<ZubController> self = MakeRef(this);
  // The step is skipped if the controller is gone by the time an animation ends.
  return [self, step] {
    if (ZubController* c = self.get()) (c->*step)();
  };
}

bool ZubController::GetIsSkate() const { return zubAnimateManager && zubAnimateManager->IsSkate; }

void ZubController::UseShaders(const std::shared_ptr<Material>& hat, const std::shared_ptr<Material>& body) {
  // Only the shader is swapped, and a part is left alone when either of its materials is missing.
  if (HatMat && hat) HatMat->SetShader(hat->shader());
  if (BodyMat && body) BodyMat->SetShader(body->shader());
}

void ZubController::Build(const Vexbits& vexbits) {
  if (Status.Value() != State::WAITING) {
    LogWarning("アクション実行中です。リセットしてください。");
    return;
  }
  // Checked before the state changes, because later steps use Anim() without a null check and rely
  // on its callbacks to go on.
  if (!Anim()) {
    LogError("character \"" + gameObject()->name() + "\" has no animation component; the run cannot start");
    return;
  }
  Status.SetValue(State::PLAYING);
  if (vexbits.empty()) {
    Log("コマンドがセットされてません: 失敗しないモード");
    // In this mode BuildStep does not advance mainSequence, so the main program is not used up and
    // the run does not fail by reaching its end.
    isNotFailMode = true;
  }
  zubzubStarActions.clear();
  // A booking already held runs in this run, so its press stays counted.
  IsButtonAPressed = (isButtonBooking >= 1 && buttonName == "A") || (isButtonBooking >= 2 && buttonNameNext == "A");
  IsButtonBPressed = (isButtonBooking >= 1 && buttonName == "B") || (isButtonBooking >= 2 && buttonNameNext == "B");
  IsJumpGoal = false;
  mainActions = vexbitCompiler.CompileVexbitsMain(vexbits);
  // Stays at -1 during the opening look. The callback sets it to 0 before the first step, since
  // BuildStep uses it as an index.
  mainSequence = -1;
  Ref<ZubController> self = MakeRef(this);
  Anim()->FirstAction([self] {
    if (!self) return;
    self->mainSequence = 0;
    self->CompleteStep();
  });
}

void ZubController::CompleteStep() {
  // The cast keeps the comparison signed. A program not yet begun has -1, which as an unsigned
  // number would be huge and count as finished.
  if (isButtonBooking >= 1 && buttonSequence >= static_cast<int>(currentButtonActions.size())) {
    currentButtonActions = nextButtonActions;
    seq_Button = -1;
    buttonSequence = -1;
    SeqForUI_Button.SetValue(-1);
    ButtonNameForUI.SetValue(std::string());
    // Only the last waiting program's caller hears of its end; the queue is settled before that caller runs,
    // so a booking made from inside the callback lands in the right place.
    std::function<void()> finished = isButtonBooking == 1 ? buttonCallback : nullptr;
    --isButtonBooking;
    buttonCallback = buttonCallbackNext;
    buttonName = buttonNameNext;
    if (finished) finished();
  }
  // Success is tested before the end of the program. If the last of three actions reaches the
  // goal, mainSequence is already 3 and the next test would report a failure.
  if (Status.Value() == State::SUCCESS_1) {
    Log("成功");
    return;
  }
  // Also guards BuildStep, which reads mainActions[mainSequence] without a range check.
  if (mainSequence >= static_cast<int>(mainActions.size())) {
    Log("失敗");
    Status.SetValue(State::FAIL);
    SeqForUI_Button.SetValue(-1);
    SeqForUI_Main.SetValue(-1);
    seq_Button = -1;
    seq_Main = -1;
    Anim()->FailAnimation();
    return;
  }
  BuildStep();
}

void ZubController::AdvanceStep(bool fromButton) {
  if (fromButton) {
    // Counters start at -1, so the first piece shows as 0.
    ++seq_Button;
    SeqForUI_Button.SetValue(seq_Button);
  } else {
    ++seq_Main;
    SeqForUI_Main.SetValue(seq_Main);
  }
}

void ZubController::BuildStep() {
  // Own cell, next cell and the one after it, read anew for each action because the last one may
  // have moved or turned the character.
  for (int i = 0; i < 3; ++i) cubes[i] = GameViewCube::Probe(transform(), i, stepSize, stairHeight);

  // A booked button program takes over only where the main program's next action is not WALK; a
  // pending WALK of the main program runs first.
  const bool fromButton = isButtonBooking >= 1 && mainActions[mainSequence] != Action::WALK;
  Action action;
  if (fromButton) {
    if (buttonSequence == -1) {
      // Set before the test for an empty program: CompleteStep then sees 0 >= 0 and closes it,
      // whereas -1 would lead straight back here without end.
      buttonSequence = 0;
      if (currentButtonActions.empty()) {
        // A program of pieces without actions has nothing to run: it ends here like any finished program.
        CompleteStep();
        return;
      }
      ButtonNameForUI.SetValue(buttonName);
      SeqForUI_Button.SetValue(0);
    }
    if (buttonSequence >= static_cast<int>(currentButtonActions.size())) {
      CompleteStep();
      return;
    }
    action = currentButtonActions[buttonSequence];
    // The position moves on before the action runs, so during the action it already points to the
    // following one. The loop code relies on this.
    ++buttonSequence;
  } else {
    action = mainActions[mainSequence];
    if (!isNotFailMode) ++mainSequence;
  }

  switch (action) {
    case Action::WALK:
      MoveDecision();
      break;
    case Action::LOOK_NORTH:
    case Action::LOOK_SOUTH:
    case Action::LOOK_EAST:
    case Action::LOOK_WEST:
      AdvanceStep(fromButton);
      Anim()->Look(action, Then(&ZubController::CompleteStep));
      break;
    case Action::LOOP_START: {
      AdvanceStep(fromButton);
      const Actions& list = fromButton ? currentButtonActions : mainActions;
      const int next = fromButton ? buttonSequence : mainSequence;
      Ref<ZubController> self = MakeRef(this);
      auto start = [self, fromButton] {
        if (self) self->StartLoop(fromButton);
      };
      // A turn right after the loop start is made before getting on the board. It is not consumed:
      // the loop body runs it again, and Look then returns at once because the facing matches.
      if (next < static_cast<int>(list.size()) && IsLook(list[next])) {
        Anim()->Look(list[next], start);
      } else {
        start();
      }
      break;
    }
    case Action::LOOP_END: {
      Ref<ZubController> self = MakeRef(this);
      Wait(0.25f, [self, fromButton] {
        if (!self) return;
        self->AdvanceStep(fromButton);
        self->LoopEnd();
      });
      break;
    }
    case Action::PRE_FAIL:
      // Only a pause before the next check. As the last main action, it leads CompleteStep to the
      // failure.
      Wait(1.5f, Then(&ZubController::CompleteStep));
      break;
    default:
      LogWarning("character was given an unknown action " + std::to_string(static_cast<int>(action)));
      CompleteStep();
      break;
  }
}

void ZubController::MoveDecision() {
  const GameViewCube& c0 = cubes[0];
  const GameViewCube& c1 = cubes[1];
  // The tile underfoot decides first: from a jump tile the character jumps, whatever the height of
  // the next cell. Otherwise a lower cell means a fall, an equal one a walk, and a higher or
  // blocking one a bump.
  if (c0.tag == Kind::Jump) {
    JumpDecision();
    return;
  }
  if (c1.stairs < c0.stairs && !IsBlocking(c1.tag)) {
    Record(Star::JUMP_DWON);
    if (c1.tag == Kind::GoalGround) {
      GoalByFalling(c0.stairs - c1.stairs);
    } else {
      Anim()->Down(Then(&ZubController::CompleteStep), 1, c0.stairs - c1.stairs);
    }
    return;
  }
  if (!IsBlocking(c1.tag) && c1.stairs == c0.stairs) {
    const Vector3 f = transform()->forward();
    // The larger axis decides, so small rounding errors in the rotation do no harm. Forward
    // (0.001, 0, -1) is recorded as MOVE_DOWN.
    if (std::fabs(f.z) >= std::fabs(f.x)) {
      Record(f.z > 0 ? Star::MOVE_UP : Star::MOVE_DOWN);
    } else {
      Record(f.x > 0 ? Star::MOVE_RIGHT : Star::MOVE_LEFT);
    }
    if (c1.tag == Kind::GoalGround) {
      GoalByWalking();
    } else {
      Anim()->Walk(Then(&ZubController::CompleteStep));
    }
    return;
  }
  Blocked();
}

void ZubController::JumpDecision() {
  const GameViewCube& c0 = cubes[0];
  const GameViewCube& c1 = cubes[1];
  const GameViewCube& c2 = cubes[2];
  int forward = 0;
  const GameViewCube* target = nullptr;
  // The long jump goes first. It passes over a cell that blocks walking, such as a river, as long
  // as that cell is no tree and not higher than the start; the landing cell must be free and no
  // higher either.
  if (c1.tag != Kind::Tree && !IsBlocking(c2.tag) && c1.stairs <= c0.stairs && c2.stairs <= c0.stairs) {
    Record(Star::JUMP_FORWARD);
    forward = 2;
    target = &c2;
  } else if (!IsBlocking(c1.tag) && c1.stairs > c0.stairs) {
    Record(Star::JUMP_UP);
    forward = 1;
    target = &c1;
  } else {
    Blocked();
    return;
  }
  // Positive means down, as LandingOf expects. From level 1 to level 2 this is -1, so the
  // character lands one level higher.
  const int up = c0.stairs - target->stairs;
  if (target->tag != Kind::GoalGround) {
    Anim()->Jump(Then(&ZubController::CompleteStep), forward, up);
  } else {
    GoalByJumping(forward, up);
  }
}

// Moves sequence to the loop's end and returns how far the display counter must follow. In
// LOOP_START, LOOK_EAST, WALK, LOOK_NORTH, WALK, LOOP_END, a block at index 2 leaves sequence at
// 3. It becomes 5 and the result is 1, raising the counter from 1 to 2; LOOP_END itself then makes
// it 3.
int ZubController::LeaveLoop(const Actions& actions, int& sequence) {
  const int size = static_cast<int>(actions.size());
  int end = sequence < 0 ? 0 : sequence;
  while (end < size && actions[end] != Action::LOOP_END) ++end;
  // A loop that is never closed has no end to jump to; the program then simply goes on.
  if (end >= size) return 0;
  int passed = 0;
  for (int i = sequence + 1; i <= end; ++i) {
    if (actions[i] != Action::WALK) ++passed;
  }
  // Stops on LOOP_END rather than behind it, so that action still runs. With the loop flag cleared
  // by Blocked, LoopEnd then takes the character off the board.
  sequence = end;
  return passed;
}

void ZubController::Blocked() {
  if (isButtonBooking == 0 && inLoopState) {
    // A blocked main loop waits five times 0.05 s before it is left on the sixth attempt.
    if (loopWaitingCount < 5) {
      ++loopWaitingCount;
      Wait(0.05f, Then(&ZubController::MoveDecision));
      return;
    }
    seq_Main += LeaveLoop(mainActions, mainSequence);
    inLoopState = false;
    loopWaitingCount = 0;
  } else if (isButtonBooking >= 1 && inLoopStateButton) {
    seq_Button += LeaveLoop(currentButtonActions, buttonSequence);
    inLoopStateButton = false;
  }
  // A blocked move costs a bump, not the run: the program goes on with its next action.
  Anim()->CannotAnimation(Then(&ZubController::CompleteStep));
}

void ZubController::StartLoop(bool fromButton) {
  if (fromButton) {
    inLoopStateButton = true;
    loopStartSequenceButton = buttonSequence;
    loopStartSequenceUIButton = seq_Button;
  } else {
    inLoopState = true;
    // The position is already past LOOP_START, so this is the first action of the body. The saved
    // display counter still stands on the loop piece, and the body's first piece raises it.
    loopStartSequence = mainSequence;
    loopStartSequenceUI = seq_Main;
  }
  Anim()->SetIsRideSkate(true, Then(&ZubController::CompleteStep));
}

void ZubController::LoopEnd() {
  if (isButtonBooking == 0) {
    // The position is already past LOOP_END. A body of two actions starting at 1 ends with
    // position 4, and 4 - 1 = 3 repeats it; an empty body gives 1 and is left, as it would
    // otherwise repeat forever.
    if (inLoopState && mainSequence - loopStartSequence > 1) {
      mainSequence = loopStartSequence;
      seq_Main = loopStartSequenceUI;
      CompleteStep();
    } else {
      inLoopState = false;
      Anim()->SetIsRideSkate(false, Then(&ZubController::CompleteStep));
    }
    return;
  }
  if (inLoopStateButton && buttonSequence - loopStartSequenceButton > 1) {
    buttonSequence = loopStartSequenceButton;
    seq_Button = loopStartSequenceUIButton;
    CompleteStep();
    return;
  }
  inLoopStateButton = false;
  // A booking can arrive during the 0.25 s wait of a main LOOP_END, so the main loop is turned
  // back here too. While it is active, the character stays on the board.
  if (inLoopState) {
    if (mainSequence - loopStartSequence > 1) {
      mainSequence = loopStartSequence;
      seq_Main = loopStartSequenceUI;
    }
    CompleteStep();
  } else {
    Anim()->SetIsRideSkate(false, Then(&ZubController::CompleteStep));
  }
}

void ZubController::GoalByWalking() {
  UseShaders(HatUnlitMat, BodyUnlitMat);
  // Set before the animation, so the CompleteStep at its end stops the run.
  Status.SetValue(State::SUCCESS_1);
  Anim()->GoalAnimation(Then(&ZubController::CompleteStep));
}

void ZubController::GoalByFalling(int upSize) {
  UseShaders(HatUnlitMat, BodyUnlitMat);
  Ref<ZubController> self = MakeRef(this);
  auto land = [self, upSize] {
    if (!self) return;
    self->Status.SetValue(State::SUCCESS_1);
    self->Anim()->DownGoalAnimation(self->Then(&ZubController::CompleteStep), 1, upSize);
  };
  // Getting off the board takes its own wait first, and the success state is set only when the
  // fall begins. A walk onto the goal needs no such step, since GoalAnimation covers the board
  // itself.
  if (GetIsSkate()) {
    Anim()->SetIsRideSkate(false, land);
  } else {
    land();
  }
}

void ZubController::GoalByJumping(int forwardSize, int upSize) {
  UseShaders(HatUnlitMat, BodyUnlitMat);
  Ref<ZubController> self = MakeRef(this);
  auto jump = [self, forwardSize, upSize] {
    if (!self) return;
    // Listeners to the state read the jump flag, so it is set first.
    self->IsJumpGoal = true;
    self->Status.SetValue(State::SUCCESS_1);
    self->Anim()->JumpGoalAnimation(self->Then(&ZubController::CompleteStep), forwardSize, upSize);
  };
  if (GetIsSkate()) {
    Anim()->SetIsRideSkate(false, jump);
  } else {
    jump();
  }
}

void ZubController::ButtonActions(const Vexbits& vexbits, std::function<void()> callback, const std::string& name) {
  // One program can run and one can wait. A third is refused: its callback is dropped and its
  // button does not count as pressed.
  if (isButtonBooking >= 2) {
    Log("ボタンアクションは2つ以上予約できません");
    return;
  }
  if (isButtonBooking == 0) {
    // Marks the program as not begun. Reset leaves 0 here, which would skip the start-up part in
    // BuildStep.
    buttonSequence = -1;
    SeqForUI_Button.SetValue(-1);
    buttonCallback = std::move(callback);
    currentButtonActions = vexbitCompiler.CompileVexbitsButton(vexbits);
    buttonName = name;
  } else {
    buttonCallbackNext = std::move(callback);
    nextButtonActions = vexbitCompiler.CompileVexbitsButton(vexbits);
    buttonNameNext = name;
  }
  ++isButtonBooking;
  Log("ボタンアクションを受け付けました");
  if (name == "A") IsButtonAPressed = true;
  if (name == "B") IsButtonBPressed = true;
}

void ZubController::SetIsPause(bool isPause) {
  // The model's animator and the tweens are separate clocks, so both are stopped and restarted
  // together.
  if (zubAnimateManager) zubAnimateManager->Pause(isPause);
  if (isPause) {
    tw::Pause(kAnimId);
  } else {
    tw::Play(kAnimId);
  }
}

void ZubController::Reset() {
  transform()->SetLocalPosition(StartPos);
  transform()->SetLocalEulerAngles(StartRot);
  UseShaders(HatShadowMat, BodyShadowMat);
  SeqForUI_Button.SetValue(-1);
  SeqForUI_Main.SetValue(-1);
  ButtonNameForUI.SetValue(std::string());
  seq_Button = -1;
  seq_Main = -1;
  buttonSequence = 0;
  mainSequence = 0;
  isButtonBooking = 0;
  isNotFailMode = false;
  inLoopState = false;
  inLoopStateButton = false;
  loopStartSequence = 0;
  loopStartSequenceUI = 0;
  loopStartSequenceButton = 0;
  loopStartSequenceUIButton = 0;
  // Comes after the transform is back at its start, because the manager reads the facing from it.
  // Through the shared id this also kills this class's own waits, so no old step fires into the
  // next run.
  if (zubAnimateManager) zubAnimateManager->Reset();
  loopWaitingCount = 0;
  // From here on Build accepts a program again.
  Status.SetValue(State::WAITING);
  zubzubStarActions.clear();
  IsButtonAPressed = false;
  IsButtonBPressed = false;
}

}  // namespace Game
