#pragma once
#include <functional>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/scene/Ref.h"
#include "screens/BackdropState.h"

class GameObject;
class Image;

// The intro and the ending: three slides that come in one after another over a dimmed backdrop, then leave
// together. Each screen says how fast they come and what follows them.
class SlideShowState : public BackdropState {
 public:
  // Seconds of the backdrop's fade before the first slide.
  static constexpr float kBackdropFadeSeconds = 0.2f;
  // Alpha of the backdrop behind the slides.
  static constexpr float kBackdropAlpha = 0.5f;
  // Seconds a slide takes to come in.
  static constexpr float kMoveInSeconds = 0.6f;
  // Seconds each slide takes to leave, and the delay between one slide's leaving and the next one's.
  static constexpr float kMoveOutSeconds = 0.7f;
  static constexpr float kMoveOutStagger = 0.1f;

  // The three slides (set in the scene).
  Ref<GameObject> slide1;
  Ref<GameObject> slide2;
  Ref<GameObject> slide3;
  // The image behind the slides (set in the scene).
  Ref<Image> overlay;
  // The slides in order, taken at registration.
  std::vector<Ref<GameObject>> slideList;
  // Anchored x where the slides wait.
  float defaultX = 2700;
  // The slide shown last; -1 before the first.
  int slideIndex = -1;

  // Registration: the base, then the slide list with the slides parked.
  void Init(const StateOptions& options) override;
  // Brings the next slide in, or ends the slides after the last.
  virtual void SlideItem() = 0;
  // Stops the slide timer with the screen.
  void OnDestroy() override;

 protected:
  // Puts every slide at the anchored x where it waits to come in.
  void ParkSlides();
  // From the first slide: parks them, fades the backdrop to its dim alpha, then runs SlideItem at once and every
  // interval seconds after.
  void StartSlides(float interval);
  // Advances the index; true when the last slide's turn is over, otherwise moves the new slide in.
  bool AdvanceSlide();
  // Runs SlideItem every interval seconds, the first time after first seconds.
  void StartSlideTimer(float first, float interval);
  void StopSlideTimer();
  // Stops the slide timer and moves the slides out, the last one first; done runs when every move has ended.
  void MoveSlidesOut(std::function<void()> done);

 private:
  Disposable slideTimer_;
};
