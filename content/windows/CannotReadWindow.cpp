/*
 * Builds a modal window with a page that scrolls vertically inside a fixed panel. The nesting is
 * panel, scroll view, viewport and page: the viewport clips, the page moves, and the scroll
 * component is told about both once they exist.
 */
#include "content/UiParts.h"
#include "content/windows/WindowParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "screens/layout/BaseScrollRect.h"

namespace WindowParts {

using namespace UiParts;

GameObject* CannotReadWindow(Transform* modal) {
  GameObject* window = Window("CannotReadWindow", modal, kDimColor);
  Transform* w = window->transform();
  GameObject* content = Placed("CannotReadContent", w, kCentre, kCentre, Vector2(0, 0), Vector2(2000, 1100));
  AddImage(content, false, Color(0.95f, 0.95f, 0.9f, 1));
  GameObject* scroll = Full("Scroll View", content->transform());
  AddImage(scroll, true, Color::clear());
  auto* scrollRect = scroll->AddComponent<BaseScrollRect>();
  GameObject* viewport = Full("Viewport", scroll->transform());
  AddImage(viewport, false, Color::clear());
  // The mask clips to the shape of the viewport's image, so that image must be present even though
  // it is not drawn.
  viewport->AddComponent<Mask>()->SetShowMaskGraphic(false);
  // Anchor and pivot are both at the top centre, so the page starts at its top. At 2400 high in a
  // panel of 1100 it has 1300 units to scroll.
  GameObject* page = Placed("Content", viewport->transform(), Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, 0),
                            Vector2(1900, 2400));
  scrollRect->SetContent(UiParts::Rect(page));
  scrollRect->SetViewport(UiParts::Rect(viewport));
  scrollRect->SetHorizontal(false);
  CentredButton("MenuCloseButton", w, Vector2(0, -620), Vector2(400, 140));
  return window;
}

}  // namespace WindowParts
