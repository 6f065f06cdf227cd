/*
 * Builds the window shown when a stage is completed: the headline and star, a row of buttons, and
 * several pieces that start hidden. The learning level panel and its hit area are hidden siblings,
 * which BuildModalWindow later finds by name and stores in the manager. Positions inside the row
 * and the panel are relative to those holders, not to the window.
 */
#include "content/UiParts.h"
#include "content/windows/WindowParts.h"
#include "core/ui/BaseButton.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/windows/LearningLevel.h"
#include "screens/windows/LearningLevelGraphContent.h"
#include "screens/windows/StarUI.h"

namespace WindowParts {

using namespace UiParts;

namespace {
// With neighbours 720 apart, a width of 480 leaves gaps of 240.
constexpr Vector2 kRowButton{480, 220};
}  // namespace

GameObject* GameCompleteWindow(Transform* modal) {
  GameObject* window = Window("GameCompleteWindow", modal, Color::clear());
  Transform* w = window->transform();
  CentredPicture("CompleteText", w, Vector2(0, 100), Vector2(1400, 320), true, Color(1, 0.9f, 0.3f, 1));
  Sparkle("CompleteStar", w, Vector2(-431, -200), Vector2(180, 180));
  StarCaption("StarConditional", w, Vector2(0, -65));

  GameObject* row = Placed("Horizontal", w, kCentre, kCentre, Vector2(0, -420), Vector2(2000, 260));
  row->AddComponent<CanvasGroup>();
  Transform* r = row->transform();
  CentredButton("MapButton", r, Vector2(0, 0), kRowButton);
  CentredButton("ReplayButton", r, Vector2(-720, 0), kRowButton);
  CentredButton("NextButton", r, Vector2(720, 0), kRowButton);
  // Shares the exact place of "NextButton" and starts hidden, so the two are meant to be shown in
  // turn, not together.
  CentredButton("NextButton_d", r, Vector2(720, 0), kRowButton, false);
  // Relative to the row at -420, a height of 240 puts the balloon at -180 in the window, above the
  // next button.
  CentredPicture("CannotNextStageBalloon", r, Vector2(720, 240), Vector2(560, 180), false);

  // The panel shown after a won star: the three bars over their own background, and its caption.
  GameObject* panel = Full("LearningLevelAndStar", w, false);
  Transform* p = panel->transform();
  auto* level = panel->AddComponent<LearningLevel>();
  level->bgStageClear = MakeRef(CentredPicture("BgStageClear", p, Vector2(0, 0), Vector2(2000, 1100), true,
                                               Color(0.1f, 0.15f, 0.25f, 0.95f)));
  level->content = MakeRef(GraphContent(p));
  level->starUI = MakeRef(StarCaption("StarUI", p, Vector2(0, -480)));

  // A clear, window-wide button beside the panel, not inside it: showing the panel does not show
  // this, so each has to be switched on separately.
  GameObject* hit = Full("LearningLevelAndStarHit", w, false);
  AddImage(hit, true, Color::clear());
  auto* hitButton = AddButton(hit);
  hitButton->useScaleAction = false;

  Picture("Announcement", w, false);
  // Anchor and pivot are the bottom-right corner, so (-40, 40) moves the button inwards.
  AddButton(Placed("SkipButton", w, Vector2(1, 0), Vector2(1, 0), Vector2(-40, 40), Vector2(300, 120), false));
  Certificate(w);
  return window;
}

}  // namespace WindowParts
