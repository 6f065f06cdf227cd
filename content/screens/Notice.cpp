/*
 * Builds the notice as one full-screen button with a card in its middle, then hands the pieces to
 * the "NoticeState" component if the scene has it. Without it the objects remain, unwired.
 */
#include "content/UiParts.h"
#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/NoticeState.h"

namespace ScreenBuilders {

namespace {
// Placeholder look of the notice's picture: a light card in the middle of the screen.
constexpr Vector2 kCardSize{1800, 900};
constexpr Color kCardColor{0.98f, 0.95f, 0.86f, 1};
}  // namespace

using namespace UiParts;

void BuildNotice(Transform* ui) {
  Transform* root = ScreenParts::ScreenRoot("Notice", ui);
  const ScreenParts::Backdrop backdrop = ScreenParts::Backdrops("Notice", root);
  GameObject* container = Full("NoticeContainer", root);
  // Draws nothing, but gives the container a surface that takes touches over its whole area.
  AddImage(container, true, Color::clear());
  AddButton(container);
  container->AddComponent<CanvasGroup>();
  GameObject* title =
      Placed("Title", container->transform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0), kCardSize);
  // The picture takes no touches itself, so a tap on the card reaches the container's button.
  Image* picture = AddImage(title, false, kCardColor);

  if (auto* screen = ScreenParts::ScreenComponent<NoticeState>("NoticeState")) {
    ScreenParts::WireBackdrops(screen, backdrop);
    screen->title = MakeRef(picture);
    screen->container = MakeRef(container);
  }
}

}  // namespace ScreenBuilders
