#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Canvas;
class LayoutController;
class RectTransform;

// Enabled on an active, undestroyed object; unlike isActiveAndEnabled, already true inside the component's own
// OnEnable.
inline bool IsLive(const Component* c) {
  return c && c->enabled() && c->gameObject() && !c->gameObject()->destroyed() && c->gameObject()->activeInHierarchy();
}

// The UI toolkit's per-frame work and its shared lists. The frame loop calls EventsPass in the UI event phase and
// LayoutPass in the layout phase; tests call Reset between cases.
class UiModule {
 public:
  // Sizes the root canvases to the screen, then routes this frame's pointer input to the controls.
  static void EventsPass();
  // Sizes the root canvases, runs the layout groups and size fitters, then tells each rect whose size changed.
  static void LayoutPass();
  // Sizes every root canvas to the current screen; also worth calling right after the input snapshot.
  static void RefreshCanvases();
  // Forgets the shared lists and the event system's pointer state.
  static void Reset();

  // The canvases that exist, in the order they were made.
  static const std::vector<Canvas*>& canvases();
  // Changes whenever a graphic, canvas, canvas group or mask is made or destroyed.
  static uint64_t componentGeneration() { return generation_; }
  // Called by those components as they are made and destroyed.
  static void ComponentsChanged() { ++generation_; }

 private:
  friend class RectTransform;
  friend class Canvas;
  friend class LayoutController;

  static void QueueDimensions(RectTransform* rt);
  static void Forget(RectTransform* rt);
  static void AddCanvas(Canvas* c);
  static void RemoveCanvas(Canvas* c);
  static void AddLayout(LayoutController* c);
  static void RemoveLayout(LayoutController* c);
  static void RunLayout();
  static void DeliverDimensionChanges();

  static inline uint64_t generation_ = 1;
};
