#pragma once
#include "core/channels/ReactivePropertyEvent.h"
#include "core/flow/StateModel.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

// Publishes CHANGED each time the engine reports that its rectangle changed size.
class RectTransformChangeObserver : public Component {
 public:
  // The channel that carries CHANGED.
  ReactivePropertyEvent<StateModel::SizeChange> eventObserver;

  // The size delta of its rectangle (zero on an object without a rect transform).
  Vector2 sizeDelta() const;
  // The anchored position of its rectangle, with the local z.
  Vector3 anchoredPosition3D() const;

  // Dispatches CHANGED.
  void OnRectTransformDimensionsChange() override;
};
