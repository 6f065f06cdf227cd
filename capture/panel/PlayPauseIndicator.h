#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class Sprite;

// The large pause or play symbol shown over the stage when a run is paused and resumed: a scene singleton on a
// picture whose alpha starts at 0.
class PlayPauseIndicator : public Component {
 public:
  // Seconds of the pause symbol's pop and of the play symbol's swell and fade.
  static constexpr float kPauseSeconds = 0.325f;
  static constexpr float kResumeSeconds = 0.65f;

  // The registered indicator, or null before one wakes and after it is destroyed.
  static PlayPauseIndicator* Instance();

  // The two symbols (set in the scene).
  std::shared_ptr<Sprite> playSprite;
  std::shared_ptr<Sprite> pauseSprite;
  // The running scale and fade tweens.
  Tween tw1;
  Tween tw2;

  // Shows the pause symbol at full opacity, popping from 0.9 to full size; it stays on screen.
  void ToPause();
  // Shows the play symbol, swelling to 1.3 while it fades out, then hides the indicator.
  void ToResume();

  // Registers the indicator.
  void Wake() override;
  // Unregisters it.
  void OnDestroy() override;

 private:
  void Restart(const std::shared_ptr<Sprite>& sprite, float scale);
};
