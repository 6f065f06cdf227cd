/*
 * Finds what lies under a pointer and turns input into handler calls. Process reads touches or the
 * mouse and passes them to Route, which hit-tests through RaycastAll and keeps a PointerState per
 * pointer id between frames. A press records its targets, held frames drive enter, exit and drag,
 * and Release ends the gesture. Handlers may call back into this object, so Route works on a state
 * held outside the map. Enabled systems sit in a shared list that current() searches.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace {

// Allocated once and never freed, so an event system destroyed during program exit can still
// remove itself from the list.
std::vector<EventSystem*>& Live() {
  static auto* live = new std::vector<EventSystem*>();
  return *live;
}

// What one walk carries through its recursion. The screen point and sorting order are copied into
// each hit, and depth numbers the hits in the order they are found.
struct HitWalk {
  std::vector<RaycastResult>* out;
  Vector2 screen;
  int sortingOrder = 0;
  int depth = 0;
};

// Edges count as inside. A circle takes its radius from the width alone: 100 wide gives 50,
// whatever the height.
bool MaskContains(const Mask& mask, Vector2 p, const Rect& r) {
  if (mask.shape() == Mask::Shape::Circle) {
    float radius = r.width / 2;
    return (p - r.center()).sqrMagnitude() <= radius * radius;
  }
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// Pre-order over one sorting group, so hits come out in draw order (back to front).
void Walk(const RectTransform* rt, const Rect& rect, Vector2 local, bool groupRoot, HitWalk& w) {
  const GameObject* go = rt->gameObject();
  // Checking activeSelf is enough below the starting object, because an inactive ancestor has
  // already ended the walk.
  if (go->destroyed() || !go->activeSelf()) return;
  const RectTransform::UiParts& parts = rt->parts();
  // A nested canvas with its own sorting ends the walk, since its hits must not be ranked with
  // this group's. The groupRoot flag keeps the canvas the walk starts from out of this test.
  if (!groupRoot && parts.canvas && parts.canvas->isActiveAndEnabled() && parts.canvas->overrideSorting()) return;
  for (CanvasGroup* group : parts.groups)
    if (group->isActiveAndEnabled() && !group->blocksRaycasts()) return;
  for (Graphic* g : parts.graphics) {
    if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
    if (!g->HitsLocalPoint(local, rect)) continue;
    w.out->push_back(RaycastResult{const_cast<GameObject*>(go), g, w.sortingOrder, w.depth++, w.screen});
  }
  // Tested after the object's own graphics, so a mask clips only its children. A normal mask stops
  // the walk when the point is outside (false == false), an inverted one when it is inside (true
  // == true).
  if (Mask* mask = parts.mask; mask && mask->isActiveAndEnabled()) {
    if (MaskContains(*mask, local, rect) == mask->inverted()) return;
  }
  for (const RectTransform* child : rt->childRects()) {
    Vector3 scale = child->localScale();
    // A child scaled to zero covers no area, and its scale would be a divisor below.
    if (scale.x == 0 || scale.y == 0) continue;
    // Undoes the child's placement in reverse order: position, then rotation, then scale. For an
    // unrotated child at x 10 with scale 2, parent point 30 becomes 20, then 10 in child space.
    Vector3 p = Vector3(local) - child->localPosition();
    if (child->localRotation() != Quaternion()) p = Quaternion::Inverse(child->localRotation()) * p;
    Walk(child, child->RectIn(rect), Vector2(p.x / scale.x, p.y / scale.y), false, w);
  }
}

}  // namespace

EventSystem::EventSystem() = default;

// Removes the pointer here as well as in OnDisable, so the list cannot keep a destroyed system;
// removing an absent one does nothing.
EventSystem::~EventSystem() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// The first enabled system in registration order wins. The built-in one is created on first need
// and not added to the list here, so a scene system takes over once it is enabled.
EventSystem* EventSystem::current() {
  for (EventSystem* es : Live())
    if (es->isActiveAndEnabled()) return es;
  static auto* builtIn = new EventSystem();
  return builtIn;
}

void EventSystem::OnEnable() {
  auto& live = Live();
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

// Gestures in progress are dropped without up, end-drag or exit calls.
void EventSystem::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  pointers_.clear();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<RaycastResult> all;
  std::vector<Canvas*> groups = Canvas::SortingGroups();
  // Groups are taken in reverse and each group's hits are appended in reverse, because Walk
  // reports them back to front. Callers rely on the front element being the topmost hit.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    Canvas* canvas = *it;
    RectTransform* rt = canvas->rectTransform();
    Canvas* root = canvas->rootCanvas();
    if (!rt || !root || !root->rectTransform()) continue;
    float scale = root->scaleFactor();
    if (scale <= 0) continue;
    Rect rootRect = root->rectTransform()->rect();
    // Converts pixels to canvas units, then shifts to the root's local origin. With scale 0.5 and
    // a rect position of (-1280, -720), pixel (640, 360) becomes (1280, 720) and then (0, 0).
    Vector2 rootLocal = screenPoint / scale + rootRect.position();
    Vector2 local = rootLocal;
    // A nested canvas may be moved, rotated or scaled within the root, so the point goes through
    // world space to reach its local space.
    if (canvas != root) {
      Vector3 world = root->rectTransform()->TransformPoint(Vector3(rootLocal));
      local = Vector2(rt->InverseTransformPoint(world));
    }
    std::vector<RaycastResult> hits;
    HitWalk w{&hits, screenPoint, canvas->sortingOrder(), 0};
    Walk(rt, rt->rect(), local, true, w);
    all.insert(all.end(), hits.rbegin(), hits.rend());
  }
  return all;
}

// Any touch keeps the mouse from being read that frame. With no touch and no button activity
// nothing is routed, so enter and exit are reported only as part of a press, not for a hovering
// mouse.
void EventSystem::Process() {
  const std::vector<Touch>& touches = Input::touches();
  if (!touches.empty()) {
    for (const Touch& t : touches) {
      Phase phase = Phase::Held;
      switch (t.phase) {
        case TouchPhase::Began: phase = Phase::Down; break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: phase = Phase::Held; break;
        case TouchPhase::Ended: phase = Phase::Up; break;
        case TouchPhase::Canceled: phase = Phase::Cancel; break;
      }
      Route(t.fingerId, phase, t.position);
    }
    return;
  }
  Vector2 mouse(Input::mousePosition());
  if (Input::GetMouseButtonDown(0))
    Route(Input::kMouse, Phase::Down, mouse);
  else if (Input::GetMouseButtonUp(0))
    Route(Input::kMouse, Phase::Up, mouse);
  else if (Input::GetMouseButton(0))
    Route(Input::kMouse, Phase::Held, mouse);
}

// Rewrites the event's raw pointers from the refs before handlers see them, as an object may have
// been destroyed since the last frame. The enter target shows only while the pointer is inside it.
void EventSystem::Refresh(PointerState& s) const {
  s.data.rawPointerPress = s.rawPress.get();
  s.data.pointerPress = s.press.get();
  s.data.pointerDrag = s.drag.get();
  s.data.pointerEnter = s.entered ? s.enterTarget.get() : nullptr;
}

// Down builds a fresh state and picks the targets for the whole gesture; the other phases continue
// a held one. Calls on a press run in the order enter, down, potential drag.
void EventSystem::Route(int pointerId, Phase phase, Vector2 position) {
  using namespace ExecuteEvents;
  if (phase == Phase::Down) {
    auto old = pointers_.find(pointerId);
    if (old != pointers_.end()) {
      // A press whose release never arrived ends before the new one starts.
      PointerState stale = std::move(old->second);
      pointers_.erase(old);
      if (stale.held) Release(stale, true);
    }
    PointerState s;
    s.held = true;
    PointerEventData& d = s.data;
    d.pointerId = pointerId;
    d.position = d.pressPosition = position;
    d.eligibleForClick = true;
    std::vector<RaycastResult> hits = RaycastAll(position);
    if (!hits.empty()) d.pointerCurrentRaycast = d.pointerPressRaycast = hits.front();
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    s.rawPress = MakeRef(hit);
    d.rawPointerPress = hit;
    // Enter comes first, so a handler that reacts to both sees the press once.
    if (GameObject* enter = GetEventHandler<IPointerEnterHandler>(hit)) {
      s.enterTarget = MakeRef(enter);
      s.entered = true;
      d.pointerEnter = enter;
      Execute<IPointerEnterHandler>(enter, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, "OnPointerDown",
                                                              [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not presses still becomes the press target, which the
    // enter and exit tracking on held frames requires.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    s.press = MakeRef(press);
    // Looked up separately from the press target, since a child may take the press while an
    // ancestor takes the click.
    s.clickTarget = MakeRef(GetEventHandler<IPointerClickHandler>(hit));
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    s.drag = MakeRef(drag);
    Refresh(s);
    if (drag)
      Execute<IInitializePotentialDragHandler>(
          drag, "OnInitializePotentialDrag", [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    // Stored only after the handlers have run, replacing any state they may have left under this
    // id.
    pointers_.insert_or_assign(pointerId, std::move(s));
    return;
  }

  auto found = pointers_.find(pointerId);
  // A move or release without a recorded press is ignored, for example after ClearPointers dropped
  // the gesture.
  if (found == pointers_.end() || !found->second.held) return;
  // Handlers may clear or restart pointers while they run; the gesture is worked on outside the map.
  PointerState s = std::move(found->second);
  pointers_.erase(found);
  PointerEventData& d = s.data;
  // The delta must be taken before the stored position is overwritten.
  d.delta = position - d.position;
  d.position = position;
  std::vector<RaycastResult> hits = RaycastAll(position);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  Refresh(s);

  if (phase != Phase::Held) {
    Release(s, phase == Phase::Cancel);
    return;
  }

  // Enter and exit follow the press target while the pointer is held.
  if (GameObject* target = s.enterTarget.get(); target && s.press) {
    // Only the topmost hit counts, so the pointer is outside when something unrelated covers the
    // target. Once a drag has cleared the press target, this tracking stops and Release sends the
    // final exit.
    GameObject* over = d.pointerCurrentRaycast.gameObject;
    bool inside = over && over->transform()->IsChildOf(target->transform());
    if (inside != s.entered) {
      s.entered = inside;
      d.pointerEnter = inside ? target : nullptr;
      if (inside)
        Execute<IPointerEnterHandler>(target, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
      else
        Execute<IPointerExitHandler>(target, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
  }

  GameObject* drag = s.drag.get();
  if (drag && !d.dragging) {
    // Measured from the press point, so slow movement adds up. With threshold 10, a move of (6, 8)
    // gives 100 > 100 and does not start a drag, while (7, 8) gives 113 and does.
    Vector2 moved = position - d.pressPosition;
    float threshold = static_cast<float>(dragThreshold_);
    bool start = d.useDragThreshold ? moved.sqrMagnitude() > threshold * threshold : d.delta != Vector2::zero();
    if (start) {
      d.dragging = true;
      Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      // The drag handler takes the gesture over: the pressed control is released and can no longer click.
      GameObject* press = s.press.get();
      // When one object is both pressed and dragged it keeps its press until release; the dragging
      // flag alone then rules out the click.
      if (press && press != drag) {
        ExecuteHierarchy<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        s.press = {};
        d.pointerPress = nullptr;
        d.eligibleForClick = false;
      }
    }
  }
  // The target is read again because OnBeginDrag may have destroyed it. The frame that starts a
  // drag also sends its first OnDrag if the pointer moved.
  if (d.dragging && (drag = s.drag.get()) && d.delta != Vector2::zero())
    Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
  // If a handler started a new press under this id meanwhile, try_emplace keeps that one and the
  // old gesture is discarded.
  pointers_.try_emplace(pointerId, std::move(s));
}

// Ends a gesture in the order up, click, end drag, exit. Cancelling suppresses only the click, so
// handlers still get the calls that undo a press, drag or hover.
void EventSystem::Release(PointerState& s, bool cancelled) {
  using namespace ExecuteEvents;
  PointerEventData& d = s.data;
  Refresh(s);
  s.held = false;
  if (GameObject* press = s.press.get())
    ExecuteHierarchy<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* clickTarget = s.clickTarget.get();
  // The release must resolve to the same click handler as the press. Pressing one child of a
  // button and releasing over another still clicks, as both lead up to the button.
  if (!cancelled && d.eligibleForClick && !d.dragging && clickTarget &&
      GetEventHandler<IPointerClickHandler>(d.pointerCurrentRaycast.gameObject) == clickTarget)
    Execute<IPointerClickHandler>(clickTarget, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (GameObject* drag = s.drag.get(); drag && d.dragging)
    Execute<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  if (GameObject* enter = s.enterTarget.get(); enter && s.entered) {
    s.entered = false;
    Execute<IPointerExitHandler>(enter, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  }
  // Cleared last, so the up and end-drag handlers can still see that a drag was under way.
  d.pointerEnter = nullptr;
  d.dragging = false;
}
