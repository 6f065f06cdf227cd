#pragma once
#include <cstddef>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

// The pointer and key state of the current frame, built once a frame from queued device or test events.
// Every reader in a frame (the UI pass, the game's input pump, polls) sees the same snapshot.
class Input {
 public:
  // Pointer id of mouse button 0; touches use their finger id, 0 and up. Touch 0 also drives the mouse button.
  static constexpr int kMouse = -1;

  // Number of touches in this frame, ended ones included for the frame they end in.
  static int touchCount();
  // The touch at an index of this frame, in the order the fingers went down; out of range gives an empty touch.
  static Touch GetTouch(int index);
  // All touches of this frame.
  static const std::vector<Touch>& touches();

  // True in the frame the button went down; only button 0 exists.
  static bool GetMouseButtonDown(int button);
  // True in the frame the button came up.
  static bool GetMouseButtonUp(int button);
  // True while the button is held, including its down frame.
  static bool GetMouseButton(int button);
  // The mouse (or touch 0) position in screen pixels, z 0.
  static Vector3 mousePosition();

  // True in the frame the key went down.
  static bool GetKeyDown(KeyCode key);
  // True in the frame the key came up.
  static bool GetKeyUp(KeyCode key);
  // True while the key is held, including its down frame.
  static bool GetKey(KeyCode key);

  // Queues a raw event for the next frame.
  static void Queue(const InputEvent& event);
  // Queues a pointer going down at a screen pixel.
  static void QueuePointerDown(int pointer, Vector2 position);
  // Queues a pointer moving to a screen pixel (the mouse may move without its button held).
  static void QueuePointerMove(int pointer, Vector2 position);
  // Queues a pointer coming up at a screen pixel.
  static void QueuePointerUp(int pointer, Vector2 position);
  // Queues the system taking a touch away (the mouse button is released where it is).
  static void QueuePointerCancel(int pointer);
  // Queues a key going down.
  static void QueueKeyDown(KeyCode key);
  // Queues a key coming up.
  static void QueueKeyUp(KeyCode key);
  // Events still waiting for a frame.
  static size_t pendingEventCount();

  // Applies pending screen settings, steps the injector and takes queued events into this frame's snapshot.
  // A pointer or key changes state (down or up) at most once a frame: an event that follows such a change of the
  // same pointer or key, and every event after it, waits for the next frame, so no press or release is lost.
  static void BeginFrame();
  // Forgets every touch, button, key and queued event, and resets the injector and the screen.
  static void Reset();
};
