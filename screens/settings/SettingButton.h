#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class BaseButton;

// The shared settings button of the title and the map: its click opens the settings window.
class SettingButton : public Component {
 public:
  // The button on the same object, taken when the component starts.
  Ref<BaseButton> button;

  void Start() override;
};
