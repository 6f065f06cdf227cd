/*
 * Relays the button's clicks and swaps its picture by column. Init has to come first: until then
 * the picture list is empty and ChangeImage returns at its range check.
 */
#include "capture/panel/PlusButton.h"

#include "core/ui/BaseButton.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void PlusButton::Init() {
  buttonList = {programButton, aButton, bButton};
  gameObject()->SetActive(false);
  button = MakeRef(GetComponent<BaseButton>());
  if (BaseButton* b = button.get()) {
    Ref<PlusButton> self = MakeRef(this);
    b->onClick.Subscribe([self] {
      if (PlusButton* plus = self.get()) plus->OnButtonClick.Invoke(plus);
    }).AddTo(lifetime());
  }
}

void PlusButton::ChangeImage(int index) {
  if (index < 0 || index >= static_cast<int>(buttonList.size())) return;
  const std::shared_ptr<Sprite>& sprite = buttonList[index];
  BaseButton* b = button.get();
  if (!b) return;
  // The sprite goes to the button's normal state as well as to the image on display.
  b->setNormalSprite(sprite);
  Image* image = b->image ? b->image : b->GetComponent<Image>();
  if (image) image->SetSprite(sprite);
}
