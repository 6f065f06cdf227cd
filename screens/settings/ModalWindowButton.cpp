/*
 * Subscribes at start to the click of the button on the same object; the modal window is looked up
 * at each click, so it need not exist yet when this component starts.
 */
#include "screens/settings/ModalWindowButton.h"

#include "core/ui/BaseButton.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "screens/windows/ModalWindow.h"

void ModalWindowButton::Start() {
  BaseButton* button = GetComponent<BaseButton>();
  if (!button) {
    LogWarning("ModalWindowButton: " + gameObject()->name() + " has no button to press");
    return;
  }
  button->onClick
      .Subscribe([this] {
        if (ModalWindow* modal = ModalWindow::instance()) modal->Show(key);
      })
      .AddTo(lifetime());
}
