#pragma once
#include "engine/render/Animator.h"
#include "engine/scene/Component.h"

namespace Game {

// The spring of a jump tile, pressed down while the character stands on it.
class JumpCube : public Component {
 public:
  // The jump tile's animator with the bool "IS_SPRING".
  Animator* anim = nullptr;

  // A tile taken from its pool starts with its spring up.
  void OnEnable() override;
  // Presses the spring down.
  void AnimateDown();
  // Lets the spring back up.
  void AnimateUp();
};

}  // namespace Game
