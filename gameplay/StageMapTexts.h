#pragma once
#include <string_view>

#include "core/channels/GameViewUtil.h"

// The tile maps of the 39 stages, compiled into the program as JSON texts.
class StageMapTexts {
 public:
  StageMapTexts() = delete;

  // The stage's map text; empty for `NONE` and any number outside the 39 stages.
  static std::string_view Get(GameViewUtil::Stage stage);
};
