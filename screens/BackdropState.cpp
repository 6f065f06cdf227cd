/*
 * Switches both backdrops on and off together with the screen's content; a backdrop that is not
 * set in the scene is skipped.
 */
#include "screens/BackdropState.h"

#include "engine/scene/GameObject.h"

namespace {
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* target = object.get()) target->SetActive(shown);
}
}  // namespace

void BackdropState::ShowContent() {
  SetShown(background, true);
  SetShown(stageBg, true);
}

void BackdropState::HideContent() {
  BaseState::HideContent();
  SetShown(background, false);
  SetShown(stageBg, false);
}
