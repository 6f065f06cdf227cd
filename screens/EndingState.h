#pragma once
#include "core/flow/BaseState.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Ref.h"
#include "screens/SlideShowState.h"

class BaseButton;
class GameObject;
class Master;

// The ending: three slides, then, when every stage is cleared, the all-clear announcement, and when every stage
// has its star, the master certificate; back to the map at the end.
class EndingState : public SlideShowState {
 public:
  // Seconds between slides.
  static constexpr float kInterval = 3;
  // The backdrop turns opaque over this long, this long after the slides have left, before a certificate.
  static constexpr float kCoverSeconds = 1;
  static constexpr float kCoverDelay = 0.7f;
  // Without a certificate: the wait after the slides have left and the backdrop's fade out.
  static constexpr float kNoCertificateWait = 0.4f;
  static constexpr float kNoCertificateFadeSeconds = 0.3f;
  // The announcement's common show, and the skip button's fade in and its delay.
  static constexpr float kAnnouncementShowSeconds = 0.24f;
  static constexpr float kSkipFadeInSeconds = 0.14f;
  static constexpr float kSkipFadeInDelay = 0.34f;
  // Seconds of the skip button's and the announcement's fade out after the tap.
  static constexpr float kAnnouncementFadeOutSeconds = 0.2f;
  // Delay of the master certificate's show.
  static constexpr float kMasterDelay = 0.48f;
  // Seconds of the backdrop's fade out before the map.
  static constexpr float kLeaveFadeSeconds = 0.7f;

  // The announcement's skip button (set in the scene).
  Ref<BaseButton> skipButton;
  // The master certificate (set in the scene).
  Ref<Master> master;
  // The all-clear announcement (set in the scene).
  Ref<GameObject> announcement;

  // Registration: the base with the slides parked, then the certificate's end.
  void Init(const StateOptions& options) override;
  // Shows the ending over the black left by the map, plays its music, starts the slides and reports the entry.
  void OnEnter(const StateOptions& options) override;
  // Stops the slides, hides the ending and reports the exit.
  void OnExit(const StateOptions& options) override;
  // The base, then hides the settings button, the skip button and the announcement.
  void HideContent() override;
  // Starts the slides from the first over an opaque backdrop.
  void StartSlide();
  // Hides the announcement, then brings the next slide in, or ends the slides after the last.
  void SlideItem() override;
  // Moves the slides out, then the announcement, the certificate or the map.
  void Skip();
  // Fades the backdrop out and leaves for the map.
  void FadeOutAndReave();
  // Stops the timers with the screen.
  void OnDestroy() override;

 private:
  void ShowAnnouncement();
  void OnAnnouncementSkip();
  void ShowMaster();

  Disposable waitTimer_;
  Disposable onceClick_;
  Disposable masterState_;
};
