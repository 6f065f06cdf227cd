#pragma once
#include "engine/scene/Component.h"

// Writes the game's version on its text when it wakes ("ver. 1.0.1").
class VersionText : public Component {
 public:
  void Wake() override;
};
