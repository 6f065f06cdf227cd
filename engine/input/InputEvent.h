#pragma once
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

// One raw device event waiting for the next frame's snapshot.
struct InputEvent {
  // What happened.
  enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp };
  Kind kind = Kind::PointerMove;
  // Finger id (0 and up) or Input::kMouse for mouse button 0.
  int pointer = -1;
  // Screen pixels, origin bottom-left.
  Vector2 position;
  KeyCode key = KeyCode::None;
};
