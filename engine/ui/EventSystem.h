#pragma once
#include <map>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"

// Finds the UI under a screen point and routes each pointer's presses, moves and releases to the nearest handlers.
// The scene holds one; without it a built-in one serves, so current() is never null.
class EventSystem : public Component {
 public:
  EventSystem();
  ~EventSystem() override;

  // The enabled event system of the scene, else the built-in one.
  static EventSystem* current();

  // Pixels a press must move (more than) before a drag handler takes it over.
  int dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(int px) { dragThreshold_ = px; }

  // Every raycast-target graphic on an active object under the screen point, front to back: canvases by sorting
  // order, then later in the tree first. Canvas-group alpha plays no part; a group that does not block raycasts
  // hides its subtree; masks clip their children.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // True when the pointer is over a hit-test target.
  bool IsPointerOverGameObject(Vector2 screenPoint) const { return !RaycastAll(screenPoint).empty(); }

  // Routes this frame's input snapshot: touches when there are any, else mouse button 0.
  void Process();
  // Drops every pointer's press, drag and hover without telling anyone.
  void ClearPointers() { pointers_.clear(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> rawPress, press, clickTarget, drag, enterTarget;
    bool entered = false;
    bool held = false;
  };
  enum class Phase { Down, Held, Up, Cancel };

  void Route(int pointerId, Phase phase, Vector2 position);
  void Release(PointerState& s, bool cancelled);
  void Refresh(PointerState& s) const;

  std::map<int, PointerState> pointers_;
  int dragThreshold_ = 10;
};
