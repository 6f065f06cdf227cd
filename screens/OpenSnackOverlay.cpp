/*
 * Opens and closes the panel and reports each change through observer, whose value is set last, so
 * a listener finds the overlay already switched.
 */
#include "screens/OpenSnackOverlay.h"

#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr float kShowSeconds = 0.15f;
}  // namespace

void OpenSnackOverlay::Show() {
  if (BaseButton* button = overlay.get()) button->gameObject()->SetActive(true);
  ViewUtils::ShowCommonAnimation(content.get(), kShowSeconds);
  observer.SetValue("show");
}

void OpenSnackOverlay::Hide() {
  if (BaseButton* button = overlay.get()) button->gameObject()->SetActive(false);
  observer.SetValue("hide");
}

void OpenSnackOverlay::OnEnable() {
  // Enabling again must not stack a second subscription, or one tap would call Hide twice.
  clickSubscription_.Dispose();
  if (BaseButton* button = overlay.get()) clickSubscription_ = button->onClick.Subscribe([this] { Hide(); });
}

void OpenSnackOverlay::OnDisable() { clickSubscription_.Dispose(); }
