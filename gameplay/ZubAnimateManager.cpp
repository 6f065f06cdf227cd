/*
 * Turns each move of the character into a tween sequence on its transform, with animator triggers,
 * delayed sounds and smoke started beside it. The caller's callback is the end of that sequence,
 * so the next step begins only when the move is over. Spring tiles and landing points are worked
 * out from the current position before the tween starts. Tweens and waits carry the same id, which
 * lets a pause or a reset reach them as a group. The model is a child that can be replaced or
 * absent, so its height and animator are handled apart from the character's own transform.
 */
#include "gameplay/ZubAnimateManager.h"

#include <cmath>
#include <vector>

#include "core/audio/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/transform/TransformTweens.h"
#include "gameplay/GameViewCube.h"
#include "gameplay/JumpCube.h"

namespace Game {

namespace {

using Action = GameViewUtil::ZubzubAction;

// Plays an in-game effect after ms milliseconds.
void PlaySound(const char* key, int ms) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(key, ms, false, false);
}

void StopSounds() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopAll();
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// Yaw in degrees of a facing.
float YawOf(Action dir) {
  switch (dir) {
    case Action::LOOK_EAST: return 90;
    case Action::LOOK_SOUTH: return 180;
    case Action::LOOK_WEST: return 270;
    default: return 0;
  }
}

// The facing nearest to a forward direction.
Action DirectionOf(Vector3 forward) {
  // Yaw is measured from +Z towards +X, which makes north 0 and east 90; the factor turns radians
  // into degrees.
  const float yaw = std::atan2(forward.x, forward.z) * 57.29578f;
  int quarter = static_cast<int>(std::lround(yaw / 90.0f)) % 4;
  // The remainder keeps its sign in C++. Facing west, forward is (-1, 0, 0), the yaw is -90 and
  // the quarter -1; adding 4 gives 3, the index of LOOK_WEST.
  if (quarter < 0) quarter += 4;
  static constexpr Action kByQuarter[] = {Action::LOOK_NORTH, Action::LOOK_EAST, Action::LOOK_SOUTH,
                                          Action::LOOK_WEST};
  return kByQuarter[quarter];
}

bool IsLook(Action a) {
  return a == Action::LOOK_NORTH || a == Action::LOOK_SOUTH || a == Action::LOOK_EAST || a == Action::LOOK_WEST;
}

}  // namespace

void ZubAnimateManager::OnEnable() { Idle(); }

void ZubAnimateManager::Start() {
  if (zubModel) zubAnimator = zubModel->GetComponent<Animator>();
}

void ZubAnimateManager::SetTrigger(const char* name) {
  if (zubAnimator) zubAnimator->SetTrigger(name);
}

void ZubAnimateManager::SetBool(const char* name, bool value) {
  if (zubAnimator) zubAnimator->SetBool(name, value);
}

void ZubAnimateManager::delayfunc(float delay, Callback function) {
  // An empty sequence that only waits. Its id puts it in the same group as the moves, so Reset
  // kills pending waits as well.
  tw::Sequence().SetId(animid).SetDelay(delay).OnComplete(std::move(function));
}

Vector3 ZubAnimateManager::LandingOf(int forwardSize, int upSize) const {
  // A positive upSize lowers the target. With a stepSize of 2 and a stairHeight of 1, forwardSize
  // 2 and upSize 1 give a point 4 ahead and 1 below; upSize -1 gives 1 above.
  return transform()->position() + transform()->forward() * (stepSize * static_cast<float>(forwardSize)) -
         transform()->up() * (stairHeight * static_cast<float>(upSize));
}

void ZubAnimateManager::SetSpringDown(bool isDown) {
  if (!zubModel) return;
  Transform* model = zubModel->transform();
  if (isDown) {
    // Sinking is a tween to a fixed height, while levelling is immediate. Both set an absolute
    // height, so they also clear the crouch that a jump leaves on the model.
    tw::LocalMoveY(model, -0.2f, 0.25f).SetEase(Ease::Linear).SetId(animid);
  } else {
    Vector3 p = model->localPosition();
    model->SetLocalPosition(Vector3(p.x, 0, p.z));
  }
}

