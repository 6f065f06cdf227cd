/*
 * Puts rectangles on canvases, asks the current event system which objects lie under a screen
 * pixel, and compares their names in front-to-back order. Points are mostly given from the canvas
 * centre and turned into pixels by Px, while the test of the screen helpers also uses raw pixels.
 * No frame is run between building and asking, so changes to order, activity and components have
 * to count at once.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace {

class RaycastTest : public UiFixture {
 protected:
  // The frontmost hit comes first. A plain Box has no graphic and is not expected in these lists.
  static std::vector<std::string> HitNames(Vector2 px) {
    std::vector<std::string> names;
    for (const RaycastResult& r : EventSystem::current()->RaycastAll(px)) names.push_back(r.gameObject->name());
    return names;
  }
  using Names = std::vector<std::string>;
};

TEST_F(RaycastTest, CanvasesBySortingOrderThenLaterSiblingsFirst) {
  // Created back to front in the scene, but the first canvas sorts above the second.
  RectTransform* top = RootCanvas("Overlay", 3);
  RectTransform* ui = RootCanvas("UI", 0);
  Panel("Window", ui, {0, 0}, {800, 800});
  RectTransform* row = Panel("Row", ui, {0, 0}, {400, 100});
  Panel("Icon", row, {0, 0}, {50, 50});
  Panel("Badge", top, {0, 0}, {20, 20});
  Panel("Elsewhere", top, {1000, 0}, {20, 20});

  // Canvas order decides before depth, so Badge leads although its canvas was made first. Within a
  // canvas a child lies in front of its parent, and a later sibling in front of an earlier one.
  EXPECT_EQ(HitNames(Px({0, 0})), (Names{"Badge", "Icon", "Row", "Window"}));
  // Icon reaches 25 units from the centre, Row 200 and Window 400, so 150 misses just the icon.
  // The point at 1200 also misses Elsewhere, which ends at 1010.
  EXPECT_EQ(HitNames(Px({150, 0})), (Names{"Row", "Window"}));
  EXPECT_EQ(HitNames(Px({1200, 0})), (Names{}));

  // Sibling order is hit order: moving the row first puts the window in front of it.
  row->SetAsFirstSibling();
  EXPECT_EQ(HitNames(Px({0, 0})), (Names{"Badge", "Window", "Icon", "Row"}));
}

TEST_F(RaycastTest, WhatHidesAGraphicFromHitsAndWhatDoesNot) {
  RectTransform* ui = RootCanvas("UI");
  RectTransform* faded = Panel("Faded", ui, {-600, 0}, {100, 100});
  // Both the group and the image are made fully transparent, so neither source of alpha may remove
  // the hit.
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  faded->gameObject()->GetComponent<Image>()->SetAlpha(0);
  RectTransform* blocked = Panel("Blocked", ui, {-300, 0}, {100, 100});
  blocked->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Panel("BlockedChild", blocked, {0, 0}, {50, 50});
  RectTransform* decor = Panel("Decor", ui, {0, 0}, {100, 100});
  decor->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
  RectTransform* label = Box("Label", ui, {300, 0}, {100, 100});
  label->gameObject()->AddComponent<Text>()->SetText("スタート");
  RectTransform* hidden = Panel("Hidden", ui, {600, 0}, {100, 100});
  Panel("HiddenChild", hidden, {0, 0}, {50, 50});
  // HiddenChild stays active itself; its inactive parent alone must take it out.
  hidden->gameObject()->SetActive(false);
  RectTransform* off = Panel("Off", ui, {900, 0}, {100, 100});
  off->gameObject()->GetComponent<Image>()->SetEnabled(false);

  EXPECT_EQ(HitNames(Px({-600, 0})), (Names{"Faded"})) << "alpha never changes hits";
  EXPECT_EQ(HitNames(Px({-300, 0})), (Names{})) << "a non-blocking group removes its subtree";
  EXPECT_EQ(HitNames(Px({0, 0})), (Names{}));
  EXPECT_EQ(HitNames(Px({300, 0})), (Names{"Label"})) << "a text is a target too";
  EXPECT_EQ(HitNames(Px({600, 0})), (Names{}));
  EXPECT_EQ(HitNames(Px({900, 0})), (Names{}));

  // A disabled group has no say, so the subtree returns although its blocksRaycasts is still
  // false.
  blocked->gameObject()->GetComponent<CanvasGroup>()->SetEnabled(false);
  EXPECT_EQ(HitNames(Px({-300, 0})), (Names{"BlockedChild", "Blocked"}));
}

TEST_F(RaycastTest, MasksClipTheirChildren) {
  RectTransform* ui = RootCanvas("UI");
  RectTransform* viewport = Box("Viewport", ui, {0, 0}, {400, 200});
  // Outside spans 550 to 650, beyond the viewport's edge at 200, so the mask has to drop the hit
  // at 600. The viewport needs no image of its own for this.
  viewport->gameObject()->AddComponent<Mask>();
  RectTransform* content = Box("Content", viewport, {0, 0}, {2000, 200});
  Panel("Inside", content, {0, 0}, {100, 100});
  Panel("Outside", content, {600, 0}, {100, 100});
  RectTransform* spot = Box("Spot", ui, {-800, 0}, {200, 200});
  Mask* inverted = spot->gameObject()->AddComponent<Mask>();
  // An inverted mask keeps what lies outside its shape. The circle has a radius of 100, and (90,
  // 90) is about 127 from its centre, so that point hits Cover although it is within the 200 x 200
  // square. At 250 the point is past the square but still within Cover's half width of 300.
  inverted->SetInverted(true);
  inverted->SetShape(Mask::Shape::Circle);
  Panel("Cover", spot, {0, 0}, {600, 600});

  EXPECT_EQ(HitNames(Px({0, 0})), (Names{"Inside"}));
  EXPECT_EQ(HitNames(Px({600, 0})), (Names{}));
  EXPECT_EQ(HitNames(Px({-800, 0})), (Names{})) << "inside the hole";
  EXPECT_EQ(HitNames(Px({-800 + 90, 90})), (Names{"Cover"})) << "a corner of the square lies outside the circle";
  EXPECT_EQ(HitNames(Px({-800 + 250, 0})), (Names{"Cover"}));
}

TEST_F(RaycastTest, AnOverrideSortingCanvasIsHitByItsOwnOrder) {
  RectTransform* ui = RootCanvas("UI", 0);
  RectTransform* lifted = Box("Lifted", ui, {0, 0}, {300, 300});
  // Until override is switched on, the nested canvas sorts with its root at 0, below the overlay
  // at 3.
  Canvas* nested = lifted->gameObject()->AddComponent<Canvas>();
  Panel("LiftedButton", lifted, {0, 0}, {100, 100});
  RectTransform* overlay = RootCanvas("Overlay", 3);
  Panel("Black", overlay, {0, 0}, {2560, 1440});

  EXPECT_EQ(HitNames(Px({0, 0})), (Names{"Black", "LiftedButton"}));
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(4);
  EXPECT_EQ(HitNames(Px({0, 0})), (Names{"LiftedButton", "Black"}));
}

TEST_F(RaycastTest, ScreenPointsAndRectangles) {
  RectTransform* ui = RootCanvas("UI");
  // Anchored bottom-right, pivot bottom-right, from x 740 to the right edge: the stage column.
  RectTransform* column = Box("RightColumn", ui, {}, {});
  // The size delta narrows the full stretch by 740, and the right-hand pivot takes all of it from
  // the left side. The left edge is at canvas x 740, which is pixel 370 at scale 0.5, hence the
  // probes at 371 and 369.
  column->SetLayout({0, 0}, {1, 1}, {1, 0}, {0, 0}, {-740, 0});
  RectTransform* scaled = Box("Scaled", ui, {400, 200}, {100, 100});
  scaled->SetLocalScale({2, 2, 1});

  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(column, {371, 10}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(column, {369, 10}));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(column, {1280, 720})) << "edges count";

  Vector2 local;
  // The point is 100 canvas units right of the centre, and the local scale of 2 makes that 50 in
  // the rectangle's own units.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(scaled, Px({500, 200}), local));
  ExpectNear(local, {50, 0});
  ExpectNear(RectTransformUtility::ScreenCenter(scaled), Px({400, 200}));
  // Takes canvas units from the lower-left corner, unlike Px, which starts at the centre.
  ExpectNear(RectTransformUtility::CanvasToScreenPoint({2560, 1440}), {1280, 720});

  Vector2 centre;
  ASSERT_TRUE(RectTransformUtility::ScreenCenterOf("UI/RightColumn", centre));
  ExpectNear(centre, {(370 + 1280) / 2.0f, 360});
  // A path that finds nothing returns false and leaves a log entry, so a caller has to test the
  // result before using the point.
  EXPECT_FALSE(RectTransformUtility::ScreenCenterOf("UI/Nothing", centre));
  EXPECT_TRUE(LogSink::Contains("no UI object at \"UI/Nothing\""));

  // The stage column answers no while it is hidden, so taps on the stage still reach the stage.
  column->gameObject()->SetActive(false);
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(column, {1000, 300}));
}

TEST_F(RaycastTest, TheEventSystemIsNeverMissing) {
  EventSystem* builtIn = EventSystem::current();
  ASSERT_NE(builtIn, nullptr);
  GameObject* go = GameObject::Create("EventSystem");
  // A component in the scene takes over from the built-in system as soon as it is added and gives
  // way again once destroyed.
  EventSystem* scene = go->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), scene);
  Destroy(go);
  EXPECT_EQ(EventSystem::current(), builtIn);
}

}  // namespace
