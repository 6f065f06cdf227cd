/*
 * Builds the path of a stage's number picture from the stage's name and lets PictureLabel load it
 * into this object's own Image; separately, picks a digit or hyphen sprite by its text name for an
 * image the caller supplies.
 */
#include "screens/preview/StageName.h"

#include <string>

#include "core/channels/EnumCommon.h"
#include "engine/log/Log.h"
#include "engine/media/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/preview/PictureLabel.h"

void StageName::UpdateText(GameViewUtil::Stage stage) {
  const std::string path = kResourceFolder + std::string(EnumCommon::Name(stage));
  Log(path);
  PictureLabel::Load(GetComponent<Image>(), path);
}

void StageName::UpdatePosition(GameViewUtil::Stage, const std::string&) {}

void StageName::SetNumSprite(Image* target, const std::string& n) {
  const std::shared_ptr<Sprite>* digits[] = {&num1,  &num2,  &num3,  &num4,  &num5,  &num6,  &num7, &num8,
                                             &num9,  &num10, &num11, &num12, &num13, &num14, &num15};
  if (n == "hyphen") {
    PictureLabel::Show(target, hyphen);
    return;
  }
  // Slot i holds the sprite for i + 1, so "10" matches at i = 9, while "0" or "01" matches
  // nothing.
  for (int i = 0; i < 15; ++i) {
    if (n == std::to_string(i + 1)) {
      PictureLabel::Show(target, *digits[i]);
      return;
    }
  }
}
