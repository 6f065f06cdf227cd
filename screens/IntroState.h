#pragma once
#include <vector>

#include "core/flow/BaseState.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Ref.h"

class GameObject;
class Image;
class InputManager;
struct InputEventArgs;

// The intro: three slides that come in one after another, then the map. Shown from the title until it has been
// left once; the next button or a leftward swipe brings the next slide at once, the skip button ends it.
class IntroState : public BaseState {
 public:
  // Seconds of the backdrop fade before the slides start.
  static constexpr float kBackdropFadeSeconds = 0.2f;
  // Alpha of the backdrop behind the slides.
  static constexpr float kBackdropAlpha = 0.5f;
  // Seconds of the buttons' fade in.
  static constexpr float kButtonFadeInSeconds = 0.3f;
  // Seconds of the buttons' and the backdrop's fade out at the end.
  static constexpr float kFadeOutSeconds = 0.14f;

  // The buttons (set in the scene).
  Ref<BaseButton> skipButton;
  Ref<BaseButton> nextButton;
  // The backdrops shown with the intro (set in the scene).
  Ref<GameObject> background;
  Ref<GameObject> stageBg;
  // The three slides (set in the scene).
  Ref<GameObject> slide1;
  Ref<GameObject> slide2;
  Ref<GameObject> slide3;
  // The image behind the slides (set in the scene).
  Ref<Image> overlay;
  // The slides in order, taken at registration.
  std::vector<Ref<GameObject>> slideList;
  // Seconds between slides.
  float interval = 2.5f;
  // Anchored x where the slides wait.
  float defaultX = 2700;
  // The slide shown last; -1 before the first.
  int slideIndex = -1;

  // Registration: the base, the buttons, the slide list, and the slides parked.
  void Init(const StateOptions& options) override;
  // Forgets the stage handed over, shows the intro, starts the slides, listens for swipes and plays its music.
  void OnEnter(const StateOptions& options) override;
  // Stops the slides and the swipes, marks the intro watched, hides the intro and reports the exit.
  void OnExit(const StateOptions& options) override;
  // Activates the backdrops.
  void ShowContent() override;
  // The base, then hides the settings button and the backdrops.
  void HideContent() override;
  // Puts every slide back where it waits.
  void ReadyImages();
  // Starts the slides from the first.
  void StartSlide();
  // Brings the next slide in, or ends the intro after the last.
  void SlideItem();
  // Brings the next slide in now and waits a full interval for the one after.
  void Next();
  // Moves the slides out and leaves for the map.
  void Skip();
  // A leftward swipe is a next.
  void OnSwipe(InputManager* sender, const InputEventArgs& e);
  // Stops the timer with the screen.
  void OnDestroy() override;

 private:
  void StartTimer(float first);
  void StopTimer();

  Disposable slideTimer_;
  Disposable swipeSubscription_;
  CompositeDisposable subscriptions_;
};
