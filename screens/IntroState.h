#pragma once
#include "core/flow/BaseState.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Ref.h"
#include "screens/SlideShowState.h"

class BaseButton;
class InputManager;
struct InputEventArgs;

// The intro: three slides that come in one after another, then the map. Shown from the title until it has been
// left once; the next button or a leftward swipe brings the next slide at once, the skip button ends it.
class IntroState : public SlideShowState {
 public:
  // Seconds of the buttons' fade in.
  static constexpr float kButtonFadeInSeconds = 0.3f;
  // Seconds of the buttons' and the backdrop's fade out at the end.
  static constexpr float kFadeOutSeconds = 0.14f;

  // The buttons (set in the scene).
  Ref<BaseButton> skipButton;
  Ref<BaseButton> nextButton;
  // Seconds between slides.
  float interval = 2.5f;

  // Registration: the base with the slides parked, then the buttons.
  void Init(const StateOptions& options) override;
  // Forgets the stage handed over, shows the intro, starts the slides, listens for swipes and plays its music.
  void OnEnter(const StateOptions& options) override;
  // Stops the slides and the swipes, marks the intro watched, hides the intro and reports the exit.
  void OnExit(const StateOptions& options) override;
  // The base, then hides the settings button.
  void HideContent() override;
  // Puts every slide back where it waits.
  void ReadyImages();
  // Starts the slides from the first and fades the buttons in.
  void StartSlide();
  // Brings the next slide in, or ends the intro after the last.
  void SlideItem() override;
  // Brings the next slide in now and waits a full interval for the one after.
  void Next();
  // Moves the slides out and leaves for the map.
  void Skip();
  // A leftward swipe is a next.
  void OnSwipe(InputManager* sender, const InputEventArgs& e);
  // Stops the timer and the subscriptions with the screen.
  void OnDestroy() override;

 private:
  Disposable swipeSubscription_;
  CompositeDisposable subscriptions_;
};
