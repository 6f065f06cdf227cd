/*
 * Builds the in-game menu window: a centred row of three buttons, a close button below it and a
 * star caption above.
 */
#include "content/UiParts.h"
#include "content/windows/WindowParts.h"
#include "engine/scene/GameObject.h"

namespace WindowParts {

using namespace UiParts;

GameObject* GameMenuWindow(Transform* modal) {
  GameObject* window = Window("GameMenuWindow", modal, kDimColor);
  Transform* w = window->transform();
  GameObject* row = Placed("Horizontal", w, kCentre, kCentre, Vector2(0, 0), Vector2(2000, 300));
  // At 560 wide and 640 apart, the buttons leave gaps of 80 and span -920 to 920, inside the row's
  // 2000.
  CentredButton("BackGameButton", row->transform(), Vector2(-640, 0), Vector2(560, 260));
  CentredButton("ReplayButton", row->transform(), Vector2(0, 0), Vector2(560, 260));
  CentredButton("MapButton", row->transform(), Vector2(640, 0), Vector2(560, 260));
  CentredButton("MenuCloseButton", w, Vector2(0, -460), Vector2(400, 140));
  StarCaption("StarConditional", w, Vector2(0, 300));
  return window;
}

}  // namespace WindowParts
