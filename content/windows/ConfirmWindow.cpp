/*
 * Builds one confirm window holding four stacked panels, one for each confirmation key, all with
 * the same pair of buttons.
 */
#include "content/UiParts.h"
#include "content/windows/WindowParts.h"
#include "engine/scene/GameObject.h"
#include "screens/windows/ModalWindow.h"

namespace WindowParts {

using namespace UiParts;

GameObject* ConfirmWindow(Transform* modal) {
  // The backdrop's colour is set by the manager for each panel.
  GameObject* window = Window("ConfirmWindow", modal, Color(0, 0, 0, 0.266f));
  // The keys double as object names, and BuildModalWindow finds the panels by these same
  // constants.
  for (const char* key : {ModalWindow::CONFIRM_WEB, ModalWindow::CONFIRM_POLICY, ModalWindow::CONFIRM_REMOVE,
                          ModalWindow::CONFIRM_UNLOCK}) {
    GameObject* panel = CentredPicture(key, window->transform(), Vector2(0, 0), Vector2(1600, 900), true,
                                       Color(0.95f, 0.95f, 0.9f, 1));
    // Button names repeat in all four panels, so a lookup must start from the wanted panel.
    CentredButton("YesButton", panel->transform(), Vector2(360, -280), Vector2(520, 200));
    CentredButton("NoButton", panel->transform(), Vector2(-360, -280), Vector2(520, 200));
  }
  return window;
}

}  // namespace WindowParts
