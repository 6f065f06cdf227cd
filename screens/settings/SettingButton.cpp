#include "screens/settings/SettingButton.h"

#include "core/ui/BaseButton.h"
#include "engine/scene/GameObject.h"
#include "screens/windows/ModalWindow.h"

void SettingButton::Start() {
  button = MakeRef(GetComponent<BaseButton>());
  BaseButton* b = button.get();
  if (!b) return;
  b->onClick
      .Subscribe([] {
        ModalWindow* modal = ModalWindow::instance();
        if (!modal) return;
        // The window never answers; subscribing is what resets its pages and fades it in.
        if (ModalWindow::WindowAnswer answer = modal->Show(ModalWindow::SETTING_WINDOW))
          answer.Subscribe([](const StateModel::ModalWindowResult&) {});
      })
      .AddTo(lifetime());
}
