/*
 * Turns the engine's touches or mouse button 0 into one shared gesture record and raises events
 * from it. Each Update clears the frame's flags, lets TouchStep or, failing that, MouseStep fill
 * the record, then raises the matching events. A down stores its point, time and UI hits, and
 * moves and the up are measured against these. The hit tests work on a given point and leave the
 * gesture alone, while GetTouchPosition follows its own finger id.
 */
#include "core/ui/InputManager.h"

#include <algorithm>
#include <cmath>

#include "core/flow/GameReset.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/Touch.h"
#include "engine/loop/GameClock.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace {

// Only the initialiser matters: it registers Reset during static initialisation, without creating
// the manager yet.
[[maybe_unused]] const bool kReset = GameReset::Register("InputManager", [] { InputManager::Reset(); });

// The touch with the finger id, or the first touch of the frame when it has just begun (which is then adopted).
const Touch* FollowTouch(int& fingerId) {
  const std::vector<Touch>& touches = Input::touches();
  for (const Touch& t : touches)
    if (t.fingerId == fingerId) return &t;
  // Only a touch in its first phase is adopted, so a finger already resting on the screen cannot
  // take over in mid-gesture.
  if (!touches.empty() && touches.front().phase == TouchPhase::Began) {
    fingerId = touches.front().fingerId;
    return &touches.front();
  }
  return nullptr;
}

// The names of the hit objects, each followed by ", ", in hit order.
std::string JoinNames(const std::vector<RaycastResult>& hits) {
  std::string out;
  for (const RaycastResult& r : hits) {
    if (r.gameObject) out += r.gameObject->name();
    out += ", ";
  }
  return out;
}

}  // namespace

float InputManager::CLICK_THRESHOLD_INCH = 0.1f;
int InputManager::staticTouchId = 0;

InputManager& InputManager::Instance() {
  static InputManager manager;
  return manager;
}

void InputManager::Reset() {
  InputManager& m = Instance();
  m.info = GestureInfo{};
  for (auto* e : {&m.OnDown, &m.OnUp, &m.OnDrag, &m.OnSwipe, &m.OnClick, &m.OnUpdate}) e->Clear();
  m.OnEscKey.Clear();
  m.startTime = 0;
  m.swipeTime = 0.3f;
  m.startX = m.startY = 0;
  m.dragTotalX = m.dragTotalY = 0;
  m.totalThreshould = 10;
  m.downResults.clear();
  m.upResults.clear();
  m.hitTestFuncMap.clear();
  m.TouchId = 0;
  m.startTicks_ = 0;
  staticTouchId = 0;
  CLICK_THRESHOLD_INCH = 0.1f;
}

void InputManager::Update() {
  // These flags last one frame; IsDragged, DiffInch, direction and swipeValue keep their values
  // until a later gesture changes them.
  info.IsDown = info.IsUp = info.IsDragX = info.IsDragY = info.IsSwipe = info.IsClick = false;
  if (!TouchStep()) MouseStep();

  InputEventArgs e{&info, Time::unscaledDeltaTime()};
  // The arguments hold a pointer to info, so this value reaches the handlers although e was built
  // first.
  info.InchPosition = info.ScreenPosition / Screen::dpi();

  // Every flag is set before the first event, so an up handler can already read IsSwipe and IsClick.
  if (info.IsDown) OnDown.Invoke(this, e);
  if (info.IsUp) OnUp.Invoke(this, e);
  if (info.IsClick) OnClick.Invoke(this, e);
  if (info.IsDragX) OnDrag.Invoke(this, e);
  if (info.IsDragY) OnDrag.Invoke(this, e);
  if (info.IsSwipe) OnSwipe.Invoke(this, e);
  OnUpdate.Invoke(this, e);
  if (Input::GetKeyDown(KeyCode::Escape)) OnEscKey.Invoke();
}

bool InputManager::TouchStep() {
  const Touch* t = FollowTouch(TouchId);
  if (!t) return false;
  switch (t->phase) {
    case TouchPhase::Began:
      info.IsDown = true;
      info.ScreenPosition = Vector3(t->position);
      info.DeltaPosition = Vector3(t->deltaPosition);
      DownStep();
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // A followed touch that stays put sets no flag, yet the method still returns true, so the
      // mouse is not read in that frame.
      if (Vector3(t->position) == info.ScreenPosition) break;
      info.IsDragX = info.IsDragY = true;
      info.ScreenPosition = Vector3(t->position);
      info.DeltaPosition = Vector3(t->deltaPosition);
      MoveStep();
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      info.IsUp = true;
      // Dropping the id lets FollowTouch adopt the next touch that begins, whatever its finger id.
      TouchId = -1;
      info.ScreenPosition = Vector3(t->position);
      info.DeltaPosition = Vector3(t->deltaPosition);
      UpStep();
      break;
  }
  return true;
}

