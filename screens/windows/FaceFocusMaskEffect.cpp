/*
 * Drives a single size tween on a square UI mask, shared by the three methods that open, narrow
 * and close it, each of which kills the running tween before touching the mask. Callers reach the
 * component through a static reference that Wake() fills and that OnDestroy() or a game reset
 * clears.
 */
#include "screens/windows/FaceFocusMaskEffect.h"

#include <utility>

#include "core/flow/GameReset.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace {
Ref<FaceFocusMaskEffect>& Registered() {
  static Ref<FaceFocusMaskEffect> effect;
  return effect;
}
[[maybe_unused]] const bool kReset = GameReset::Register("FaceFocusMaskEffect", [] { Registered() = nullptr; });
}  // namespace

FaceFocusMaskEffect* FaceFocusMaskEffect::instance() { return Registered().get(); }

void FaceFocusMaskEffect::Wake() { Registered() = MakeRef(this); }

void FaceFocusMaskEffect::OnDestroy() {
  tween_.Kill();
  // Another instance may have registered since, so only the current holder clears the reference.
  if (Registered().get() == this) Registered() = nullptr;
}

void FaceFocusMaskEffect::Ready() {
  RectTransform* mask = maskTransform.get();
  if (!mask) return;
  tween_.Kill();
  mask->gameObject()->SetActive(true);
  mask->SetSizeDelta(Vector2(kReadySize, kReadySize));
}

void FaceFocusMaskEffect::ScaleTo(Vector2 pointFromCenter, int destMaskSize, float duration, float startDelay,
                                  std::function<void()> callback) {
  RectTransform* mask = maskTransform.get();
  if (!mask) {
    // Without a mask the callback still runs, at once, so a caller that waits for it can go on.
    if (callback) callback();
    return;
  }
  tween_.Kill();
  mask->SetAnchoredPosition(pointFromCenter);
  // The two offsets cancel: a mask at (120, -40) puts the picture at (-120, 40).
  if (RectTransform* image = imageTransform.get()) image->SetAnchoredPosition(-pointFromCenter);
  mask->gameObject()->SetActive(true);
  const float size = static_cast<float>(destMaskSize);
  tween_ = tw::SizeDelta(mask, Vector2(size, size), duration).SetDelay(startDelay).OnComplete(std::move(callback));
}

void FaceFocusMaskEffect::ScaleToZero(float duration, std::function<void()> callback) {
  RectTransform* mask = maskTransform.get();
  if (!mask) {
    if (callback) callback();
    return;
  }
  tween_.Kill();
  // Read after the kill, so closing during an unfinished ScaleTo() keeps the size reached so far,
  // not destMaskSize.
  const Vector2 former = mask->sizeDelta();
  Ref<RectTransform> target = maskTransform;
  tween_ = tw::SizeDelta(mask, Vector2(0, 0), duration)
               .SetEase(Ease::InOutExpo)
               .OnComplete([target, former, callback = std::move(callback)] {
                 // The mask may be gone by the time the tween completes, so it is looked up again;
                 // the callback runs either way.
                 if (RectTransform* m = target.get()) {
                   m->SetSizeDelta(former);
                   m->gameObject()->SetActive(false);
                 }
                 if (callback) callback();
               });
}