bool ZubAnimateManager::DownJumpbox(float delay, int forwordNum) {
  GameObject* tile = nullptr;
  // The probe starts from where the character stands now, so this has to run before the move's
  // tween begins.
  GameViewCube cube = GameViewCube::Probe(transform(), forwordNum, stepSize, stairHeight, &tile);
  if (cube.tag != GameViewUtil::CubeTypeTag::Jump) return false;
  // A jump tile without a JumpCube still counts as a spring for the result; only the tile's own
  // animation is left out.
  Ref<JumpCube> spring = tile ? MakeRef(tile->GetComponent<JumpCube>()) : Ref<JumpCube>();
  delayfunc(delay, [spring] {
    if (spring) spring->AnimateDown();
  });
  return true;
}

// Works like DownJumpbox with a fixed delay. Callers pass 0 to release the tile under the
// character.
bool ZubAnimateManager::UpJumpbox(int forwordNum) {
  GameObject* tile = nullptr;
  GameViewCube cube = GameViewCube::Probe(transform(), forwordNum, stepSize, stairHeight, &tile);
  if (cube.tag != GameViewUtil::CubeTypeTag::Jump) return false;
  Ref<JumpCube> spring = tile ? MakeRef(tile->GetComponent<JumpCube>()) : Ref<JumpCube>();
  delayfunc(0.25f, [spring] {
    if (spring) spring->AnimateUp();
  });
  return true;
}

void ZubAnimateManager::FirstAction(Callback callback) {
  SetTrigger("TO_START");
  Transform* t = transform();
  const Vector3 p = t->position();
  // The yaw is saved before the look towards z = -10, because the third tween turns the character
  // back to it. The whole opening takes 0.15 + 2.25 + 0.35 + 0.5 = 3.25 s.
  const float yaw = t->localEulerAngles().y;
  tw::Sequence()
      .SetId(animid)
      .Append(tw::LookAt(t, Vector3(p.x, p.y, -10), 0.15f))
      .AppendInterval(2.25f)
      .Append(tw::LocalRotate(t, Vector3(0, yaw, 0), 0.35f))
      .AppendInterval(0.5f)
      .OnComplete(std::move(callback));
}

void ZubAnimateManager::Walk(Callback callback) {
  if (!IsSkate) SetTrigger("TO_WALK");
  // The spring starts down after 0.5 s, before the step ends at the default 0.8 s on foot or 0.65
  // s on the board.
  const bool landing = DownJumpbox(0.5f, 1);
  // Levels a model that still sits lowered on the spring being left.
  SetSpringDown(false);
  // Old sounds are stopped before the new ones are requested; the other way round, the stop would
  // hit the new ones too.
  StopSounds();
  if (IsSkate) {
    PlaySound("SKATE_MOVE", 0);
  } else {
    PlaySound("NORMAL_WALK", 0);
    PlaySound("NORMAL_WALK", 400);
  }
  Transform* t = transform();
  const Vector3 back = -t->forward();
  Ref<ZubzubSmokeController> smoke = MakeRef(smokeSpawn);
  Ref<ZubAnimateManager> self = MakeRef(this);
  tw::Sequence()
      .SetId(animid)
      .Append(tw::Move(t, t->position() + t->forward() * stepSize, IsSkate ? skateSpeed : walkSpeed)
                  .SetEase(Ease::Linear)
                  .OnUpdate([smoke, back] {
                    if (smoke) smoke->CreateWalkSmokes(0.4f, back);
                  }))
      .AppendCallback([self, landing] {
        if (self) self->SetSpringDown(landing);
      })
      .AppendInterval(0.2f)
      .OnComplete(std::move(callback));
}

