/*
 * Checks how the game view's camera viewport moves between the small wipe window, the game area
 * beside the editor and the full screen. Each test starts a layout on the scaler, then reads the
 * main camera's rect, depth and local position, either at once or after the tween's time. Expected
 * rects are canvas units divided by the canvas size, giving fractions of the screen. The whole
 * scene is loaded because the backdrop and the back button used here lie outside the game view.
 */
#include <functional>
#include <string>

#include "GameSceneRun.h"
#include "engine/input/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameViewScaler.h"
#include "screens/layout/SafeAreaUI.h"

namespace {

class GameViewScalerTest : public GameSceneRun {
 protected:
  void SetUp() override {
    GameSceneRun::SetUp();
    scaler = view->GetComponent<GameViewScaler>();
    main = Camera::main();
    backdrop = GameObject::Find("UI/Game/BgThumbnail");
  }

  static void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.width, expected.width, 1e-5);
    EXPECT_NEAR(actual.height, expected.height, 1e-5);
  }

  GameViewScaler* scaler = nullptr;
  Camera* main = nullptr;
  GameObject* backdrop = nullptr;
};

// The canvas is 2560 x 1440 on the 1280 x 720 test screen.
constexpr float W = 2560, H = 1440;

// The layouts run one after another on the same scene, so each starts from the one before. The
// game area keeps a width of 1 while starting at 804 / 2560, about 0.314, so its viewport reaches
// past the right edge of the screen.
TEST_F(GameViewScalerTest, EachLayoutEndsWithItsViewportDepthAndRotation) {
  int called = 0;
  struct Case {
    const char* what;
    std::function<void(GameViewScaler*)> start;
    float seconds;
    Rect rect;
    float depth;
    bool minimised, backdropShown, rotation;
  } const kCases[] = {
      {"wipe", [](GameViewScaler* s) { s->ToWipeGameSize(0.32f); }, 0.32f, {60 / W, 60 / H, 488 / W, 400 / H}, 1,
       true, true, false},
      {"game area", [&](GameViewScaler* s) { s->ToNormalGameSize(true, [&] { ++called; }); }, 0.3f,
       {804 / W, 0, 1, 1}, -1, false, false, true},
      {"full screen", [](GameViewScaler* s) { s->ToStartGameSize(true); }, 0.2f, {0, 0, 1, 1}, -1, false, false,
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    c.start(scaler);
    // Read before any frame runs: these two switch as the layout starts, while the rect, depth and
    // rotation are checked once the tween is over.
    EXPECT_EQ(scaler->isMinimaized(), c.minimised);
    EXPECT_EQ(backdrop->activeSelf(), c.backdropShown);
    engine_.RunFor(c.seconds + 0.05f);
    ExpectRect(main->rect(), c.rect);
    EXPECT_EQ(main->depth(), c.depth);
    EXPECT_EQ(game->IsCanRotateCam(), c.rotation);
    EXPECT_EQ(main->transform()->localPosition(), Vector3::zero());
  }
  EXPECT_EQ(called, 1);
}

TEST_F(GameViewScalerTest, TheWipeRisesFromBelowAndKeepsClearOfALeftCutOut) {
  // The scene gives it the preview's back button, which keeps clear of the same cut-out.
  ASSERT_TRUE(scaler->targetViewSA);
  EXPECT_EQ(scaler->targetViewSA->gameObject(), GameObject::Find("UI/Game/PreviewUI/BackButton"));
  scaler->ToWipeGameSize(0.32f);
  // The window starts 302 units under its resting place, its lower edge at 60 - 302 = -242, and
  // the camera starts raised by 20; both offsets must be gone at the end.
  ExpectRect(main->rect(), {60 / W, (60 - 302) / H, 488 / W, 400 / H});
  EXPECT_EQ(main->transform()->localPosition(), Vector3(0, 20, 0));

  // 88 pixels are 176 canvas units at this screen's scale.
  Screen::SetSafeArea(Rect(88, 0, 1280 - 88, 720));
  Screen::ApplyPending();
  scaler->ToWipeGameSize(0.32f);
  engine_.RunFor(0.4f);
  ExpectRect(main->rect(), {176 / W, 60 / H, 488 / W, 400 / H});

  // The scale comes from the safe-area helper the scaler holds when it has one.
  GameObject* holder = CreateUiObject("SafeArea", GameObject::Find("Views/2D/UI")->transform());
  auto* area = holder->AddComponent<SafeAreaUI>();
  area->screenToCanvasScale = Vector2(3, 3);
  scaler->targetViewSA = MakeRef(area);
  scaler->ToWipeGameSize(0.32f);
  engine_.RunFor(0.4f);
  ExpectRect(main->rect(), {264 / W, 60 / H, 488 / W, 400 / H});
  Screen::ResetSafeArea();
}

// The wipe is stopped 0.1 s into its 0.32 s. The later 0.5 s would let a surviving tween move the
// viewport again, so the rect is checked a second time.
TEST_F(GameViewScalerTest, AnImmediateGameAreaIsSetAtOnceWithoutItsActionAndStopsAWipeOnItsWay) {
  scaler->ToWipeGameSize(0.32f);
  engine_.RunFor(0.1f);
  bool called = false;
  const Tween tween = scaler->ToNormalGameSize(false, [&] { called = true; });
  EXPECT_FALSE(tween.IsActive());
  ExpectRect(main->rect(), {804 / W, 0, 1, 1});
  EXPECT_EQ(main->depth(), -1);
  EXPECT_EQ(main->transform()->localPosition(), Vector3::zero());
  EXPECT_TRUE(game->IsCanRotateCam());
  EXPECT_FALSE(backdrop->activeSelf());
  engine_.RunFor(0.5f);
  ExpectRect(main->rect(), {804 / W, 0, 1, 1});
  EXPECT_EQ(main->transform()->localPosition(), Vector3::zero());
  EXPECT_FALSE(called);
}

TEST_F(GameViewScalerTest, TheHitTestAnswersInsideTheViewportOnly) {
  scaler->ToNormalGameSize(false);
  // The game area starts at 402 of the screen's 1280 pixels.
  EXPECT_FALSE(scaler->HitTestScreenObject({300, 360}));
  // The edge itself does not count: 804 canvas units are pixel 402, which misses, and 403 hits.
  // The same holds for y 0 further down.
  EXPECT_FALSE(scaler->HitTestScreenObject({402, 360}));
  EXPECT_TRUE(scaler->HitTestScreenObject({403, 360}));
  EXPECT_FALSE(scaler->HitTestScreenObject({900, 0}));
  EXPECT_EQ(GameViewScaler::GetRect(0, 0, 2560, 1440), Rect(0, 0, 1, 1));
}

}  // namespace
