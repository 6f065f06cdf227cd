#pragma once
#include "engine/scene/Component.h"

// A settings-page button that undoes the game screen's current stage and every stage after it.
class DebugStageUncompleteButton : public Component {
 public:
  void Start() override;
};
