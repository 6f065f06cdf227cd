/*
 * Moves a content rectangle with the pointer during a drag. OnBeginDrag stores the press point in
 * viewport space and the content's anchored position; OnDrag works out each target afresh from
 * those two starts, so rounding does not build up from one event to the next. Clamp then limits
 * the target, and listeners hear of it after the content has moved. Without a successful
 * OnBeginDrag, dragging_ stays false and OnDrag does nothing.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiModule.h"

void ScrollRect::SetContent(RectTransform* rt) { content_ = MakeRef(rt); }

void ScrollRect::SetViewport(RectTransform* rt) { viewport_ = MakeRef(rt); }

// Null when no viewport is set and the object's own transform is not a RectTransform, so the drag
// handlers test the result.
RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::OnDisable() { dragging_ = false; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* view = viewport();
  RectTransform* content = content_.get();
  if (!IsLive(this) || !view || !content) return;
  // From the press point, so the content follows the finger exactly, the threshold distance included.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, data.pressPosition, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
  OnDrag(data);
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* view = viewport();
  RectTransform* content = content_.get();
  if (!dragging_ || !IsLive(this) || !view || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, data.position, local)) return;
  // Viewport units to the units of the content's anchored position.
  Vector2 delta = local - pointerStart_;
  // A delta in viewport units is already right when the viewport is the parent. Otherwise both
  // points go through world space, and subtracting them cancels the offset between the two spaces,
  // leaving only scale and rotation.
  if (const Transform* parent = content->parent(); parent && parent != view) {
    Vector3 a = parent->InverseTransformPoint(view->TransformPoint(Vector3(pointerStart_)));
    Vector3 b = parent->InverseTransformPoint(view->TransformPoint(Vector3(local)));
    delta = Vector2(b - a);
  }
  Vector2 target = contentStart_ + delta;
  if (!horizontal_) target.x = contentStart_.x;
  if (!vertical_) target.y = contentStart_.y;
  if (movement_ == MovementType::Clamped) target = Clamp(target);
  // A drag held against a clamped edge keeps giving the same target, which raises no event.
  if (target == content->anchoredPosition()) return;
  content->SetAnchoredPosition(target);
  onValueChanged.Invoke(target);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  (void)data;
  dragging_ = false;
}

// Needs a live viewport and content, which OnDrag has checked. The content is still at its old
// position here, so its present corners are shifted by the wanted move before they are compared
// with the viewport.
Vector2 ScrollRect::Clamp(Vector2 anchored) const {
  RectTransform* view = viewport();
  RectTransform* content = content_.get();
  Vector2 current = content->anchoredPosition();
  // The content's corners in viewport space if it sat at the wanted position.
  Vector3 corners[4];
  content->GetWorldCorners(corners);
  Vector3 lo = view->InverseTransformPoint(corners[0]);
  Vector3 hi = view->InverseTransformPoint(corners[2]);
  Vector2 shiftInView;
  {
    Vector3 a = view->InverseTransformPoint(content->parent() ? content->parent()->TransformPoint(Vector3(current))
                                                              : Vector3(current));
    Vector3 b = view->InverseTransformPoint(content->parent() ? content->parent()->TransformPoint(Vector3(anchored))
                                                              : Vector3(anchored));
    shiftInView = Vector2(b - a);
  }
  Rect v = view->rect();
  Vector2 fix;
  // Returns the move that closes a gap at either edge. With a viewport of 0..100, content at
  // 20..320 gives -20 and content at -250..50 gives 50.
  auto axisFix = [](float cLo, float cHi, float vLo, float vHi) {
    // Content no larger than the viewport is not moved on that axis.
    if (cHi - cLo <= vHi - vLo) return 0.0f;
    if (cLo > vLo) return vLo - cLo;
    if (cHi < vHi) return vHi - cHi;
    return 0.0f;
  };
  float loX = lo.x + shiftInView.x, hiX = hi.x + shiftInView.x;
  float loY = lo.y + shiftInView.y, hiY = hi.y + shiftInView.y;
  fix.x = axisFix(loX, hiX, v.xMin(), v.xMax());
  fix.y = axisFix(loY, hiY, v.yMin(), v.yMax());
  // An axis where the content fits keeps its current position, so the drag has no effect there.
  if (hiX - loX <= v.width) anchored.x = current.x;
  if (hiY - loY <= v.height) anchored.y = current.y;
  if (fix == Vector2::zero()) return anchored;
  // The fix is in viewport units; bring it back to the content's parent space.
  const Transform* parent = content->parent();
  // The fix is a displacement, so the origin is converted too and subtracted to drop the
  // translation.
  Vector3 p0 = parent ? parent->InverseTransformPoint(view->TransformPoint(Vector3(0, 0, 0))) : Vector3();
  Vector3 p1 = parent ? parent->InverseTransformPoint(view->TransformPoint(Vector3(fix))) : Vector3(fix);
  return anchored + Vector2(p1 - p0);
}
