/*
 * Animates one picture for pause and resume and keeps track of the registered indicator. Both
 * animations begin in Restart, which clears what the previous one left behind, so either can
 * interrupt the other midway.
 */
#include "capture/panel/PlayPauseIndicator.h"

#include "core/flow/GameReset.h"
#include "core/overlays/ViewUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace {
Ref<PlayPauseIndicator>& Registered() {
  static Ref<PlayPauseIndicator> indicator;
  return indicator;
}

// The constant exists for its initialiser, which registers the reset callback during static
// initialisation.
[[maybe_unused]] const bool kReset = GameReset::Register("PlayPauseIndicator", [] { Registered() = nullptr; });

constexpr float kPauseStartScale = 0.9f;
constexpr float kResumeEndScale = 1.3f;
}  // namespace

PlayPauseIndicator* PlayPauseIndicator::Instance() { return Registered().get(); }

void PlayPauseIndicator::Wake() { Registered() = MakeRef(this); }

void PlayPauseIndicator::OnDestroy() {
  // A newer indicator may have registered since, and destroying the old one must not remove it.
  if (Registered().get() == this) Registered() = nullptr;
}

void PlayPauseIndicator::Restart(const std::shared_ptr<Sprite>& sprite, float scale) {
  gameObject()->SetActive(true);
  if (auto* image = GetComponent<Image>()) image->SetSprite(sprite);
  // A fade left running from ToResume would go on lowering the alpha of the symbol just shown.
  tw1.Kill();
  tw2.Kill();
  ViewUtils::SetImageColorAlpha(this, 1);
  ViewUtils::SetRectScale(this, scale);
}

void PlayPauseIndicator::ToPause() {
  Restart(pauseSprite, kPauseStartScale);
  tw1 = ViewUtils::AnimateRectScale(this, 1, kPauseSeconds);
}

void PlayPauseIndicator::ToResume() {
  Restart(playSprite, 1);
  tw1 = ViewUtils::AnimateRectScale(this, kResumeEndScale, kResumeSeconds);
  Ref<GameObject> self = MakeRef(gameObject());
  tw2 = ViewUtils::FadeOutImage(this, kResumeSeconds, 0, [self] {
    if (GameObject* object = self.get()) object->SetActive(false);
  });
}
