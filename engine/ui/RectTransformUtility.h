#pragma once
#include <string_view>

#include "engine/math/Vector.h"

class RectTransform;

// Conversions between screen pixels (origin bottom-left) and UI rectangles. UI world units are root-canvas units,
// so a world point times the root canvas's scale factor is its screen pixel.
class RectTransformUtility {
 public:
  // The point in the rectangle's local space (relative to its pivot) under a screen pixel; false when the rect is
  // not on a canvas or its transform cannot be inverted.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& local);
  // The world point on the rectangle's canvas under a screen pixel.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector3& world);
  // True when the screen pixel lies inside the rectangle (edges included); a rect on an inactive object, or on no
  // canvas, contains nothing.
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
  // The screen pixel of a UI world point, using the scale factor of the first root canvas (1 without one).
  static Vector2 WorldToScreenPoint(Vector3 world);
  // The screen pixel of a point given in root-canvas units from the canvas's lower-left corner.
  static Vector2 CanvasToScreenPoint(Vector2 canvasPoint);
  // The screen pixel at the centre of a rectangle.
  static Vector2 ScreenCenter(const RectTransform* rect);
  // The screen pixel at the centre of the rectangle of the object found by a scene path; false, with a warning,
  // when there is no such object or it has no rect transform.
  static bool ScreenCenterOf(std::string_view path, Vector2& screenPoint);
};
