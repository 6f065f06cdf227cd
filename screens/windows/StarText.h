#pragma once
#include <string>

#include "core/channels/GameViewUtil.h"
#include "engine/scene/Component.h"

// Loads the caption picture of a stage's bonus-star rule onto the image it sits on.
class StarText : public Component {
 public:
  // Resource path prefix of the caption textures (set in the scene).
  std::string resourocePath = "Texture/StarText/";

  // Shows the caption of the stage (prefix + stage name + suffix), sized to its texture.
  void UpdateText(GameViewUtil::Stage stage, const std::string& suffix);
};
