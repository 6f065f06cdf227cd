/*
 * Restores a moved control's recorded position, which is relative to its old parent, so the
 * control has to be back under that parent before the call.
 */
#include "core/overlays/ParentChangeData.h"

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

void ParentChangeData::backTransform() const {
  Transform* target = targetTransform.get();
  if (!target) return;
  if (auto* rect = dynamic_cast<RectTransform*>(target)) {
    rect->SetAnchoredPosition3D(originalAnchoredPosition3D);
  } else {
    target->SetLocalPosition(originalAnchoredPosition3D);
  }
}
