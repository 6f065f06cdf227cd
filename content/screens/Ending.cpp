#include "content/UiParts.h"
#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenParts.h"
#include "content/windows/WindowParts.h"
#include "core/ui/BaseButton.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/EndingState.h"
#include "screens/windows/Master.h"

namespace ScreenBuilders {

namespace {
constexpr Vector2 kCentre{0.5f, 0.5f};
// The backdrop behind the slides is black; the ending makes it opaque on entry, over the map's fade to black.
constexpr Color kSlideBackdrop{0, 0, 0, 0};
// Placeholder look of the all-clear announcement: a gold card in the middle of the screen.
constexpr Vector2 kAnnouncementSize{1800, 1000};
constexpr Color kAnnouncementColor{0.96f, 0.8f, 0.3f, 1};
}  // namespace

using namespace UiParts;

void BuildEnding(Transform* ui) {
  Transform* root = ScreenParts::ScreenRoot("Ending", ui);
  const ScreenParts::Backdrop backdrop = ScreenParts::Backdrops("Ending", root);
  const ScreenParts::SlideSet slides = ScreenParts::Slides("Ending", root, kSlideBackdrop);
  GameObject* announcement = Placed("Announcement", root, kCentre, kCentre, Vector2(0, 0), kAnnouncementSize, false);
  AddImage(announcement, false, kAnnouncementColor);
  BaseButton* skip =
      AddButton(Placed("SkipButton", root, Vector2(1, 1), Vector2(1, 1), Vector2(-40, -40), Vector2(300, 120), false));
  Master* master = WindowParts::Certificate(root);

  if (auto* screen = ScreenParts::ScreenComponent<EndingState>("EndingState")) {
    ScreenParts::WireSlides(screen, backdrop, slides);
    screen->skipButton = MakeRef(skip);
    screen->announcement = MakeRef(announcement);
    screen->master = MakeRef(master);
  }
}

}  // namespace ScreenBuilders
