/*
 * Builds a resource path from the prefix, the stage's name and a suffix, loads that sprite onto
 * the image beside it and resizes the image to the texture's pixel size.
 */
#include "screens/windows/StarText.h"

#include <memory>

#include "core/catalogue/ResourcePathModel.h"
#include "core/channels/EnumCommon.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void StarText::UpdateText(GameViewUtil::Stage stage, const std::string& suffix) {
  Image* image = GetComponent<Image>();
  if (!image) return;
  std::shared_ptr<Sprite> sprite =
      ResourcePathModel::LoadSprite(resourocePath + std::string(EnumCommon::Name(stage)) + suffix);
  // Assigned even when loading gave null, so an old caption does not linger; the size then stays
  // as it was.
  image->SetSprite(sprite);
  if (!sprite || !sprite->texture()) return;
  if (RectTransform* rect = image->rectTransform())
    rect->SetSizeDelta(Vector2(static_cast<float>(sprite->texture()->width()),
                               static_cast<float>(sprite->texture()->height())));
}
