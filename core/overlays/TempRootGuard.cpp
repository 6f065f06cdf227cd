/*
 * Switches a full-screen child image on and off through one registered component. Wake has to run
 * first, as it both registers the guard and finds the image.
 */
#include "core/overlays/TempRootGuard.h"

#include "core/flow/GameReset.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace {
Ref<TempRootGuard>& Registered() {
  static Ref<TempRootGuard> guard;
  return guard;
}

[[maybe_unused]] const bool kReset = GameReset::Register("TempRootGuard", [] { Registered() = nullptr; });

void SetGuardShown(const Ref<GameObject>& image, bool shown) {
  if (GameObject* go = image.get()) {
    go->SetActive(shown);
    return;
  }
  LogWarning("TempRootGuard: no guard image to " + std::string(shown ? "show" : "hide"));
}
}  // namespace

TempRootGuard* TempRootGuard::Instance() { return Registered().get(); }

void TempRootGuard::Wake() {
  Registered() = MakeRef(this);
  Transform* child = transform()->Find("Image");
  // Without the child the reference stays empty, and showing or hiding then logs a warning and
  // does nothing else.
  image = MakeRef(child ? child->gameObject() : nullptr);
}

void TempRootGuard::OnDestroy() {
  // A guard that has already been replaced by a newer one must leave that registration alone.
  if (Registered().get() == this) Registered() = nullptr;
}

void TempRootGuard::ShowTutorialGuard() { SetGuardShown(image, true); }

void TempRootGuard::HideTutorialGuard() { SetGuardShown(image, false); }
