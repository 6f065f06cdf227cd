/*
 * Stacks children from the top, sizing each between its minimum and preferred height and sharing
 * out spare height by flexible weight.
 */
#include "screens/layout/CustomVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

void CustomVerticalLayoutGroup::SetLayoutVertical() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  constexpr int kAxis = 1;
  const float height = rt->rect().height;
  const float totalPreferred = GetTotalPreferredSize(kAxis);
  const float totalMin = GetTotalMinSize(kAxis);
  const float totalFlexible = GetTotalFlexibleSize(kAxis);
  float pos = static_cast<float>(padding().top);
  if (totalFlexible == 0 && height > totalPreferred)
    pos = GetStartOffset(kAxis, totalPreferred - static_cast<float>(padding().vertical()));
  // How far the children grow from minimum to preferred: totals of 100 and 200 in a height of 150
  // give 0.5. Equal totals would divide by zero.
  const float t = totalMin == totalPreferred ? 0 : std::clamp((height - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  const float share = height > totalPreferred && totalFlexible > 0 ? (height - totalPreferred) / totalFlexible : 0;
  for (RectTransform* child : rectChildren()) {
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(child, kAxis, min, preferred, flexible);
    const float size = min + (preferred - min) * t + flexible * share;
    SetChildAlongAxis(child, kAxis, pos, size);
    // Added after its own child is placed, so the margin shifts only the children that follow.
    const LayoutMargin* margin = child->gameObject()->GetComponent<LayoutMargin>();
    pos += size + static_cast<float>(margin ? margin->top : 0) + spacing();
  }
}
