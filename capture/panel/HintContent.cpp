/*
 * Fits the hint panel to its slider picture, measuring afresh at each call.
 */
#include "capture/panel/HintContent.h"

#include "core/overlays/ViewUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

void HintContent::ShowContent() {
  rect = ViewUtils::GetRect(this);
  if (!rect) return;
  ViewUtils::SetRectAnchorY(gameObject(), 0);
  if (GameObject* slider = sliderImage.get()) slider->SetActive(false);
  if (GameObject* hint = hintImage.get()) hint->SetActive(false);
  GameObject* slider = sliderImage.get();
  // Both pictures are hidden by now, so without a slider picture the panel shows neither and keeps
  // its height.
  if (!slider) return;
  slider->SetActive(true);
  if (RectTransform* sliderRect = ViewUtils::GetRect(slider))
    rect->SetSizeDelta(Vector2(rect->sizeDelta().x, sliderRect->sizeDelta().y));
}
