/*
 * Builds the intro's object tree under the UI layer, then looks up the "IntroState" object and
 * stores references to the pieces in its component. The tree is built either way; if the component
 * is not found, the wiring is skipped.
 */
#include "content/UiParts.h"
#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenParts.h"
#include "core/ui/BaseButton.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/IntroState.h"

namespace ScreenBuilders {

namespace {
// The backdrop behind the slides is black and starts clear; the intro dims the screen with it.
constexpr Color kSlideBackdrop{0, 0, 0, 0};
constexpr Vector2 kButtonSize{300, 120};
}  // namespace

using namespace UiParts;

void BuildIntro(Transform* ui) {
  Transform* root = ScreenParts::ScreenRoot("Intro", ui);
  const ScreenParts::Backdrop backdrop = ScreenParts::Backdrops("Intro", root);
  const ScreenParts::SlideSet slides = ScreenParts::Slides("Intro", root, kSlideBackdrop);
  BaseButton* skip =
      AddButton(Placed("SkipButton", root, Vector2(1, 1), Vector2(1, 1), Vector2(-40, -40), kButtonSize));
  // Each button uses one corner as both anchor and pivot, so the offset of 40 units is a plain
  // margin from the screen's edges.
  BaseButton* next = AddButton(Placed("NextButton", root, Vector2(1, 0), Vector2(1, 0), Vector2(-40, 40), kButtonSize));

  if (auto* screen = ScreenParts::ScreenComponent<IntroState>("IntroState")) {
    ScreenParts::WireSlides(screen, backdrop, slides);
    screen->skipButton = MakeRef(skip);
    screen->nextButton = MakeRef(next);
  }
}

}  // namespace ScreenBuilders
