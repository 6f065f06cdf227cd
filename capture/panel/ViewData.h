#pragma once
#include <string>

#include "core/channels/GameViewUtil.h"

// The command columns' fixed tables.
struct ViewData {
  // The pseudo-code line of a piece code; every code has one.
  static std::string CodeScriptMap(GameViewUtil::Vexbit code);
};
