/*
 * Builds the title screen's object tree under the UI root, then hands the finished pieces to the
 * screen's state component. Objects come first and wiring last, so the refs stored in TitleState
 * point at images and buttons that already exist. If ScreenComponent yields null, the objects stay
 * built and the wiring is skipped.
 */
#include "content/UiParts.h"
#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenParts.h"
#include "core/ui/BaseButton.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/TitleState.h"

namespace ScreenBuilders {

namespace {
constexpr Vector2 kCentre{0.5f, 0.5f};
// Placeholder looks of the logo and the start button.
constexpr Color kLogoColor{0.98f, 0.72f, 0.25f, 1};
constexpr Color kStartColor{0.3f, 0.55f, 0.95f, 1};
}  // namespace

using namespace UiParts;

void BuildTitle(Transform* ui) {
  Transform* root = ScreenParts::ScreenRoot("Title", ui);
  const ScreenParts::Backdrop backdrop = ScreenParts::Backdrops("Title", root);
  GameObject* logo = Placed("Logo", root, kCentre, kCentre, Vector2(0, 200), Vector2(1400, 600));
  AddButton(logo, "");
  // The Image is dereferenced unchecked, so AddButton must have run on this object first.
  logo->GetComponent<Image>()->SetColor(kLogoColor);
  GameObject* start = Placed("GameStartButton", root, kCentre, kCentre, Vector2(0, -400), Vector2(600, 200));
  BaseButton* startButton = AddButton(start);
  start->GetComponent<Image>()->SetColor(kStartColor);

  if (auto* screen = ScreenParts::ScreenComponent<TitleState>("TitleState")) {
    ScreenParts::WireBackdrops(screen, backdrop);
    screen->logo = MakeRef(logo->GetComponent<Image>());
    screen->gameStartButton = MakeRef(startButton);
  }
}

}  // namespace ScreenBuilders
