/*
 * Resizes the rectangle on each constrained axis to the minimum or preferred size LayoutUtility
 * reports, leaving the anchors to SetSizeWithCurrentAnchors.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

void ContentSizeFitter::ApplyLayout(int axis) {
  RectTransform* rt = rectTransform();
  FitMode mode = fit_[axis];
  if (!rt || mode == FitMode::Unconstrained) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}
