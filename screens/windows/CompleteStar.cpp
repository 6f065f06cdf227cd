/*
 * Shows, hides and sparkles the star through three independent timers. Both Show overloads place
 * the star first and then share ShowAfter, which activates the object and starts the particles
 * when the delay ends. Each timer callback checks a Ref before touching its target, and OnDestroy
 * cancels whatever is still pending.
 */
#include "screens/windows/CompleteStar.h"

#include "core/audio/SoundManager.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/overlays/ViewUtils.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"

namespace {
using Stage = GameViewUtil::Stage;
constexpr float kParticleSeconds = 0.2f;
constexpr const char* kStarSound = "get_star";
}  // namespace

float CompleteStar::StarXFor(Stage stage) {
  switch (stage) {
    case Stage::MIXED_1:
    case Stage::MIXED_2:
    case Stage::MIXED_6:
    case Stage::MIXED_7:
    case Stage::MIXED_9:
    case Stage::MIXED_12:
    case Stage::MIXED_14:
      return kLeftStarX;
    default:
      return kStarX;
  }
}

void CompleteStar::Show(bool /*isComplete*/, float delay) {
  ViewUtils::SetRectAnchorX(this, StarXFor(ApplicationGlobal::tempStage));
  ShowAfter(delay, true);
}

void CompleteStar::Show(float delay, float x, float y) {
  ViewUtils::SetRectAnchorX(this, x);
  ViewUtils::SetRectAnchorY(this, y);
  ShowAfter(delay, false);
}

void CompleteStar::ShowAfter(float delay, bool withSound) {
  // A new request replaces the pending one, so the delay counts from the latest Show.
  showTimer_.Dispose();
  Ref<CompleteStar> self = MakeRef(this);
  showTimer_ = Timer(delay, [self, withSound] {
    if (CompleteStar* star = self.get()) {
      star->gameObject()->SetActive(true);
      star->StartParticle(withSound);
    }
  });
}

void CompleteStar::Hide(float delay) {
  hideTimer_.Dispose();
  Ref<CompleteStar> self = MakeRef(this);
  auto hide = [self] {
    if (CompleteStar* star = self.get()) {
      star->gameObject()->SetActive(false);
      if (ParticleSystem* p = star->particle.get()) p->Stop();
    }
  };
  // A zero or negative delay hides within this call, so the star is already off when the caller
  // continues.
  if (delay <= 0) {
    hide();
    return;
  }
  hideTimer_ = Timer(delay, hide);
}

void CompleteStar::StartParticle(bool isSE) {
  if (isSE) SoundManager::Instance().PlaySound(kStarSound);
  ParticleSystem* p = particle.get();
  if (!p) return;
  p->Play();
  // Drops the stop left from an earlier start. Started at 0 s and again at 0.15 s, the sparkle
  // would otherwise end at 0.2 s, after just 0.05 s of the second run.
  particleTimer_.Dispose();
  Ref<ParticleSystem> target = particle;
  particleTimer_ = Timer(kParticleSeconds, [target] {
    if (ParticleSystem* ps = target.get()) ps->Stop();
  });
}

void CompleteStar::OnDestroy() {
  showTimer_.Dispose();
  hideTimer_.Dispose();
  particleTimer_.Dispose();
}
