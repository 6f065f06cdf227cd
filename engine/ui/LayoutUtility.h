#pragma once

class RectTransform;

// The sizes a layout reads from an object, on an axis (0 = horizontal, 1 = vertical): a layout element's value
// when set, else the object's own layout group's totals, else its current size (flexible 0).
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rt, int axis);
  // Never below the minimum.
  static float GetPreferredSize(const RectTransform* rt, int axis);
  static float GetFlexibleSize(const RectTransform* rt, int axis);
  static float GetMinHeight(const RectTransform* rt) { return GetMinSize(rt, 1); }
  static float GetPreferredHeight(const RectTransform* rt) { return GetPreferredSize(rt, 1); }
  static float GetFlexibleHeight(const RectTransform* rt) { return GetFlexibleSize(rt, 1); }
  static float GetMinWidth(const RectTransform* rt) { return GetMinSize(rt, 0); }
  static float GetPreferredWidth(const RectTransform* rt) { return GetPreferredSize(rt, 0); }
  static float GetFlexibleWidth(const RectTransform* rt) { return GetFlexibleSize(rt, 0); }
};
