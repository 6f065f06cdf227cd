/*
 * Keeps a figure facing the character frame by frame and swaps its crying model for the happy one
 * at the goal. OnEnable fills the reference that Update depends on. goalAnimation ends in
 * happyFace and SetGoalFlag, at once or after a wait.
 */
#include "gameplay/KidLookZubzub.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/transform/TransformTweens.h"
#include "gameplay/ZubController.h"

namespace Game {

namespace {

// Closer than this on both axes, the character stands on the figure's tile.
constexpr float kSameCell = 0.25f;

}  // namespace

void KidLookZubzub::OnEnable() {
  GameObject* character = GameObject::Find("_GameView/zub");
  zub = MakeRef(character ? character->GetComponent<ZubController>() : nullptr);
  if (!zub) LogWarning("goal figure \"" + gameObject()->name() + "\" finds no character to watch");
  if (KidHappyModel) KidHappyModel->transform()->SetLocalPosition(Vector3::zero());
  happyFace(false);
}

void KidLookZubzub::Update() {
  if (!zub) return;
  const Vector3 me = transform()->position();
  const Vector3 him = zub->transform()->position();
  // Offsets of 0.2 and 0.2 stop the turning, 0.3 and 0 do not. So close by, the direction to look
  // in would be nearly undefined.
  if (std::fabs(him.x - me.x) < kSameCell && std::fabs(him.z - me.z) < kSameCell) return;
  transform()->LookAt(Vector3(him.x, me.y, him.z));
  // The figure's models face backwards in their own space.
  Vector3 angles = transform()->eulerAngles();
  angles.y += 180;
  transform()->SetEulerAngles(angles);
}

void KidLookZubzub::happyFace(bool isHappy) {
  if (KidHappyModel) KidHappyModel->SetActive(isHappy);
  if (KidCryModel) KidCryModel->SetActive(!isHappy);
}

void KidLookZubzub::SetGoalFlag() {
  if (auto* animator = GetComponent<Animator>()) animator->SetBool("IS_GOAL_M", true);
}

void KidLookZubzub::goalAnimation(bool isSkate, bool isJumpGoal) {
  // The callbacks run later, when the figure may be gone, so they test this reference first.
  Ref<KidLookZubzub> self = MakeRef(this);
  Tween faceMove;
  if (KidCryModel) faceMove = tw::LocalMove(KidCryModel->transform(), Vector3::zero(), 1.5f);
  auto cheer = [self] {
    if (!self) return;
    self->happyFace(true);
    self->SetGoalFlag();
  };
  // Skating wins if both flags are set: 2 s, otherwise 0.5 s for a jump. A plain arrival cheers
  // when the 1.5 s slide ends.
  if (isSkate || isJumpGoal) {
    tw::Sequence().SetId(animid).SetDelay(isSkate ? 2.0f : 0.5f).OnComplete(cheer);
    return;
  }
  SetGoalFlag();
  if (faceMove.IsActive()) {
    faceMove.OnComplete([self] {
      if (self) self->happyFace(true);
    });
  } else {
    happyFace(true);
  }
}

}  // namespace Game
