/*
 * Swaps an image's sprite and resizes the image to match; Load fetches the sprite and passes it to
 * Show, which ignores a missing one.
 */
#include "screens/preview/PictureLabel.h"

#include "core/catalogue/ResourcePathModel.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace PictureLabel {

void Show(Image* image, const std::shared_ptr<Sprite>& sprite) {
  if (!image || !sprite) return;
  image->SetSprite(sprite);
  if (RectTransform* rect = image->rectTransform()) rect->SetSizeDelta(sprite->rect().size());
}

void Load(Image* image, const std::string& path) {
  if (!image) return;
  Show(image, ResourcePathModel::LoadSprite(path));
}

}  // namespace PictureLabel
