#pragma once
#include "engine/math/Vector.h"
#include "engine/rx/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"

class RectTransform;

// A scroll view: a drag that passes the event system's threshold moves its content inside the viewport, on the
// allowed axes. Without inertia the content stops where the finger leaves it; clamped movement keeps content that
// is larger than the viewport covering it.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // How far the content may move.
  enum class MovementType { Unrestricted, Clamped };

  // Raised with the content's anchored position after each move by a drag.
  Event<Vector2> onValueChanged;

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* rt);
  // The visible window; the scroll view's own rectangle unless set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* rt);
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movement_; }
  void SetMovementType(MovementType m) { movement_ = m; }
  // Kept for the scene's settings; the content never coasts after a release.
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // True while a drag moves the content.
  bool dragging() const { return dragging_; }

  void OnDisable() override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 private:
  Vector2 Clamp(Vector2 anchored) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_ = MovementType::Clamped;
  bool inertia_ = false;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
};
