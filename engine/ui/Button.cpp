/*
 * Sends pointer clicks and presses from code through one liveness and interactability check.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiModule.h"

void Button::OnPointerClick(PointerEventData& data) {
  (void)data;
  Press();
}

void Button::Press() {
  if (!IsLive(this) || !IsInteractable()) return;
  onClick.Invoke();
}
