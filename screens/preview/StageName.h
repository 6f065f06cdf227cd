#pragma once
#include <memory>
#include <string>

#include "core/channels/GameViewUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Image;
class Sprite;

// The stage-number label: the preview's number and the label beside the command columns during play.
class StageName : public Component {
 public:
  // Resource folder of the stage-number pictures, one per stage name.
  static constexpr const char* kResourceFolder = "Texture/StageNumber/";

  // The digit images of the number (set in the scene); only the digit-sprite operation uses them.
  Ref<Image> StageNumber1;
  Ref<Image> StageHyphen;
  Ref<Image> StageNumber2;
  // The digits 1 to 15 and the hyphen (set in the scene).
  std::shared_ptr<Sprite> num1, num2, num3, num4, num5, num6, num7, num8, num9, num10, num11, num12, num13, num14,
      num15, hyphen;

  // Shows the stage's number picture on the label's own image, sized to the picture.
  void UpdateText(GameViewUtil::Stage stage);
  // Does nothing; the command columns call it with "game".
  void UpdatePosition(GameViewUtil::Stage stage, const std::string& type);
  // Puts the digit sprite for "1".."15", or the hyphen for "hyphen", on the target and sizes it to the sprite; any
  // other name leaves the target as it is.
  void SetNumSprite(Image* target, const std::string& n);
};
