/*
 * Checks the tutorial route pictures: which stage owns which picture, where a picture is placed,
 * and how a shown picture closes. SetUp looks up the Routes component in the loaded scene, runs
 * its Init and borrows the shared transparent overlay, so the tests work on live scene objects
 * rather than copies. The placement test derives the expected rectangle from the two figures'
 * canvas positions, and the closing test then takes GetRouteRect as given. Closing involves a
 * timer, a tap handler and the overlay together, so those tests advance the engine clock between
 * their checks.
 */
#include <string>
#include <vector>

#include "GameSceneRun.h"
#include "core/channels/EnumCommon.h"
#include "core/overlays/Effect.h"
#include "core/overlays/ViewUtils.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/Routes.h"
#include "gameplay/Tree.h"

namespace {

class RoutesTest : public GameSceneRun {
 protected:
  void SetUp() override {
    GameSceneRun::SetUp();
    routes = GameObject::Find("Views/2D/TutorialUI/Explanation/Routes")->GetComponent<Routes>();
    routes->Init();
    overlay = Effect::instance()->transparentOverlay.get();
  }

  Routes* routes = nullptr;
  GameObject* overlay = nullptr;
};

TEST_F(RoutesTest, NineStagesHaveTheirOwnPictureAndShowHidesTheOthers) {
  const std::vector<std::pair<Stage, std::string>> kRouted = {
      {Stage::SEQUENCE_1, "SEQ_1"}, {Stage::SEQUENCE_2, "SEQ_2"}, {Stage::SEQUENCE_4, "SEQ_4"},
      {Stage::SEQUENCE_6, "SEQ_6"}, {Stage::LOOP_1, "LOOP_1"},    {Stage::LOOP_3, "LOOP_3"},
      {Stage::LOOP_5, "LOOP_5"},    {Stage::LOOP_7, "LOOP_7"},    {Stage::IF_1, "IF_1"},
  };
  ASSERT_EQ(routes->list.size(), 9u);
  for (int s = 0; s < GameViewUtil::kStageCount; ++s) {
    const auto stage = static_cast<Stage>(s);
    SCOPED_TRACE(EnumCommon::Name(stage));
    std::string expected;
    for (const auto& [routed, name] : kRouted)
      if (routed == stage) expected = name;
    EXPECT_EQ(routes->HasRoute(stage), !expected.empty());
    GameObject* route = routes->GetRoute(stage);
    // A stage without a picture gives a null route, which is turned into an empty name here so
    // that it matches the empty expected one.
    EXPECT_EQ(route ? route->name() : "", expected);

    // For a stage without a route this has to hide all nine pictures: route is null then, and no
    // picture in the list equals it.
    routes->Show(stage);
    for (const Ref<GameObject>& picture : routes->list)
      EXPECT_EQ(picture->activeSelf(), picture.get() == route) << picture->name();
  }
  EXPECT_FALSE(routes->HasRoute(Stage::NONE));
  routes->Hide();
  for (const Ref<GameObject>& picture : routes->list) EXPECT_FALSE(picture->activeSelf());
}

TEST_F(RoutesTest, TheRouteRectFillsTheBoxBetweenCharacterAndFigureWithTheStagesOffsets) {
  // The picture does not depend on the stage here: SEQ_1 is measured with each stage's offsets, so
  // only the box and the offsets vary.
  struct Case {
    const char* what;
    Stage stage;
    // Where the character is put, from the goal figure (world units).
    Vector3 fromKid;
    // The stage's offsets: x (and the left edge), y, right, top and bottom edges.
    float x, y, right, top, bottom;
    // The box, offsets applied, is wider than high.
    bool wide;
  } const kCases[] = {
      {"a wide box without offsets", Stage::SEQUENCE_3, {-8, 0, -1}, 0, 0, 0, 0, 0, true},
      {"a tall box without offsets", Stage::SEQUENCE_3, {-1, 0, -8}, 0, 0, 0, 0, 0, false},
      {"raised top", Stage::SEQUENCE_1, {-8, 0, -1}, 0, 65, 0, 65, 0, true},
      {"every edge moved", Stage::JUMP_2, {-8, 0, -4}, 60, 170, 200, 0, -230, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetStage(c.stage);
    GameObject* route = routes->SEQ_1.get();
    zub->transform()->SetPosition(GameObject::Find("KID")->transform()->position() + c.fromKid);
    // Both points are read after the character has moved, so the expected box is built from the
    // same positions that GetRouteRect sees.
    const Vector2 a = ViewUtils::GetZubZubPosition(game), b = ViewUtils::GetChildPosition(game);
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y), bottom = std::min(a.y, b.y);
    ASSERT_GT(right - left, 1);

    const Rect rect = ViewUtils::GetRouteRect(game, route, c.stage);
    EXPECT_FLOAT_EQ(rect.x, left + c.x);
    EXPECT_FLOAT_EQ(rect.y, top + c.y);
    // The offsets change the box before its longer side is chosen. For JUMP_2 the width grows by
    // 200 - 60 = 140 and the height by 0 + 230 = 230. The longer side is then kept and the other
    // follows from the picture's 4:3 shape, so a width of 400 would give a height of 300.
    const float dx = std::abs(right + c.right - (left + c.x));
    const float dy = std::abs(top + c.top - (bottom + c.bottom));
    ASSERT_EQ(dx > dy, c.wide);
    // The placeholder pictures are 800 x 600.
    if (c.wide) {
      EXPECT_FLOAT_EQ(rect.width, dx);
      EXPECT_FLOAT_EQ(rect.height, dx * 600 / 800);
    } else {
      EXPECT_FLOAT_EQ(rect.height, dy);
      EXPECT_FLOAT_EQ(rect.width, dy * 800 / 600);
    }
  }
  // The character's own position is its screen point from the canvas centre.
  const Vector3 screen = game->GetZubzubPosition();
  EXPECT_EQ(ViewUtils::GetZubZubPosition(game), ViewUtils::ScreentToCanvasPos(Vector2(screen.x, screen.y), true));
  // The two corners may come in any diagonal order. Here x spans -1 to 5 and y spans -2 to 7, and
  // the list runs top left, top right, bottom right, bottom left.
  EXPECT_EQ(ViewUtils::GetCornerPositionList({5, -2}, {-1, 7}),
            (std::vector<Vector2>{{-1, 7}, {5, 7}, {5, -2}, {-1, -2}}));
}

TEST_F(RoutesTest, ARouteClosesOnceOnATapOrAfterItsTimeAndLeavesALaterOverlayAlone) {
  SetStage(Stage::SEQUENCE_1);
  GameObject* route = routes->GetRoute(Stage::SEQUENCE_1);
  Image* image = route->GetComponent<Image>();
  struct Case {
    const char* what;
    float tapAt;  // negative: no tap
  } const kCases[] = {{"untouched", -1}, {"tapped", 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A handler armed before is cleared, so the tap closes only the route.
    int earlier = 0;
    ViewUtils::SetClickTransparentOverlay([&] { ++earlier; });
    int closed = 0;
    const float start = Now();
    ViewUtils::ShowRoute(game, route, Stage::SEQUENCE_1, [&] { ++closed; });
    EXPECT_TRUE(route->activeSelf());
    EXPECT_TRUE(overlay->activeSelf());
    const Rect rect = ViewUtils::GetRouteRect(game, route, Stage::SEQUENCE_1);
    auto* t = static_cast<RectTransform*>(route->transform());
    EXPECT_EQ(t->anchoredPosition(), rect.position());
    EXPECT_FLOAT_EQ(t->sizeDelta().x, rect.width);
    EXPECT_FLOAT_EQ(t->sizeDelta().y, rect.width * 600 / 800);
    // The fade-in has to be complete after 0.31 seconds, well before the tap at one second.
    engine_.RunFor(0.31f);
    EXPECT_FLOAT_EQ(image->color().a, 1);

    if (c.tapAt >= 0) {
      // Waits only for what is left until the tap time, since the fade check has already used up
      // part of it.
      engine_.RunFor(c.tapAt - (Now() - start));
      Tap({640, 360});
      EXPECT_EQ(closed, 1);
      EXPECT_FALSE(route->activeSelf());
      EXPECT_FALSE(overlay->activeSelf());
      // Puts the overlay up again, as a later user of it would. If the tap had left the route's
      // timer running, the timer would close this overlay too and count a second close.
      ViewUtils::ShowTransparentOverlay();
    }
    // Stops 0.05 seconds before the show time ends and then steps 0.2 seconds across it, so the
    // untouched route is seen both just before and just after its timed close.
    engine_.RunFor(ViewUtils::kRouteShowSeconds - (Now() - start) - 0.05f);
    EXPECT_EQ(closed, c.tapAt >= 0 ? 1 : 0);
    engine_.RunFor(0.2f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(route->activeSelf());
    EXPECT_EQ(overlay->activeSelf(), c.tapAt >= 0) << "an overlay shown after the close stays";
    EXPECT_TRUE(ViewUtils::tutorialTimerDisposableList.empty());
    EXPECT_EQ(earlier, 0);
    ViewUtils::HideTransparentOverlay();
  }
}

TEST_F(RoutesTest, LeavingTheStageCancelsTheRouteTimer) {
  SetStage(Stage::LOOP_1);
  int closed = 0;
  ViewUtils::ShowRoute(game, routes->LOOP_1.get(), Stage::LOOP_1, [&] { ++closed; });
  // Cancelling drops the callback as well: it must not run at once, nor during the seconds that
  // follow.
  ViewUtils::UnsetAllTimer();
  engine_.RunFor(4);
  EXPECT_EQ(closed, 0);
}

TEST_F(RoutesTest, TreesHoldTheirIdleWhileTheRunIsPaused) {
  SetStage(Stage::SEQUENCE_7);
  engine_.RunFrames(1);
  std::vector<Animator*> trees;
  for (Tree* tree : GameObject::Find("_GameView/Stage")->GetComponentsInChildren<Tree>(false))
    trees.push_back(tree->GetComponent<Animator>());
  ASSERT_FALSE(trees.empty());
  // Pausing a second time shows that the trees still listen after a resume.
  for (bool paused : {true, false, true}) {
    game->IsPausing.SetValue(paused);
    for (Animator* animator : trees) EXPECT_EQ(animator->speed(), paused ? 0 : 1);
  }
}

}  // namespace
