/*
 * Maps the spring's up and down onto one animator bool, doing nothing while no animator is set.
 */
#include "gameplay/JumpCube.h"

namespace Game {

namespace {
constexpr const char* kSpring = "IS_SPRING";
}

void JumpCube::OnEnable() {
  if (anim) anim->SetBool(kSpring, false);
}

void JumpCube::AnimateDown() {
  if (anim) anim->SetBool(kSpring, true);
}

void JumpCube::AnimateUp() {
  if (anim) anim->SetBool(kSpring, false);
}

}  // namespace Game
