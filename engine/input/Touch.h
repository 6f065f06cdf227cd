#pragma once
#include "engine/math/Vector.h"

// Where a finger is in its gesture during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the current frame sees it; positions in screen pixels, origin bottom-left.
struct Touch {
  int fingerId = -1;
  Vector2 position;
  // Movement since the previous frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Canceled;
};
