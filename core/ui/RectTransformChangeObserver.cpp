/*
 * Reads size and position from the object's transform on every call, caching nothing, and passes
 * the engine's size callback on to the channel.
 */
#include "core/ui/RectTransformChangeObserver.h"

#include "engine/ui/RectTransform.h"

namespace {
// Null for a plain transform, which both getters turn into zero.
const RectTransform* RectOf(const Component* c) { return dynamic_cast<const RectTransform*>(c->transform()); }
}  // namespace

Vector2 RectTransformChangeObserver::sizeDelta() const {
  const RectTransform* rt = RectOf(this);
  return rt ? rt->sizeDelta() : Vector2::zero();
}

Vector3 RectTransformChangeObserver::anchoredPosition3D() const {
  const RectTransform* rt = RectOf(this);
  return rt ? rt->anchoredPosition3D() : Vector3::zero();
}

void RectTransformChangeObserver::OnRectTransformDimensionsChange() {
  eventObserver.Dispatch(StateModel::SizeChange::CHANGED);
}
