#pragma once
#include "engine/rx/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

class RectTransform;

// A control that picks a value between a minimum and a maximum by pressing or dragging along its track; the value
// follows the pointer continuously while it is dragged.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  // Which way the value grows.
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // Raised with the new value whenever it changes, from the pointer or from code.
  Event<float> onValueChanged;

  float minValue() const { return min_; }
  void SetMinValue(float v);
  float maxValue() const { return max_; }
  void SetMaxValue(float v);
  // Values are rounded to whole numbers (halves to even).
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers).
  void SetValue(float v);
  // Sets the value without raising onValueChanged.
  void SetValueWithoutNotify(float v);
  // The value as a share of the range, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  // The filled part of the track, stretched from the start to the value.
  RectTransform* fillRect() const { return fill_.get(); }
  void SetFillRect(RectTransform* rt);
  // The handle, anchored at the value.
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* rt);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;

 private:
  float Clean(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateFromPointer(const PointerEventData& data);
  int axis() const;
  bool reversed() const;

  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};
