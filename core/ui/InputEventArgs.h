#pragma once

struct GestureInfo;

// The argument of the input manager's pointer events: the shared gesture record and the frame's length.
struct InputEventArgs {
  // The input manager's gesture record, valid while the event is raised.
  GestureInfo* info = nullptr;
  // The frame's unscaled length in seconds.
  float deltaTime = 0;
};
