#pragma once
// Small pieces the step builders share: balloons, arrows, hint placement and the handle of a step still open.
#include <functional>
#include <memory>
#include <utility>

#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "tutorials/Invoker.h"
#include "tutorials/TutorialBase.h"

namespace StepParts {

using Param = std::shared_ptr<InvokerParam>;

// Shows a balloon with the common animation, or only switches it on.
inline void ShowBalloon(GameObject* balloon, bool animated) {
  if (!balloon) return;
  if (animated) {
    ViewUtils::ShowTutorialDialog(balloon, TutorialBase::kDialogShowSeconds);
  } else {
    balloon->SetActive(true);
  }
}

// Hides a balloon and forgets it, or only switches it off.
inline void HideBalloon(GameObject* balloon, bool animated) {
  if (!balloon) return;
  if (animated) {
    ViewUtils::HideTutorialDialog(balloon);
  } else {
    balloon->SetActive(false);
  }
}

inline void Arm(BaseButton* arrow, std::function<void()> onClick) {
  if (arrow) arrow->SetDelayOnceClick(std::move(onClick));
}

inline void Disarm(BaseButton* arrow) {
  if (arrow) arrow->UnSetDelayOnceClick();
}

// Where a hint goes: the control's local position moved by (dx, dy).
inline void PlaceHint(GameObject* hint, Transform* control, float dx, float dy) {
  if (!hint || !control) return;
  const Vector3 at = control->localPosition();
  hint->transform()->SetLocalPosition(Vector3(at.x + dx, at.y + dy, at.z));
}

inline Transform* TransformOf(const Ref<GameObject>& object) {
  GameObject* go = object.get();
  return go ? go->transform() : nullptr;
}

// The step's handle while the step is still open; null once it has ended or the runner has let it go.
inline Param OpenStep(const std::weak_ptr<InvokerParam>& weak) {
  Param p = weak.lock();
  return p && !p->isLock ? p : nullptr;
}

// Draws the main camera above the stage's 2D layers but below the shot bar, as while pieces are being laid.
inline void MainCameraToShotDepth() {
  if (Camera* camera = Camera::main()) camera->SetDepth(1);
}

}  // namespace StepParts
