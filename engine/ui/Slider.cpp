/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. Changes to
 * the value, the range or the rounding go through Set, which cleans the value, stores it, updates
 * the visuals and then notifies. Pointer input becomes a share of the track and takes the same
 * path through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiModule.h"

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::Clean(float v) const {
  // Ordering the bounds lets the minimum be larger than the maximum.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = v < lo ? lo : (v > hi ? hi : v);
  if (wholeNumbers_) v = std::nearbyint(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  float clean = Clean(v);
  bool changed = clean != value_;
  value_ = clean;
  // Runs even when the value is unchanged, because the range may not be: 5 sits at 0.5 in 0..10
  // but at 0.25 in 0..20. Listeners are called last and so find the new value and visuals in
  // place.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(clean);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: value 2 from 10 to 0 gives -8 / -10
  // = 0.8.
  if (max_ == min_) return 0;
  float t = (value_ - min_) / (max_ - min_);
  return t < 0 ? 0 : (t > 1 ? 1 : t);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rt) {
  fill_ = MakeRef(rt);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
  handle_ = MakeRef(rt);
  UpdateVisuals();
}

int Slider::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

// Only the anchors on the sliding axis change. At t = 0.25 a left-to-right fill spans 0..0.25 with
// the handle at 0.25; right-to-left, the fill spans 0.75..1 with the handle at 0.75.
void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int a = axis();
  auto setAxis = [a](Vector2 v, float value) {
    (a == 0 ? v.x : v.y) = value;
    return v;
  };
  if (RectTransform* fill = fill_.get()) {
    Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
    if (reversed()) {
      lo = setAxis(lo, 1 - t);
      hi = setAxis(hi, 1);
    } else {
      lo = setAxis(lo, 0);
      hi = setAxis(hi, t);
    }
    fill->SetLayout(lo, hi, fill->pivot(), fill->anchoredPosition(), fill->sizeDelta());
  }
  if (RectTransform* handle = handle_.get()) {
    float at = reversed() ? 1 - t : t;
    Vector2 lo = setAxis(handle->anchorMin(), at), hi = setAxis(handle->anchorMax(), at);
    handle->SetLayout(lo, hi, handle->pivot(), handle->anchoredPosition(), handle->sizeDelta());
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Cleans the starting value and lays out the fill and handle without raising an event.
  Set(value_, false);
}

void Slider::UpdateFromPointer(const PointerEventData& data) {
  // The track is the handle's parent, else the fill's, else the slider itself.
  const RectTransform* track = nullptr;
  if (RectTransform* h = handle_.get()) track = dynamic_cast<const RectTransform*>(h->parent());
  if (!track)
    if (RectTransform* f = fill_.get()) track = dynamic_cast<const RectTransform*>(f->parent());
  if (!track) track = dynamic_cast<const RectTransform*>(transform());
  Vector2 local;
  if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(track, data.position, local)) return;
  Rect r = track->rect();
  float size = axis() == 0 ? r.width : r.height;
  // A track without length has no share to compute and would divide by zero.
  if (size <= 0) return;
  // Local points are relative to the pivot, so the lower edge is subtracted first. On a 200-wide
  // track with a centred pivot, x = 50 gives (50 + 100) / 200 = 0.75, or 0.25 when reversed.
  float t = axis() == 0 ? (local.x - r.xMin()) / size : (local.y - r.yMin()) / size;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsLive(this) || !IsInteractable()) return;
  // The value jumps to the press point without waiting for a drag.
  UpdateFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (!IsLive(this) || !IsInteractable()) return;
  UpdateFromPointer(data);
}

// Small movements after the press should move the value too, so the drag does not wait for the
// threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }
