/*
 * Drives the Effect component frame by frame through the scene that OverlayScene builds, and
 * checks its circle-mask transitions, its coloured and transparent overlays and its ending-black
 * fades. A test calls the component, runs a counted number of 1/30 s frames and then reads size,
 * alpha, active state and callback counts from the scene objects, so a length in seconds appears
 * here as a frame count. The transparent overlay is tested with real taps against a button lying
 * under it. The last two tests use an extra Effect of their own, one given its parts late and one
 * given none.
 */
#include <functional>
#include <string>
#include <vector>

#include "OverlayScene.h"
#include "core/ui/BaseButton.h"
#include "engine/tween/Ease.h"

namespace {

using Overlays = OverlayScene;

// Side of the mask's square, in canvas units, when fully open: the show grows to it from zero, and
// the hide jumps to it before shrinking.
constexpr float kOpen = 5144;

// The cast is unchecked, so go must be an object that carries a RectTransform.
Vector2 Size(GameObject* go) { return static_cast<RectTransform*>(go->transform())->sizeDelta(); }

TEST_F(Overlays, ShowByCircleMaskOpensFromAClosedCircleOverFourTenthsThenSwitchesTheMaskOff) {
  GameObject* mask = Child("CircleMask");
  int calls = 0;
  const Vector2 point{800, -500};
  effect().ShowByCircleMask(point, [&] { ++calls; });

  EXPECT_TRUE(mask->activeSelf());
  EXPECT_EQ(RectOf(mask)->anchoredPosition(), point);
  // The picture is a child of the mask, so it takes the opposite offset to cancel the mask's move.
  EXPECT_EQ(RectOf(Child("CircleMask/Image"))->anchoredPosition(), -point);
  // At frame 0 nothing has run yet, so the first pass checks that the call itself closed the
  // circle. Twelve frames of 1/30 s make the 0.4 s; at frame 6 the expected size is the default
  // ease at 0.5 times 5144.
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    const float expected = EaseValue(kDefaultEase, static_cast<float>(frame) / 12) * kOpen;
    EXPECT_NEAR(Size(mask).x, expected, 0.5f);
    EXPECT_NEAR(Size(mask).y, expected, 0.5f);
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_EQ(calls, 0);
    Frames();
  }
  // The twelfth frame both completes the growth and switches the mask off, leaving the size at its
  // open value.
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_EQ(Size(mask), Vector2(kOpen, kOpen));
  // The count is read after 20 spare frames so that a repeated callback would show up as well.
  Frames(20);
  EXPECT_EQ(calls, 1);
}

TEST_F(Overlays, HideByCircleMaskClosesOverHalfASecondAndTheScreenStaysCoveredUntilTheNextShow) {
  GameObject* mask = Child("CircleMask");
  std::vector<std::string> calls;
  effect().HideByCircleMask({300, -300}, [&] { calls.push_back("hidden"); });
  // The hide opens the circle fully at once, before a frame has run, and shrinks from there.
  EXPECT_EQ(Size(mask), Vector2(kOpen, kOpen));
  // Half a second is 15 frames: after 14 the circle must still be visible and the callback
  // unheard, and one more frame ends both.
  Frames(14);
  EXPECT_GT(Size(mask).x, 0);
  EXPECT_TRUE(calls.empty());
  Frames();
  EXPECT_EQ(Size(mask), Vector2::zero());
  EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
  // A closed mask has to stay on, since it is what keeps the screen covered while the caller
  // changes what lies behind it.
  Frames(30);
  EXPECT_TRUE(mask->activeSelf());
  EXPECT_EQ(Size(mask), Vector2::zero());

  effect().ShowByCircleMask({1200, -700}, [&] { calls.push_back("shown"); });
  // The show starts from the closed size the hide left, so the screen does not flash open between
  // the two.
  EXPECT_EQ(Size(mask), Vector2::zero());
  Frames(12);
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"hidden", "shown"}));
}

TEST_F(Overlays, FocusInByCircleMaskLeavesAWindowOfTheGivenSizeOpen) {
  GameObject* mask = Child("CircleMask");
  bool done = false;
  effect().FocusInByCircleMask({1000, -600}, {400, 400}, [&] { done = true; });
  Frames(15);
  EXPECT_TRUE(done);
  // Unlike the show, the focus keeps the mask on at its end, because the rest of the screen must
  // stay covered around the window.
  EXPECT_TRUE(mask->activeSelf());
  EXPECT_EQ(Size(mask), Vector2(400, 400));
}

