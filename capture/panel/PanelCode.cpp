/*
 * Turns piece codes into icon pictures and fades icons marked invalid. Whether an icon is a loop
 * block or sits in a loop body is read from object names in the scene hierarchy, not from the
 * recorded code, so renaming those objects changes the answers.
 */
#include "capture/panel/PanelCode.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace {
constexpr float kInvalidAlpha = 0.4f;

Image* BgImage(const GameObject* object) {
  Transform* bg = object->transform()->Find("Bg");
  return bg ? bg->gameObject()->GetComponent<Image>() : nullptr;
}
}  // namespace

void PanelCode::Wake() {
  if (GameObject* mark = InvalidIcon.get()) mark->SetActive(false);
}

void PanelCode::ChangeBg(GameViewUtil::Vexbit type) {
  using V = GameViewUtil::Vexbit;
  std::shared_ptr<Sprite> sprite;
  switch (type) {
    case V::TRINDLE_UP: sprite = ActionMoveUp; break;
    case V::TRINDLE_DOWN: sprite = ActionMoveDown; break;
    case V::TRINDLE_RIGHT: sprite = ActionMoveRight; break;
    case V::TRINDLE_LEFT: sprite = ActionMoveLeft; break;
    case V::TRINDLE_SLANT_RIGHT: sprite = ActionLoop; break;
    case V::HEART_KELMO: sprite = ActionRandom; break;
    // This code has no picture here: sprite stays null and the old picture remains, yet _type
    // still takes the new code.
    case V::TRINDLE_SLANT_LEFT: break;
  }
  if (sprite) {
    Image* image = GetComponent<Image>();
    if (!image) image = BgImage(gameObject());
    if (image) image->SetSprite(sprite);
  }
  _type = type;
}

void PanelCode::changeLoopBg() { ChangeBg(GameViewUtil::Vexbit::TRINDLE_SLANT_RIGHT); }

bool PanelCode::isLoop() const { return gameObject()->name().find("LoopCode") != std::string::npos; }

bool PanelCode::inLoop() const {
  const Transform* parent = transform()->parent();
  return parent && parent->gameObject()->name() == "Body";
}

void PanelCode::SetInvalid(bool invalid) {
  GameObject* mark = InvalidIcon.get();
  // Without a mark object the call ends before the flag is recorded, so isInvalid() keeps its
  // earlier value.
  if (!mark) return;
  _isInvalid = invalid;
  mark->SetActive(invalid);
  if (Image* bg = BgImage(gameObject())) bg->SetAlpha(invalid ? kInvalidAlpha : 1);
}

void PanelCode::ToInvalid() { SetInvalid(true); }

void PanelCode::ToValid() { SetInvalid(false); }
