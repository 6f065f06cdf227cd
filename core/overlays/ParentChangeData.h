#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

class Transform;

// One move of a control to another parent, kept so that the control can be put back where it was.
struct ParentChangeData {
  // The control's sibling index under its old parent.
  int index = -1;
  // The old parent.
  Ref<Transform> parent;
  // The moved control.
  Ref<Transform> targetTransform;
  // The control's anchored position under its old parent, taken before the move (its local position when it has
  // no rectangle).
  Vector3 originalAnchoredPosition3D;

  // Sets the control's anchored position back to originalAnchoredPosition3D; nothing once the control is gone.
  void backTransform() const;
};
