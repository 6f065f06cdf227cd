#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ui/GestureInfo.h"
#include "core/ui/InputEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/rx/Event.h"
#include "engine/ui/PointerEventData.h"

class GameObject;

// The one source of pointer gestures: follows a single touch (or mouse button 0 when no touch is followed), turns
// it into the shared gesture record each frame and raises down, up, click, drag, swipe, per-frame and Escape
// events. It also answers UI hit tests and keeps named hit tests that other parts register. Main thread only.
class InputManager {
 public:
  // The handler of the pointer events: the input manager as sender, and the event's arguments.
  using TimeEventHandler = Event<InputManager*, const InputEventArgs&>::Handler;
  // A named hit test: is the screen point on some part's control.
  using HitTestCallback = std::function<bool(Vector3 screenPoint)>;

  // Inches a press may move and still be a click; a swipe needs more on one axis.
  static float CLICK_THRESHOLD_INCH;

  // The input manager, made on first use.
  static InputManager& Instance();
  // Forgets every handler, registered hit test and gesture, as at launch.
  static void Reset();

  // The per-frame step: reads this frame's touches or mouse, fills the record, then raises the events.
  void Update();

  // Every UI element under the screen point, front to back.
  std::vector<RaycastResult> GetRaycastList(Vector3 screenPoint) const;
  // True when any UI element is under the screen point.
  bool HitTestUI(Vector3 screenPoint) const { return HitTestUI(screenPoint, nullptr, false); }
  // Without a target: whether anything is hit. With one: true when the target is hit before any object whose
  // name contains "Button". OnlyMostFront has no effect.
  bool HitTestUI(Vector3 screenPoint, const GameObject* target, bool OnlyMostFront) const;
  // Registers a named hit test, replacing any registered under the key.
  void AddHitTestFunc(const std::string& key, HitTestCallback callback);
  // The named hit test's answer for the point; false when nothing is registered under the key.
  bool HitTestFunc(const std::string& key, Vector3 screenPoint) const;

  // A fresh gesture record of this frame's pointer, not the shared one; callers read its ScreenPosition.
  static GestureInfo GetTouchPosition();
  // True when a distance in pixels is below the click threshold in inches.
  static bool IsClicked(float screenDiff);

  // The shared gesture record.
  GestureInfo info;

  // The pointer went down; handlers run after every flag of the frame is set.
  Event<InputManager*, const InputEventArgs&> OnDown;
  // The pointer went up; IsSwipe and IsClick of the same up are already set.
  Event<InputManager*, const InputEventArgs&> OnUp;
  // The pointer moved; raised twice for a touch (once per axis flag).
  Event<InputManager*, const InputEventArgs&> OnDrag;
  // A swipe ended.
  Event<InputManager*, const InputEventArgs&> OnSwipe;
  // A click ended.
  Event<InputManager*, const InputEventArgs&> OnClick;
  // Raised every frame.
  Event<InputManager*, const InputEventArgs&> OnUpdate;
  // The Escape key (the Android back key) went down.
  Event<> OnEscKey;

  // Game time in seconds at the last down.
  float startTime = 0;
  // A release sooner than this after the down (seconds) may be a swipe.
  float swipeTime = 0.3f;
  // Pixels of the last down.
  float startX = 0;
  float startY = 0;
  // Distances from the start point added on every move since the last down, in pixels.
  float dragTotalX = 0;
  float dragTotalY = 0;
  // Accumulated pixels after which the gesture counts as dragged.
  float totalThreshould = 10;
  // The UI hits under the down point and under the up point.
  std::vector<RaycastResult> downResults;
  std::vector<RaycastResult> upResults;
  // Hit tests registered by key.
  std::map<std::string, HitTestCallback> hitTestFuncMap;
  // The followed finger; -1 after the followed touch ended.
  int TouchId = 0;
  // The finger followed by GetTouchPosition, kept apart from TouchId.
  static int staticTouchId;

 private:
  InputManager() = default;
  InputManager(const InputManager&) = delete;
  InputManager& operator=(const InputManager&) = delete;

  // Follows the touch; false when no touch is followed.
  bool TouchStep();
  void MouseStep();
  void DownStep();
  void MoveStep();
  void UpStep();

  // Scaled game time of the last down, in ticks.
  int64_t startTicks_ = 0;
};
