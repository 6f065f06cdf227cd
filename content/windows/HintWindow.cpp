/*
 * Builds the hint window: a panel with two pictures, one above the other, and a close button below
 * them.
 */
#include "content/UiParts.h"
#include "content/windows/WindowParts.h"
#include "engine/scene/GameObject.h"

namespace WindowParts {

using namespace UiParts;

GameObject* HintWindow(Transform* modal) {
  GameObject* window = Window("HintWindow", modal, kDimColor);
  Transform* w = window->transform();
  GameObject* content = Placed("HintContent", w, kCentre, kCentre, Vector2(0, 60), Vector2(1800, 1000));
  // This picture covers heights 150 to 450 and the next -430 to 130, leaving a gap of 20.
  CentredPicture("SliderImage", content->transform(), Vector2(0, 300), Vector2(1600, 300));
  CentredPicture("HintImage", content->transform(), Vector2(0, -150), Vector2(1600, 560));
  CentredButton("MenuCloseButton", w, Vector2(0, -560), Vector2(400, 140));
  return window;
}

}  // namespace WindowParts