void InputManager::MouseStep() {
  Vector3 mouse = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    info.IsDown = true;
    info.DeltaPosition = Vector3::zero();
    info.ScreenPosition = mouse;
    DownStep();
  } else if (Input::GetMouseButtonUp(0)) {
    info.IsUp = true;
    // The difference needs the previous position, so it is taken before ScreenPosition is
    // overwritten.
    info.DeltaPosition = mouse - info.ScreenPosition;
    info.ScreenPosition = mouse;
    UpStep();
  } else if (Input::GetMouseButton(0) && mouse != info.ScreenPosition) {
    info.IsDragX = true;
    info.DeltaPosition = mouse - info.ScreenPosition;
    info.ScreenPosition = mouse;
    MoveStep();
  }
}

void InputManager::DownStep() {
  startX = info.ScreenPosition.x;
  startY = info.ScreenPosition.y;
  startTime = Time::time();
  startTicks_ = GameClock::Instance().scaledTicks;
  info.IsDragged = false;
  dragTotalX = dragTotalY = 0;
  downResults = GetRaycastList(info.ScreenPosition);
}

void InputManager::MoveStep() {
  float x = info.ScreenPosition.x;
  float y = info.ScreenPosition.y;
  info.DeltaFromStartPosition = Vector3(x - startX, y - startY, 0);
  // The distance from the start point, not the step since the last move, is what adds up.
  dragTotalX += std::fabs(x - startX);
  dragTotalY += std::fabs(y - startY);
  // With the threshold at 10, moves to 1, 2, 3 and 4 pixels right of the start add up to 10 and do
  // not count yet; a move to 5 makes 15 and sets the flag, which then holds until the next down.
  if (dragTotalX > totalThreshould || dragTotalY > totalThreshould) info.IsDragged = true;
}

void InputManager::UpStep() {
  float dpi = Screen::dpi();
  float diffX = info.ScreenPosition.x - startX;
  float diffY = info.ScreenPosition.y - startY;
  float dx = std::fabs(diffX) / dpi;
  float dy = std::fabs(diffY) / dpi;

  int64_t held = GameClock::Instance().scaledTicks - startTicks_;
  // A swipe has to be both quick and long. At 200 dpi the threshold of 0.1 inch is 20 pixels: a
  // quick release 40 pixels right and 10 up gives dx 0.2 and dy 0.05, hence "horizontal" with
  // swipeValue -1. Equal distances count as vertical.
  if (held < SecondsToTicks(swipeTime) && (dx > CLICK_THRESHOLD_INCH || dy > CLICK_THRESHOLD_INCH)) {
    bool horizontal = dx > dy;
    info.direction = horizontal ? "horizontal" : "vertical";
    info.swipeValue = (horizontal ? diffX : diffY) > 0 ? -1 : 1;
    info.IsSwipe = true;
  }
  info.DiffInch = std::max(dx, dy);
  upResults = GetRaycastList(info.ScreenPosition);
  // Names are compared, not objects, and two empty lists match, so a press and release over no UI
  // is also a click.
  if (info.DiffInch < CLICK_THRESHOLD_INCH && JoinNames(downResults) == JoinNames(upResults)) info.IsClick = true;
}

std::vector<RaycastResult> InputManager::GetRaycastList(Vector3 screenPoint) const {
  return EventSystem::current()->RaycastAll(Vector2(screenPoint));
}

bool InputManager::HitTestUI(Vector3 screenPoint, const GameObject* target, bool OnlyMostFront) const {
  (void)OnlyMostFront;
  std::vector<RaycastResult> hits = GetRaycastList(screenPoint);
  if (!target) return !hits.empty();
  for (const RaycastResult& hit : hits) {
    if (!hit.gameObject) continue;
    if (hit.gameObject->name().find("Button") != std::string::npos) return false;
    if (hit.gameObject == target) return true;
  }
  return false;
}

void InputManager::AddHitTestFunc(const std::string& key, HitTestCallback callback) {
  hitTestFuncMap[key] = std::move(callback);
}

bool InputManager::HitTestFunc(const std::string& key, Vector3 screenPoint) const {
  auto it = hitTestFuncMap.find(key);
  // An empty function counts as unregistered, since calling it would throw.
  if (it == hitTestFuncMap.end() || !it->second) return false;
  return it->second(screenPoint);
}

GestureInfo InputManager::GetTouchPosition() {
  GestureInfo g;
  if (const Touch* t = FollowTouch(staticTouchId)) {
    switch (t->phase) {
      case TouchPhase::Began: g.IsDown = true; break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (t->deltaPosition != Vector2::zero()) g.IsDragX = g.IsDragY = true;
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        g.IsUp = true;
        staticTouchId = -1;
        break;
    }
    g.ScreenPosition = Vector3(t->position);
    g.DeltaPosition = Vector3(t->deltaPosition);
    return g;
  }
  if (Input::GetMouseButtonDown(0)) {
    g.IsDown = true;
  } else if (Input::GetMouseButtonUp(0)) {
    g.IsUp = true;
  } else if (Input::GetMouseButton(0)) {
    // A held button sets the flag even when the mouse has not moved, unlike in MouseStep.
    g.IsDragX = true;
  } else {
    // With no touch and no button activity the position stays at its default instead of the
    // mouse's.
    return g;
  }
  g.ScreenPosition = Input::mousePosition();
  return g;
}

bool InputManager::IsClicked(float screenDiff) { return screenDiff / Screen::dpi() < CLICK_THRESHOLD_INCH; }
