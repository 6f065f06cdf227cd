#pragma once
#include "engine/math/Vector.h"

class GameObject;
class Graphic;

// One graphic under a screen point, as a hit test reports it.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  // The sorting order of the canvas group it was found in.
  int sortingOrder = 0;
  // Place in draw order within that group; higher is in front.
  int depth = 0;
  // The point tested, in screen pixels.
  Vector2 screenPosition;
};

// What a pointer handler is told about one pointer: where it is, where it went down, and the objects that hold its
// press, its drag and its hover. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
  // The finger id, or -1 for the mouse.
  int pointerId = -1;
  Vector2 position;
  // Movement since the previous frame.
  Vector2 delta;
  Vector2 pressPosition;
  // The front object under the pointer now, and at the press.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The front object hit at the press, and the object whose handler took the press.
  GameObject* rawPointerPress = nullptr;
  GameObject* pointerPress = nullptr;
  // The object whose handler takes the drag, once found.
  GameObject* pointerDrag = nullptr;
  // The object that was told the pointer entered it.
  GameObject* pointerEnter = nullptr;
  // True once a drag has started.
  bool dragging = false;
  // False once the press can no longer end in a click.
  bool eligibleForClick = false;
  // Whether the drag waits for the event system's threshold; a drag handler may clear it when the press begins.
  bool useDragThreshold = true;
};
