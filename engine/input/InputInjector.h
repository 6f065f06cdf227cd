#pragma once
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

// Scripted gestures for tests and demos: each call queues one gesture after those already queued, and the input
// phase plays them out over the coming frames (a gesture goes down in the first frame after the previous one came
// up). Durations run on the unscaled clock. The pointer is a finger id, touch 0 by default (which also drives
// mouse button 0), or Input::kMouse for the mouse alone.
class InputInjector {
 public:
  // Down at a point in the next frame, up at the same point in the frame after.
  static void Tap(Vector2 position, int pointer = 0);
  // Down at a point, held still, up in the first frame at least `seconds` after the down.
  static void Press(Vector2 position, float seconds, int pointer = 0);
  // Down at `from`, moving in a straight line in every later frame, up at `to` in the first frame at least
  // `seconds` after the down.
  static void Drag(Vector2 from, Vector2 to, float seconds, int pointer = 0);
  // A quick drag: by default short enough for the game to read it as a swipe.
  static void Swipe(Vector2 from, Vector2 to, float seconds = 0.1f, int pointer = 0);
  // Key down in the next frame, up in the frame after.
  static void PressKey(KeyCode key);

  // True while a gesture is queued or being played.
  static bool busy();
  // Queues this frame's events of the current gesture; the input phase calls it before taking events.
  static void Step();
  // Drops every queued gesture.
  static void Reset();
};
