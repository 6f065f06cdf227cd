/*
 * Covers and uncovers the screen with a circular window and with black, white and transparent
 * overlays. Wake registers the component for instance() and collects the parts that the other
 * methods need. The circle methods share PlaceCircleMask, which sets the starting size before a
 * tween runs to the final one. Where a part is missing a warning is logged, and the timed effects
 * still run their callback after their usual duration.
 */
#include "core/overlays/Effect.h"

#include <string>
#include <utility>

#include "core/flow/GameReset.h"
#include "core/ui/BaseButton.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kShowSeconds = 0.4f;
constexpr float kHideSeconds = 0.5f;
constexpr float kEndingFadeInSeconds = 1.0f;
constexpr float kEndingFadeOutSeconds = 0.5f;
constexpr float kBlackDimAlpha = 0.4f;

Ref<Effect>& Registered() {
  // A function-local static is built on first use, so it is ready whichever static initialiser
  // asks for it first.
  static Ref<Effect> effect;
  return effect;
}

[[maybe_unused]] const bool kReset = GameReset::Register("Effect", [] { Registered() = nullptr; });

void SetShown(const Ref<GameObject>& overlay, bool shown, const char* what) {
  if (GameObject* go = overlay.get()) {
    go->SetActive(shown);
    return;
  }
  LogWarning(std::string("Effect: no ") + what + " to " + (shown ? "show" : "hide"));
}

void Call(const std::function<void()>& callback) {
  // Calling an empty std::function throws, and the callbacks are optional, hence the test.
  if (callback) callback();
}

// Stands in for a transition that cannot run, so that the caller still hears back when it would have ended.
void CallAfter(float seconds, std::function<void()> callback) {
  // With no callback there is nothing to wait for, so no tween is started.
  if (callback) tw::Custom({}, {}, seconds).OnComplete(std::move(callback));
}
}  // namespace

Effect* Effect::instance() { return Registered().get(); }

void Effect::Wake() {
  // If several components wake, the last one is the one that instance() returns.
  Registered() = MakeRef(this);
  TakeParts();
}

void Effect::TakeParts() {
  // The test on circleMaskRect makes repeated calls cheap: once it is filled, the child is not
  // searched for again.
  if (GameObject* mask = circleMask.get(); mask && !circleMaskRect) {
    circleMaskRect = MakeRef(dynamic_cast<RectTransform*>(mask->transform()));
    Transform* child = mask->transform()->Find("Image");
    // Without a child named "Image" both picture references stay empty, and the window still works
    // without its counter-movement.
    circleMaskImage = MakeRef(child ? child->gameObject() : nullptr);
    circleMaskImageRect = MakeRef(child ? dynamic_cast<RectTransform*>(child) : nullptr);
  }
  if (GameObject* overlay = transparentOverlay.get(); overlay && !transparentButton)
    transparentButton = MakeRef(overlay->GetComponent<BaseButton>());
}

void Effect::OnDestroy() {
  // Compares first, so that an older component being destroyed does not unregister a newer one
  // that has taken its place.
  if (Registered().get() == this) Registered() = nullptr;
}

bool Effect::PlaceCircleMask(Vector2 point, Vector2 size, const char* what) {
  TakeParts();
  GameObject* mask = circleMask.get();
  RectTransform* rect = circleMaskRect.get();
  if (!mask || !rect) {
    LogWarning(std::string("Effect: no circle mask for ") + what);
    return false;
  }
  mask->SetActive(true);
  // The picture is a child of the window, so the two offsets cancel out: a window at (100, 50)
  // with its picture at (-100, -50) leaves the picture at (0, 0).
  rect->SetAnchoredPosition(point);
  // The picture moves against the window, so it stays put on screen wherever the window opens.
  if (RectTransform* picture = circleMaskImageRect.get()) picture->SetAnchoredPosition(-point);
  rect->SetSizeDelta(size);
  return true;
}

void Effect::ShowByCircleMask(Vector2 point, std::function<void()> callback) {
  if (!PlaceCircleMask(point, Vector2::zero(), "ShowByCircleMask"))
    return CallAfter(kShowSeconds, std::move(callback));
  // The field holds a radius while the rectangle takes a diameter: 2572 gives a width and height
  // of 5144.
  const float full = 2.0f * static_cast<float>(circkeMaxSize);
  // The handler captures its own Ref instead of this, so it does not depend on the component still
  // existing when the tween ends.
  Ref<GameObject> mask = circleMask;
  tw::SizeDelta(circleMaskRect.get(), Vector2(full, full), kShowSeconds)
      .OnComplete([mask, callback = std::move(callback)] {
        if (GameObject* go = mask.get()) go->SetActive(false);
        Call(callback);
      });
}

