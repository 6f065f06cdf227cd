/*
 * Creates UI objects with their layout, canvas, image or button already set, so area builders can
 * compose a tree from short calls. Full and Placed are the two ways of laying out an object, and
 * Picture and FullButton add a component on top of Full. The sprite helpers stand apart and make
 * placeholder pictures in memory.
 */
#include "content/UiParts.h"

#include <vector>

#include "core/ui/BaseButton.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace UiParts {

GameObject* Full(const std::string& name, Transform* parent, bool active) {
  GameObject* object = CreateUiObject(name, parent);
  // Anchors on opposite corners with zero offsets make the object follow its parent's size.
  Rect(object)->SetLayout(Vector2(0, 0), Vector2(1, 1), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(0, 0));
  if (!active) object->SetActive(false);
  return object;
}

GameObject* Placed(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                   Vector2 size, bool active) {
  GameObject* object = CreateUiObject(name, parent);
  // Using one point for both anchors makes size absolute. With anchor and pivot at (1, 1),
  // position (-40, -40) and size 160, the object spans x 2360 to 2520 in a parent 2560 wide.
  Rect(object)->SetLayout(anchor, anchor, pivot, position, size);
  if (!active) object->SetActive(false);
  return object;
}

GameObject* RootCanvas(const std::string& name, Transform* parent, int depth) {
  GameObject* object = CreateUiObject(name, parent);
  auto* canvas = object->AddComponent<Canvas>();
  canvas->SetSortingOrder(depth);
  auto* scaler = object->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(kReferenceSize);
  // A match of 1 scales by height alone: a screen 720 high gives 0.5 whatever its width.
  scaler->SetMatchWidthOrHeight(1);
  return object;
}

void NestedCanvas(GameObject* object) { object->AddComponent<Canvas>(); }

Image* AddImage(GameObject* object, bool raycastTarget, Color color) {
  auto* image = object->AddComponent<Image>();
  image->SetRaycastTarget(raycastTarget);
  image->SetColor(color);
  return image;
}

BaseButton* AddButton(GameObject* object, const std::string& soundId) {
  // An image already on the object is kept with its colour and raycast setting, which is how a
  // clear overlay stays clear when it becomes a button.
  if (!object->GetComponent<Image>()) AddImage(object, true);
  auto* button = object->AddComponent<BaseButton>();
  button->soundId = soundId;
  return button;
}

GameObject* Picture(const std::string& name, Transform* parent, bool active) {
  GameObject* object = Full(name, parent, active);
  AddImage(object, false);
  return object;
}

GameObject* FullButton(const std::string& name, Transform* parent, bool active) {
  GameObject* object = Full(name, parent, active);
  AddButton(object);
  return object;
}

// The cast is unchecked, so pass only objects made through CreateUiObject.
RectTransform* Rect(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

std::shared_ptr<Sprite> FlatSprite(const std::string& name, Color32 fill) {
  constexpr int kSide = 32;
  auto texture = std::make_shared<Texture2D>(kSide, kSide);
  texture->SetName(name);
  texture->SetPixels32(std::vector<Color32>(static_cast<size_t>(kSide * kSide), fill));
  // The leading :: picks the global rectangle type, since inside this namespace Rect names the
  // function above.
  std::shared_ptr<Sprite> sprite = Sprite::Create(texture, ::Rect(0, 0, kSide, kSide), Vector2(0, 0));
  if (sprite) sprite->SetName(name);
  return sprite;
}

std::shared_ptr<Sprite> LabelledSprite(const std::string& name, int width, int height) {
  auto texture = std::make_shared<Texture2D>(width, height);
  texture->SetName(name);
  std::shared_ptr<Sprite> sprite =
      Sprite::Create(texture, ::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), Vector2(0, 0));
  if (sprite) sprite->SetName(name);
  return sprite;
}

}  // namespace UiParts
