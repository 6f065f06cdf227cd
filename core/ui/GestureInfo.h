#pragma once
#include <string>

#include "engine/math/Vector.h"

// One pointer gesture as the input manager reads it each frame; the manager owns one and hands it to every event.
// Positions and distances are screen pixels unless named in inches.
struct GestureInfo {
  // Pointer position in screen pixels (z 0).
  Vector3 ScreenPosition;
  // The screen position divided by the screen's dots per inch.
  Vector3 InchPosition;
  // Pointer movement since the previous reading.
  Vector3 DeltaPosition;
  // Offset from the point of the last down, set on each move.
  Vector3 DeltaFromStartPosition;
  // The pointer went down this frame.
  bool IsDown = false;
  // The pointer went up this frame.
  bool IsUp = false;
  // The pointer moved this frame.
  bool IsDragX = false;
  // The pointer moved this frame (touch only).
  bool IsDragY = false;
  // A swipe ended this frame.
  bool IsSwipe = false;
  // A click ended this frame.
  bool IsClick = false;
  // At the last up: the larger of the horizontal and vertical distance between down and up, in inches.
  float DiffInch = 0;
  // The accumulated drag has passed the drag threshold since the last down.
  bool IsDragged = false;
  // Direction of the last swipe, "horizontal" or "vertical"; empty before the first swipe.
  std::string direction;
  // Sign of the last swipe, -1 or 1 (right and up give -1); 0 before the first swipe.
  int swipeValue = 0;
  // Left at 0; the frame time travels in InputEventArgs.
  double DeltaTime = 0;
  // Left at zero.
  Vector3 DragDistance;
};
