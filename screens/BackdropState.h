#pragma once
#include "core/flow/BaseState.h"
#include "engine/scene/Ref.h"

class GameObject;

// A screen shown over its own two backdrops, which its content operations switch on and off.
class BackdropState : public BaseState {
 public:
  // The backdrops shown with the screen (set in the scene).
  Ref<GameObject> background;
  Ref<GameObject> stageBg;

  // Activates the backdrops that are set.
  void ShowContent() override;
  // The base (hides the game view), then deactivates the backdrops.
  void HideContent() override;
};
