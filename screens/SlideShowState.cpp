/*
 * Drives the three slides for the screens built on it. StartSlides parks them, fades the backdrop
 * and then calls SlideItem, first directly and afterwards from a repeating timer. The screen's
 * SlideItem calls AdvanceSlide and, when that returns true, ends the show through MoveSlidesOut.
 * Init has to come first, since it fills slideList.
 */
#include "screens/SlideShowState.h"

#include <memory>

#include "core/overlays/ViewUtils.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void SlideShowState::Init(const StateOptions& options) {
  BackdropState::Init(options);
  slideList = {slide1, slide2, slide3};
  ParkSlides();
}

void SlideShowState::OnDestroy() { StopSlideTimer(); }

void SlideShowState::ParkSlides() {
  for (const Ref<GameObject>& slide : slideList) ViewUtils::SetRectAnchorX(slide.get(), defaultX);
}

void SlideShowState::StartSlides(float interval) {
  slideIndex = -1;
  ParkSlides();
  StopSlideTimer();
  ViewUtils::FadeImage(overlay.get(), kBackdropAlpha, kBackdropFadeSeconds, 0, [self = MakeRef(this), interval] {
    if (!self) return;
    self->SlideItem();
    self->StartSlideTimer(interval, interval);
  });
}

// With three slides, the first three calls after StartSlides bring in slides 0, 1 and 2; the
// fourth finds old at 2 and returns true. Later calls return false and move nothing, so the end is
// reported once per start.
bool SlideShowState::AdvanceSlide() {
  const int old = slideIndex++;
  const int count = static_cast<int>(slideList.size());
  if (old == count - 1) return true;
  if (slideIndex < count) ViewUtils::MoveX(slideList[static_cast<size_t>(slideIndex)].get(), 0, kMoveInSeconds);
  return false;
}

void SlideShowState::StartSlideTimer(float first, float interval) {
  slideTimer_.Dispose();
  slideTimer_ = Interval(first, interval, [self = MakeRef(this)] {
    if (self) self->SlideItem();
  });
}

void SlideShowState::StopSlideTimer() {
  slideTimer_.Dispose();
  slideTimer_ = {};
}

void SlideShowState::MoveSlidesOut(std::function<void()> done) {
  // Stopped first, so that no tick brings a slide in while the others leave.
  StopSlideTimer();
  auto left = std::make_shared<size_t>(slideList.size());
  auto finish = std::make_shared<std::function<void()>>(std::move(done));
  if (slideList.empty()) {
    if (*finish) (*finish)();
    return;
  }
  for (size_t i = 0; i < slideList.size(); ++i) {
    GameObject* slide = slideList[slideList.size() - 1 - i].get();
    ViewUtils::MoveX(slide, -defaultX, kMoveOutSeconds, static_cast<float>(i) * kMoveOutStagger, [left, finish] {
      if (--*left == 0 && *finish) (*finish)();
    });
  }
}
