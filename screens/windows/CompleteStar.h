#pragma once
#include "core/channels/GameViewUtil.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameObject;
class ParticleSystem;

// The sparkle star of a won bonus star and of a newly earned medal, with the "get_star" sound.
class CompleteStar : public Component {
 public:
  // The star's x on the stages whose caption sits further left, and on every other stage.
  static constexpr float kLeftStarX = -707;
  static constexpr float kStarX = -431;

  // The unlit and the lit star (set in the scene).
  Ref<GameObject> baseStar;
  Ref<GameObject> onStar;
  // The sparkle (set in the scene).
  Ref<ParticleSystem> particle;
  // Not used.
  Ref<GameObject> completeAnimator;

  // Places the star for the stage in play and shows it with its sound after delay; the flag is not used.
  void Show(bool isComplete, float delay);
  // Places the star at (x, y) and shows it without a sound after delay.
  void Show(float delay, float x, float y);
  // Switches the star off after delay.
  void Hide(float delay);
  // Plays the sparkle for 0.2 s, with the "get_star" sound when isSE.
  void StartParticle(bool isSE);

  // The star's x for a stage.
  static float StarXFor(GameViewUtil::Stage stage);

  void OnDestroy() override;

 private:
  void ShowAfter(float delay, bool withSound);

  Disposable showTimer_;
  Disposable hideTimer_;
  Disposable particleTimer_;
};
