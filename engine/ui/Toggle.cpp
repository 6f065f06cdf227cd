/*
 * Flips an on/off state on a click and sets the check graphic's alpha to match.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  ShowGraphic();
  // Raised last, so a listener sees the new state and may call SetIsOn again.
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = MakeRef(g);
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Brings the graphic in line with the starting state.
  ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& data) {
  (void)data;
  if (!IsLive(this) || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}