// The window is anchored at the canvas's top-left corner and the covering picture moves against it, so the window
// opens right on the point while the picture never moves on screen.
TEST_F(Overlays, TheWindowSitsOnThePointWhileTheCoveringPictureStaysPut) {
  RectTransform* mask = RectOf(Child("CircleMask"));
  RectTransform* picture = RectOf(Child("CircleMask/Image"));
  // Points count from the canvas's top-left corner with y negative downwards; the three are that
  // corner, an inner point and the opposite corner. No frame runs in the loop, so both positions
  // must be set by the call itself.
  for (Vector2 point : {Vector2{0, 0}, Vector2{800, -500}, Vector2{2560, -1440}}) {
    SCOPED_TRACE(point.x);
    effect().HideByCircleMask(point);
    Vector3 corners[4];
    picture->GetWorldCorners(corners);
    // Corner 1 is the picture's top-left, which must stay on the canvas's top-left at (0, 1440).
    EXPECT_NEAR(corners[1].x, 0, 1e-3f);
    EXPECT_NEAR(corners[1].y, kCanvas.y, 1e-3f);
    EXPECT_NEAR(mask->position().x, point.x, 1e-3f);
    // World y grows upwards from the bottom edge, so a point at y -500 lies at 1440 - 500 = 940.
    EXPECT_NEAR(mask->position().y, kCanvas.y + point.y, 1e-3f);
  }
}