void ZubAnimateManager::Look(GameViewUtil::ZubzubAction dir, Callback callback) {
  // Anything but the four facings turns nothing, yet still calls back, so the chain of steps does
  // not stall.
  if (!IsLook(dir)) {
    LogWarning("ここは本来呼び出されないハズ");
    if (callback) callback();
    return;
  }
  // The callback runs inside this call, so the caller's next step may already have started when
  // Look returns.
  if (dir == currentDirection) {
    if (callback) callback();
    return;
  }
  StopSounds();
  if (IsSkate) {
    PlaySound("SKATE_MOVE_STOP_A", 450);
    // A quarter turn clockwise reads as a right turn; the half turn goes right as well.
    const int quarters = ((static_cast<int>(YawOf(dir) - YawOf(currentDirection)) / 90) % 4 + 4) % 4;
    // From north to west the difference is 270, giving 3 and a left turn. From west to north it is
    // -270, giving -3, then 1 after the wrap, and a right turn.
    SetTrigger(quarters == 3 ? "TO_TURN_L" : "TO_TURN_R");
  } else {
    PlaySound("NORMAL_WALK", 200);
  }
  Ref<ZubAnimateManager> self = MakeRef(this);
  tw::Sequence()
      .SetId(animid)
      .AppendInterval(0.45f)
      .Append(tw::Rotate(transform(), Vector3(0, YawOf(dir), 0), turnSpeed))
      .AppendInterval(0.2f)
      .OnComplete([self, dir, callback = std::move(callback)] {
        // The facing is stored before the callback, since the next step may call Look again and
        // compare against it.
        if (self) self->currentDirection = dir;
        if (callback) callback();
      });
}

void ZubAnimateManager::TakeOff() {
  SetTrigger("TO_JUMP_H");
  StopSounds();
  if (IsSkate) {
    PlaySound("SKATE_JUMP", 800);
    if (smokeSpawn) smokeSpawn->CreateJumpSmokes(0.65f);
  } else {
    PlaySound("NORMAL_JUMP", 500);
    if (smokeSpawn) smokeSpawn->CreateJumpSmokes(0.78f);
  }
}

