#pragma once
#include "engine/scene/Component.h"

// The settings window's content: puts its pages back to the first one each time the window opens.
class SettingContent : public Component {
 public:
  // Back to the settings list at the top.
  virtual void ResetContent();
};