TEST_F(Overlays, OverlaysSwitchOnAndOff) {
  // Member function pointers let one loop run the same on and off check on each overlay.
  struct Case {
    const char* object;
    void (Effect::*show)();
    void (Effect::*hide)();
  };
  const Case cases[] = {
      {"BlackOverlay", &Effect::ShowBlackOverlay, &Effect::HideBlackOverlay},
      {"WhiteOverlay", &Effect::ShowWhiteOverlay, &Effect::HideWhiteOverlay},
      {"TransparentOverlay", &Effect::ShowTransparentOverlay, &Effect::HideTransparentOverlay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    GameObject* go = Child(c.object);
    EXPECT_FALSE(go->activeSelf());
    (effect().*c.show)();
    // Checked through the hierarchy, so a switched-off ancestor would fail the test too.
    EXPECT_TRUE(go->activeInHierarchy());
    (effect().*c.hide)();
    EXPECT_FALSE(go->activeSelf());
  }
  EXPECT_FLOAT_EQ(ImageAlpha(Child("BlackOverlay")), 0.4f);
}

// Puts a button on the UI canvas, which sorts below the overlay's canvas, to count the taps that
// get past the transparent overlay.
class TransparentOverlay : public OverlayScene {
 protected:
  TransparentOverlay() {
    // The 400 x 400 panel is centred on the canvas, so a tap at (1280, 720) lands on it whenever
    // nothing above takes the tap.
    below = Panel("Below", ui, {}, {400, 400})->gameObject()->AddComponent<BaseButton>();
    below->soundId = "";
    below->onClick.Add([this] { ++belowClicks; });
  }
  void TapCentre() {
    headless->TapCanvas(kCanvas / 2);
    Frames(3);
  }

  BaseButton* below = nullptr;
  int belowClicks = 0;
};

TEST_F(TransparentOverlay, SwallowsEveryTapAndReportsOnlyTheFirstAfterArming) {
  // A first tap without the overlay proves that the button can be reached; otherwise the later
  // unchanged counts would mean nothing.
  TapCentre();
  ASSERT_EQ(belowClicks, 1);

  int taps = 0;
  effect().ShowTransparentOverlay();
  effect().SetClickTransparentOverlay([&] { ++taps; });
  TapCentre();
  EXPECT_EQ(taps, 1);
  // The handler is used up by the first tap, yet the overlay still blocks the second one from the
  // button.
  TapCentre();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(belowClicks, 1);

  effect().HideTransparentOverlay();
  TapCentre();
  EXPECT_EQ(belowClicks, 2);
}

TEST_F(TransparentOverlay, UnsetClickDropsTheArmedHandler) {
  int taps = 0;
  effect().ShowTransparentOverlay();
  effect().SetClickTransparentOverlay([&] { ++taps; });
  effect().UnsetClickTransparentOverlay();
  TapCentre();
  EXPECT_EQ(taps, 0);
  // Disarming removes the handler but not the overlay, which goes on swallowing taps.
  EXPECT_EQ(belowClicks, 0);
}

TEST_F(Overlays, FadeInEndingBlackAlwaysStartsFromTransparent) {
  GameObject* black = Child("BlackOverlay");
  // A leftover alpha that the fade has to discard; without it a missing reset to zero could pass
  // unnoticed.
  black->GetComponent<Image>()->SetAlpha(0.8f);
  int calls = 0;
  effect().FadeInEndingBlack([&] { ++calls; });
  EXPECT_TRUE(black->activeSelf());
  EXPECT_FLOAT_EQ(ImageAlpha(black), 0);
  // The fade is linear over 30 frames, so halfway through the alpha is 0.5.
  Frames(15);
  EXPECT_NEAR(ImageAlpha(black), 0.5f, 1e-4f);
  EXPECT_EQ(calls, 0);
  Frames(15);
  EXPECT_FLOAT_EQ(ImageAlpha(black), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(black->GetComponent<Image>()->color().r, 0);

  // Restores the resting alpha of 0.4 and leaves the active state alone: the overlay stays on
  // here, and stays off after the fade-out in the next test.
  effect().BackEndingBlack();
  EXPECT_FLOAT_EQ(ImageAlpha(black), 0.4f);
  EXPECT_TRUE(black->activeSelf());
}

TEST_F(Overlays, FadeOutEndingBlackFadesFromItsAlphaThenSwitchesItOff) {
  GameObject* black = Child("BlackOverlay");
  effect().ShowBlackOverlay();
  int calls = 0;
  effect().FadeOutEndingBlack([&] { ++calls; });
  Frames(7);
  // The fade runs from 0.4 to 0 in 15 frames, so after 7 it stands at 0.4 * 8 / 15, about 0.213.
  EXPECT_NEAR(ImageAlpha(black), 0.4f * (1 - 7.0f / 15), 1e-4f);
  EXPECT_TRUE(black->activeSelf());
  Frames(8);
  EXPECT_FLOAT_EQ(ImageAlpha(black), 0);
  EXPECT_FALSE(black->activeSelf());
  EXPECT_EQ(calls, 1);

  effect().BackEndingBlack();
  EXPECT_FALSE(black->activeSelf());
  EXPECT_FLOAT_EQ(ImageAlpha(black), 0.4f);
}

TEST_F(Overlays, AnOverlayThatWokeBeforeItsFieldsWereSetTakesItsPartsOnFirstUse) {
  GameObject* go = CreateUiObject("LateEffect", overlay);
  // The component is added before its references are assigned, so nothing it looks up at that
  // moment can find the mask or the button.
  auto* late = go->AddComponent<Effect>();
  late->circleMask = MakeRef(Child("CircleMask"));
  late->transparentOverlay = MakeRef(Child("TransparentOverlay"));
  late->HideByCircleMask({10, -10});
  EXPECT_EQ(RectOf(Child("CircleMask/Image"))->anchoredPosition(), Vector2(-10, 10));
  late->SetClickTransparentOverlay([] {});
  EXPECT_EQ(late->transparentButton.get(), Child("TransparentOverlay")->GetComponent<BaseButton>());
  // The armed handler is kept in the button's tempAction, which is how the overlay delivers a
  // single tap.
  EXPECT_TRUE(late->transparentButton->tempAction);
}

// Without its scene parts the component warns and its callers still hear back when the transition would have ended.
TEST_F(Overlays, WithoutItsPartsTheOverlayWarnsAndStillCallsBackOnTime) {
  GameObject::Create("BareEffect")->AddComponent<Effect>();
  // The calls below need instance() to return the component just added, which has no parts, and
  // not the fixture's complete one.
  ASSERT_NE(Effect::instance(), nullptr);
  std::vector<std::string> calls;
  Effect::instance()->ShowByCircleMask({}, [&] { calls.push_back("show"); });
  Effect::instance()->HideByCircleMask({}, [&] { calls.push_back("hide"); });
  Effect::instance()->FadeInEndingBlack([&] { calls.push_back("black"); });
  Effect::instance()->ShowTransparentOverlay();
  Effect::instance()->SetClickTransparentOverlay([] {});
  EXPECT_TRUE(LogSink::Contains("Effect: no circle mask for ShowByCircleMask"));
  EXPECT_TRUE(LogSink::Contains("Effect: no transparent overlay to show"));
  // The show is due at frame 12, the hide at frame 15 and the fade at frame 30, so the callbacks
  // arrive in that order although all three were requested together.
  Frames(11);
  EXPECT_TRUE(calls.empty());
  Frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"show"});
  Frames(18);
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "hide", "black"}));
}

}  // namespace
