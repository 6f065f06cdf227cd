/*
 * Turns a count into a picture loaded by number and shifts the counter's icon to suit its width.
 */
#include "screens/map/UserStatus.h"

#include <string>

#include "core/catalogue/ResourcePathModel.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kOneDigitIconX = 38;
}  // namespace

void UserStatus::UpdateSatus(int32_t num) {
  if (Transform* child = transform()->Find("NumberNumerator")) {
    if (Image* image = child->gameObject()->GetComponent<Image>()) {
      image->SetSprite(ResourcePathModel::LoadSprite(kNumberFolder + std::to_string(num)));
      image->SetNativeSize();
    }
  }
  if (RectTransform* rect = icon.get()) {
    Vector2 position = rect->anchoredPosition();
    // A count of 9 puts the icon at x = 38, while 10 puts it at 0.
    position.x = num < 10 ? kOneDigitIconX : 0;
    rect->SetAnchoredPosition(position);
  }
}
