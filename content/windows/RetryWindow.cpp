/*
 * Lays out the window offered after a failure: a picture near the top and two buttons side by side
 * under their own CanvasGroup.
 */
#include "content/UiParts.h"
#include "content/windows/WindowParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace WindowParts {

using namespace UiParts;

GameObject* RetryWindow(Transform* modal) {
  GameObject* window = Window("RetryWindow", modal, Color::clear());
  Transform* w = window->transform();
  CentredPicture("FailureText", w, Vector2(0, 300), Vector2(1200, 260), true, Color(0.6f, 0.8f, 1, 1));
  GameObject* group = Placed("CanvasGroup", w, kCentre, kCentre, Vector2(0, -420), Vector2(1400, 260));
  group->AddComponent<CanvasGroup>();
  // The 560-wide buttons at x 360 and -360 leave 160 between their inner edges and stay inside the
  // 1400-wide group.
  CentredButton("MapButton", group->transform(), Vector2(360, 0), Vector2(560, 220));
  CentredButton("ReplayButton", group->transform(), Vector2(-360, 0), Vector2(560, 220));
  return window;
}

}  // namespace WindowParts
