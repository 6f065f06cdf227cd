#pragma once
#include <string>

#include "core/channels/GameViewUtil.h"
#include "engine/scene/Component.h"

// The preview's stage title: a picture per stage, loaded onto the image it sits on.
class PreviewTitle : public Component {
 public:
  // Resource folder of the title pictures (set in the scene).
  std::string resourocePath = "Texture/PreviewTitle/";

  // Shows the picture folder + stage name + suffix, sized to the picture.
  void UpdateText(GameViewUtil::Stage stage, const std::string& suffix);
  // The title's highlighted variant ("_o") and its plain one.
  void UpdateTextOn(GameViewUtil::Stage stage);
  void UpdateTextOff(GameViewUtil::Stage stage);
};