void ZubAnimateManager::Jump(Callback callback, int forwardSize, int upSize) {
  // The landing spring starts down at 1.2 s. The character lands at 0.3 + 0.45 + 0.5 = 1.25 s on
  // the board and at 1.38 s on foot, so the tile is already moving.
  const bool landing = DownJumpbox(1.2f, forwardSize);
  UpJumpbox(0);
  TakeOff();
  const Vector3 target = LandingOf(forwardSize, upSize);
  Ref<ZubAnimateManager> self = MakeRef(this);
  auto seq = tw::Sequence().SetId(animid).AppendInterval(0.3f);
  const float crouch = IsSkate ? 0.45f : 0.58f;
  if (zubModel) {
    // The crouch is relative: from level it ends at -0.5, from a pressed spring at -0.2 it ends at
    // -0.7. SetSpringDown corrects the height on landing.
    seq.Append(tw::LocalMoveY(zubModel->transform(), -0.5f, crouch).SetRelative());
  } else {
    // Without a model the crouch becomes a plain wait, which keeps the flight in time with sound
    // and smoke.
    seq.AppendInterval(crouch);
  }
  seq.Append(tw::Jump(transform(), target, 2.5f, 1, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([self, landing] {
        if (self) self->SetSpringDown(landing);
      })
      .AppendInterval(0.5f)
      .OnComplete(std::move(callback));
}

void ZubAnimateManager::Down(Callback callback, int forwardSize, int upSize) {
  const bool landing = DownJumpbox(1.2f, 1);
  TakeOff();
  const Vector3 target = LandingOf(forwardSize, upSize);
  // Read once here, so the landing callback uses the state the fall began with.
  const bool skating = IsSkate;
  Ref<ZubAnimateManager> self = MakeRef(this);
  tw::Sequence()
      .SetId(animid)
      .AppendInterval(0.3f + (skating ? 0.45f : 0.58f))
      .Append(tw::Jump(transform(), target, 1.5f, 1, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([self, landing, skating] {
        // On the board the model keeps its height after a fall.
        if (self && !skating) self->SetSpringDown(landing);
      })
      .AppendInterval(0.5f)
      .OnComplete(std::move(callback));
}

void ZubAnimateManager::ShowGoalParticlesLater() {
  // The wait belongs to the tween group, so a Reset within the 1.5 s keeps the effect from showing
  // up later.
  Ref<GameObject> particles = MakeRef(goalParticles);
  delayfunc(1.5f, [particles] {
    if (particles) particles->SetActive(true);
  });
}

void ZubAnimateManager::GoalAnimation(Callback callback) {
  Log(std::string("isSkate :: ") + TrueFalse(IsSkate));
  SetBool("IS_GOAL_WALK_M", true);
  float delay = 0;
  if (IsSkate) {
    if (smokeSpawn) smokeSpawn->CreateJumpSmokes(1.5f);
    StopSounds();
    PlaySound("SKATE_DOWN", 500);
    PlaySound("NORMAL_WALK", 1000);
    PlaySound("NORMAL_WALK", 1400);
    // On the board the walk starts 2 s late, leaving time to get off. IsSkate itself stays
    // unchanged here, and the walk uses walkSpeed in both cases.
    delay = 2;
  } else {
    StopSounds();
    PlaySound("NORMAL_WALK", 0);
    PlaySound("NORMAL_WALK", 400);
  }
  Transform* t = transform();
  const Vector3 back = -t->forward();
  const Vector3 target = t->position() + t->forward() * stepSize;
  Ref<ZubzubSmokeController> smoke = MakeRef(smokeSpawn);
  Ref<ZubAnimateManager> self = MakeRef(this);
  tw::Sequence()
      .SetId(animid)
      .AppendInterval(delay)
      .Append(tw::Move(t, target, walkSpeed).SetEase(Ease::Linear).OnUpdate([smoke, back] {
        if (smoke) smoke->CreateWalkSmokes(0.4f, back);
      }))
      .OnComplete([self, callback = std::move(callback)] {
        // The caller hears of the end first; the goal effect follows 1.5 s after that.
        if (callback) callback();
        if (self) self->ShowGoalParticlesLater();
      });
}

void ZubAnimateManager::JumpGoalAnimation(Callback callback, int forwardSize, int upSize) {
  Log(std::string("JumpGoalAnimation isSkate :: ") + TrueFalse(IsSkate));
  const bool landing = UpJumpbox(0);
  SetBool("IS_GOAL_JUMP_H_M", true);
  StopSounds();
  PlaySound("NORMAL_JUMP", 500);
  if (smokeSpawn) smokeSpawn->CreateJumpSmokes(0.78f);
  const Vector3 target = LandingOf(forwardSize, upSize);
  Ref<ZubAnimateManager> self = MakeRef(this);
  // Take-off comes after 0.15 + 0.63 = 0.78 s, with or without a model.
  auto seq = tw::Sequence().SetId(animid).AppendInterval(0.15f);
  if (zubModel) {
    seq.Append(tw::LocalMoveY(zubModel->transform(), -0.65f, 0.63f).SetRelative());
  } else {
    seq.AppendInterval(0.63f);
  }
  seq.Append(tw::Jump(transform(), target, 2.5f, 1, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([self, landing] {
        if (self) self->SetSpringDown(landing);
      })
      .AppendInterval(0.5f)
      .OnComplete([self, callback = std::move(callback)] {
        if (callback) callback();
        if (self) self->ShowGoalParticlesLater();
      });
}

void ZubAnimateManager::DownGoalAnimation(Callback callback, int forwardSize, int upSize) {
  Log(std::string("isSkate :: ") + TrueFalse(IsSkate));
  UpJumpbox(0);
  SetBool("IS_GOAL_JUMP_H_M", true);
  StopSounds();
  PlaySound("NORMAL_JUMP", 500);
  if (smokeSpawn) smokeSpawn->CreateJumpSmokes(0.78f);
  const Vector3 target = LandingOf(forwardSize, upSize);
  Ref<ZubAnimateManager> self = MakeRef(this);
  tw::Sequence()
      .SetId(animid)
      .AppendInterval(0.15f + 0.63f)
      .Append(tw::Jump(transform(), target, 1.5f, 1, 0.2f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .OnComplete([self, callback = std::move(callback)] {
        if (callback) callback();
        if (self) self->ShowGoalParticlesLater();
      });
}

void ZubAnimateManager::SetIsRideSkate(bool isSkate, Callback callback) {
  // The flag changes at once, while the callback comes 1.75 s later. Code that reads IsSkate in
  // between already sees the new state.
  IsSkate = isSkate;
  SetBool("IS_SKATE", isSkate);
  if (isSkate) {
    StopSounds();
    PlaySound("NORMAL_JUMP", 100);
  } else {
    if (smokeSpawn) smokeSpawn->CreateJumpSmokes(0.75f);
    StopSounds();
    PlaySound("SKATE_DOWN", 0);
  }
  delayfunc(1.75f, std::move(callback));
}

void ZubAnimateManager::CannotAnimation(Callback callback) {
  if (sweatParticles.build) {
    if (GameObject* sweat = Instantiate(sweatParticles, transform()))
      sweat->transform()->SetLocalPosition(Vector3(0, 2, -0.5f));
  }
  // The bump takes 0.25 s out and back. With the hold it lasts 0.45 s on the board and 1.05 s on
  // foot, where the second footstep falls into the hold.
  float hold = 0.2f;
  if (!IsSkate) {
    SetTrigger("TO_WALK");
    StopSounds();
    PlaySound("NORMAL_WALK", 0);
    PlaySound("NORMAL_WALK", 400);
    hold = 0.8f;
  }
  Transform* t = transform();
  const Vector3 from = t->position();
  Log("行動不可アニメーション");
  tw::Sequence()
      .SetId(animid)
      .Append(tw::Move(t, from + t->forward() * 0.15f, 0.15f).SetEase(Ease::Linear))
      .Append(tw::Move(t, from, 0.1f).SetEase(Ease::Linear))
      .AppendInterval(hold)
      .OnComplete(std::move(callback));
}

void ZubAnimateManager::FailAnimation() {
  SetBool("IS_FAIL", true);
  StopSounds();
  PlaySound("GAME_OVER", 100);
}

void ZubAnimateManager::Pause(bool isPause) {
  // Stops the model's animation only; the tweens are paused separately through their id.
  if (zubAnimator) zubAnimator->SetSpeed(isPause ? 0.0f : 1.0f);
}

void ZubAnimateManager::Reset() {
  // Moves are killed first so that none goes on shifting the character or the model after the
  // reset.
  tw::Kill(animid);
  if (zubModel) {
    zubModel->transform()->SetLocalPosition(Vector3::zero());
    zubModel->transform()->SetLocalEulerAngles(Vector3::zero());
  }
  IsSkate = false;
  // The new model brings a new animator, so the failure and goal flags set on the old one are
  // gone. Idle reads the facing, so the character must already be turned to its start rotation.
  Idle();
}

void ZubAnimateManager::Idle() {
  Transform* t = transform();
  // Old models are gathered first and destroyed afterwards, so the loop by index does not run over
  // a changing list of children.
  std::vector<GameObject*> old;
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (child->name() == "model") old.push_back(child);
  }
  for (GameObject* child : old) Destroy(child);
  // Cleared before the template is tried: if no copy is made, nothing keeps pointing at the
  // destroyed model, and the null checks elsewhere take over.
  zubModel = nullptr;
  zubAnimator = nullptr;
  if (modelTemplate.build) {
    if (GameObject* model = Instantiate(modelTemplate, t)) {
      // The name is how the next Idle finds this copy to remove it.
      model->SetName("model");
      model->transform()->SetLocalPosition(Vector3::zero());
      model->transform()->SetLocalRotation(Quaternion::identity());
      zubModel = MakeRef(model);
      zubAnimator = model->GetComponent<Animator>();
    }
  }
  // Look skips a turn when this value matches, so it has to follow the real rotation.
  currentDirection = DirectionOf(t->forward());
  if (goalParticles) goalParticles->SetActive(false);
}

}  // namespace Game
