/*
 * Flips a value on each click of a separate button, and a subscription to that value switches the
 * two faces.
 */
#include "core/ui/ToggleButton.h"

#include "core/ui/BaseButton.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

void ToggleButton::Start() {
  // The click handler holds a reference, not a bare pointer, because the SetCustomClick path is
  // not tied to this component's lifetime.
  Ref<ToggleButton> self = MakeRef(this);
  auto toggle = [self] {
    if (ToggleButton* t = self.get()) t->Toggle();
  };
  if (BaseButton* button = bgButton.get()) {
    if (isCustomClick) {
      button->SetCustomClick(toggle);
    } else {
      button->onClick.Subscribe(toggle).AddTo(lifetime());
    }
  } else {
    LogWarning("ToggleButton: " + gameObject()->name() + " has no button to press");
  }
  isOn.Subscribe([this](bool on) { ShowFace(on); }).AddTo(lifetime());
}

void ToggleButton::Toggle() {
  isOn.SetValue(!isOn.Value());
  // Runs after the value is set, so the callback receives the new one.
  if (callback) callback(isOn.Value());
}

void ToggleButton::ForceUpdateOn() { ShowFace(true); }

void ToggleButton::ForceUpdateOff() { ShowFace(false); }

void ToggleButton::ShowFace(bool on) {
  if (GameObject* face = buttonOn.get()) face->SetActive(on);
  if (GameObject* face = buttonOff.get()) face->SetActive(!on);
}
