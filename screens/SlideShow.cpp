/*
 * Places slides and moves them in and out through ViewUtils, keeping no state between calls.
 */
#include "screens/SlideShow.h"

#include <memory>

#include "core/overlays/ViewUtils.h"
#include "engine/scene/GameObject.h"

namespace SlideShow {

void Park(const std::vector<Ref<GameObject>>& slides, float x) {
  for (const Ref<GameObject>& slide : slides) ViewUtils::SetRectAnchorX(slide.get(), x);
}

void MoveIn(const Ref<GameObject>& slide) { ViewUtils::MoveX(slide.get(), 0, kMoveInSeconds); }

void MoveOut(const std::vector<Ref<GameObject>>& slides, float parkedX, std::function<void()> done) {
  // The count is shared by the callbacks because the moves outlast this call; the last one to
  // finish brings it to 0 and runs done. Three slides start at 0, 0.1 and 0.2 s, so done runs
  // after about 0.9 s.
  auto left = std::make_shared<size_t>(slides.size());
  auto finish = std::make_shared<std::function<void()>>(std::move(done));
  if (slides.empty()) {
    if (*finish) (*finish)();
    return;
  }
  for (size_t i = 0; i < slides.size(); ++i) {
    const Ref<GameObject>& slide = slides[slides.size() - 1 - i];
    ViewUtils::MoveX(slide.get(), -parkedX, kMoveOutSeconds, static_cast<float>(i) * kMoveOutStagger, [left, finish] {
      if (--*left == 0 && *finish) (*finish)();
    });
  }
}

}  // namespace SlideShow
