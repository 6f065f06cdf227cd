/*
 * Clamps the fill share and fits the rectangle to the active sprite.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

void Image::SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

void Image::SetNativeSize() {
  const auto& s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  Rect r = s->rect();
  // With the anchors joined, the size delta is the whole size rather than an addition to the
  // anchored span.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(r.size());
}