void Effect::HideByCircleMask(Vector2 point, std::function<void()> callback) {
  CloseCircleMask(point, Vector2::zero(), std::move(callback), "HideByCircleMask");
}

void Effect::FocusInByCircleMask(Vector2 point, Vector2 size, std::function<void()> callback) {
  CloseCircleMask(point, size, std::move(callback), "FocusInByCircleMask");
}

void Effect::CloseCircleMask(Vector2 point, Vector2 size, std::function<void()> callback, const char* what) {
  // The window starts at the full 5144 and shrinks to the requested size. HideByCircleMask passes
  // zero and closes it completely, while FocusInByCircleMask leaves a gap.
  const float full = 2.0f * static_cast<float>(circkeMaxSize);
  if (!PlaceCircleMask(point, Vector2(full, full), what)) return CallAfter(kHideSeconds, std::move(callback));
  tw::SizeDelta(circleMaskRect.get(), size, kHideSeconds).OnComplete(std::move(callback));
}

void Effect::ShowBlackOverlay() { SetShown(blackOverlay, true, "black overlay"); }

void Effect::HideBlackOverlay() { SetShown(blackOverlay, false, "black overlay"); }

void Effect::ShowWhiteOverlay() { SetShown(whiteOverlay, true, "white overlay"); }

void Effect::HideWhiteOverlay() { SetShown(whiteOverlay, false, "white overlay"); }

void Effect::ShowTransparentOverlay() { SetShown(transparentOverlay, true, "transparent overlay"); }

void Effect::HideTransparentOverlay() { SetShown(transparentOverlay, false, "transparent overlay"); }

void Effect::SetClickTransparentOverlay(std::function<void()> callback) {
  // Tries again here, because the overlay field may have been set after Wake ran. If there is
  // still no button, the callback is dropped and will not run.
  TakeParts();
  BaseButton* button = transparentButton.get();
  if (!button) {
    LogWarning("Effect: no transparent overlay button to arm");
    return;
  }
  button->OnceClick(std::move(callback));
}

void Effect::UnsetClickTransparentOverlay() {
  TakeParts();
  if (BaseButton* button = transparentButton.get()) button->ResetOnceClick();
}

Image* Effect::BlackImage(const char* what) const {
  GameObject* go = blackOverlay.get();
  // A missing overlay and an overlay without an Image both give null and the same warning, so
  // callers test one result.
  Image* image = go ? go->GetComponent<Image>() : nullptr;
  if (!image) LogWarning(std::string("Effect: no black overlay image for ") + what);
  return image;
}

void Effect::FadeInEndingBlack(std::function<void()> callback) {
  Image* image = BlackImage("FadeInEndingBlack");
  if (!image) return CallAfter(kEndingFadeInSeconds, std::move(callback));
  // A found image proves that the overlay exists, so it is used unchecked here. The alpha goes to
  // 0 straight away, whatever value an earlier use left behind.
  blackOverlay->SetActive(true);
  image->SetAlpha(0);
  tw::Fade(image, 1, kEndingFadeInSeconds).SetEase(Ease::Linear).OnComplete(std::move(callback));
}

void Effect::FadeOutEndingBlack(std::function<void()> callback) {
  Image* image = BlackImage("FadeOutEndingBlack");
  if (!image) return CallAfter(kEndingFadeOutSeconds, std::move(callback));
  Ref<GameObject> overlay = blackOverlay;
  // The fade starts at the present alpha, so a dimmed overlay goes from 0.4 to 0. The alpha stays
  // at 0 after the overlay is switched off.
  tw::Fade(image, 0, kEndingFadeOutSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([overlay, callback = std::move(callback)] {
        if (GameObject* go = overlay.get()) go->SetActive(false);
        Call(callback);
      });
}

void Effect::BackEndingBlack() {
  // Needed after FadeOutEndingBlack, because ShowBlackOverlay switches the object on without
  // touching its alpha and would show an invisible image.
  if (Image* image = BlackImage("BackEndingBlack")) image->SetAlpha(kBlackDimAlpha);
}
