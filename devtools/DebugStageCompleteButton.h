#pragma once
#include "engine/scene/Component.h"

// A settings-page button that completes the game screen's current stage at once and opens its complete window.
class DebugStageCompleteButton : public Component {
 public:
  void Start() override;
};
