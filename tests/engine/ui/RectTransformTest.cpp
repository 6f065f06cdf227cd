/*
 * Checks the rectangle arithmetic: how anchors, pivot, anchored position and size delta yield a
 * rect, a local position and offsets, and how these stay in step when a setter, the parent's size
 * or the parent itself changes. Results are read straight after the writes; only the resolution
 * test runs a frame, after the screen has changed. Several tests share a 400 x 200 parent, whose
 * edges lie 200 and 100 from its pivot, so the expected numbers can be followed by hand.
 */
#include "UiFixture.h"

namespace {

// A 400 x 200 parent at the centre of the canvas, pivot centre.
struct RectCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  // Lower-left corner seen from the pivot, then width and height.
  Rect rect;
  // localPos is measured from the parent's pivot, the offsets from the lower-left and upper-right
  // anchors.
  Vector2 localPos, offsetMin, offsetMax;
};

class RectTransformTest : public UiFixture {};

// On each axis, size = parent size * (anchorMax - anchorMin) + sizeDelta, offsetMin = anchored -
// pivot * sizeDelta, and offsetMax = offsetMin + sizeDelta. In the insets case, x gives a width of
// 400 - 20 = 380, offsetMin 5 + 10 = 15 and offsetMax 15 - 20 = -5.
TEST_F(RectTransformTest, RectFollowsParentAnchorsAndOffsets) {
  const RectCase cases[] = {
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50},
       {-50, -25, 100, 50}, {10, 20}, {-40, -5}, {60, 45}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}, {0, 0}, {0, 0}},
      {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40},
       {-190, -80, 380, 160}, {5, 0}, {15, 20}, {-5, -20}},
      {"top-left anchor, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {30, -40}, {80, 60},
       {0, -60, 80, 60}, {-170, 60}, {30, -100}, {110, -40}},
      {"bottom-right anchor, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50},
       {-50, 0, 50, 50}, {190, -90}, {-60, 10}, {-10, 60}},
      {"column stretched vertically from the left", {0, 0}, {0, 1}, {0, 1}, {0, 0}, {804, -100},
       {0, -100, 804, 100}, {-200, 100}, {0, 100}, {804, 0}},
  };
  RectTransform* canvas = RootCanvas("UI");
  RectTransform* parent = Box("Parent", canvas, {0, 0}, {400, 200});
  for (const RectCase& c : cases) {
    RectTransform* rt = Box(c.what, parent, {}, {});
    // The anchored position counts from the point that the pivot picks between the anchors. In the
    // last case pivot y 1 picks the top anchor, so the local position is the parent's top-left
    // corner, (-200, 100).
    rt->SetLayout(c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
    Rect r = rt->rect();
    ExpectNear(r.position(), c.rect.position(), c.what);
    ExpectNear(r.size(), c.rect.size(), c.what);
    ExpectNear(Vector2(rt->localPosition()), c.localPos, c.what);
    ExpectNear(rt->offsetMin(), c.offsetMin, c.what);
    ExpectNear(rt->offsetMax(), c.offsetMax, c.what);
    ExpectNear(rt->offsetMax() - rt->offsetMin(), rt->sizeDelta(), c.what);
  }
}

TEST_F(RectTransformTest, EachSetterUpdatesTheOthersAtOnce) {
  RectTransform* parent = Box("Parent", RootCanvas("UI"), {0, 0}, {400, 200});
  RectTransform* rt = Box("Child", parent, {}, {});
  rt->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

  // Moving one offset holds the other still, so size and position both give way: the size delta is
  // 0 - (10, 20), and the centred pivot moves by half the offset, to (5, 10).
  rt->SetOffsetMin({10, 20});
  ExpectNear(rt->sizeDelta(), {-10, -20}, "offsetMin shrinks");
  ExpectNear(rt->anchoredPosition(), {5, 10}, "offsetMin moves the pivot");
  ExpectNear(rt->offsetMax(), {0, 0}, "offsetMax kept");

  // The size delta becomes -30 - 10 = -40 and -40 - 20 = -60, which leaves 360 x 140 of the
  // parent.
  rt->SetOffsetMax({-30, -40});
  ExpectNear(rt->offsetMin(), {10, 20}, "offsetMin kept");
  ExpectNear(rt->sizeDelta(), {-40, -60});
  ExpectNear(rt->rect().size(), {360, 140});

  // Here the pivot holds still and the edges move. With a size delta of 0, both offsets equal the
  // anchored position.
  rt->SetSizeDelta({0, 0});
  ExpectNear(rt->anchoredPosition(), {-10, -10}, "size delta keeps the anchored position");
  ExpectNear(rt->offsetMin(), {-10, -10});

  // Sets a real width and not a delta: the parent is 400 wide, so the size delta has to become
  // -300 in x. The height stays at 200.
  rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
  ExpectNear(rt->rect().size(), {100, 200});
}

TEST_F(RectTransformTest, ParentResizeMovesAndStretchesChildren) {
  RectTransform* parent = Box("Parent", RootCanvas("UI"), {0, 0}, {400, 200});
  RectTransform* stretched = Box("Stretched", parent, {}, {});
  stretched->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  RectTransform* corner = Box("Corner", parent, {}, {});
  corner->SetLayout({1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {20, 20});
  RectTransform* grandchild = Box("Grandchild", stretched, {}, {});
  grandchild->SetLayout({1, 0}, {1, 0}, {1, 0}, {0, 0}, {10, 10});

  // The change has to travel two levels down: the grandchild sits at the lower-right corner of the
  // 580 x 280 child, hence (290, -140).
  parent->SetSizeDelta({600, 300});

  ExpectNear(stretched->rect().size(), {580, 280});
  // The corner anchor moves to (300, 150), and the kept anchored position of -10 leads to (290,
  // 140).
  ExpectNear(Vector2(corner->localPosition()), {290, 140});
  ExpectNear(corner->anchoredPosition(), {-10, -10});
  ExpectNear(Vector2(grandchild->localPosition()), {290, -140});
}

TEST_F(RectTransformTest, PlainTransformWritesReadBackAsAnchoredPosition) {
  RectTransform* parent = Box("Parent", RootCanvas("UI"), {0, 0}, {400, 200});
  RectTransform* rt = Box("Child", parent, {}, {50, 50});
  rt->SetLayout({0, 1}, {0, 1}, {0.5f, 0.5f}, {25, -25}, {50, 50});

  // The anchor is the parent's top-left corner, (-200, 100), so local (-100, 50) reads back as
  // (100, -50). The z value has no anchor and passes through.
  rt->SetLocalPosition({-100, 50, 3});
  EXPECT_EQ(rt->anchoredPosition3D(), Vector3(100, -50, 3));

  rt->SetPosition(parent->TransformPoint({0, 0, 0}));
  ExpectNear(rt->anchoredPosition(), {200, -100});
  // A later change of the parent keeps the anchored position taken from the plain write.
  parent->SetSizeDelta({200, 100});
  // The smaller parent has its corner at (-100, 50), and adding the anchored (200, -100) gives
  // (100, -50).
  ExpectNear(Vector2(rt->localPosition()), {100, -50});
}

struct ParentSetup {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Vector3 scale;
};

// Runs the 5 * 4 = 20 ordered pairs of different parents, so each pair is crossed in both
// directions.
TEST_F(RectTransformTest, ReparentingKeepsTheOnScreenPlaceAcrossScalesAndAnchors) {
  const ParentSetup parents[] = {
      {"centred, scale 1", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600}, {1, 1, 1}},
      {"full canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1, 1}},
      {"top-left, scale 0.5", {0, 1}, {0, 1}, {0, 1}, {300, -200}, {1000, 500}, {0.5f, 0.5f, 1}},
      {"bottom-right, scale 2", {1, 0}, {1, 0}, {1, 0}, {-100, 100}, {300, 300}, {2, 2, 1}},
      {"stretched column", {0, 0}, {0, 1}, {0, 0.5f}, {740, 0}, {1200, -200}, {0.8f, 0.8f, 1}},
  };
  const int n = static_cast<int>(std::size(parents));
  for (int from = 0; from < n; ++from) {
    for (int to = 0; to < n; ++to) {
      if (from == to) continue;
      LogSink::Clear();
      RectTransform* canvas = RootCanvas("UI");
      auto make = [&](const ParentSetup& p) {
        RectTransform* rt = Box(p.what, canvas, {}, {});
        rt->SetLayout(p.anchorMin, p.anchorMax, p.pivot, p.anchored, p.sizeDelta);
        rt->SetLocalScale(p.scale);
        return rt;
      };
      RectTransform* a = make(parents[from]);
      RectTransform* b = make(parents[to]);
      RectTransform* control = Box("Control", a, {}, {});
      // Both anchors sit on one point, so the size does not depend on the parent's and 120 x 60
      // can survive the moves. The point is off-centre and so lies at a different place in parents
      // of different size.
      control->SetLayout({0.2f, 0.8f}, {0.2f, 0.8f}, {0.5f, 0.5f}, {40, -30}, {120, 60});
      Vector3 before[4];
      control->GetWorldCorners(before);
      Vector2 anchoredBefore = control->anchoredPosition();
      std::string what = std::string(parents[from].what) + " -> " + parents[to].what;

      // Passing true keeps the place in the world, so local position and scale have to be
      // recomputed. Going from scale 1 to scale 2, the control's own scale must halve.
      control->SetParent(b, true);
      Vector3 after[4];
      control->GetWorldCorners(after);
      for (int i = 0; i < 4; ++i) ExpectNear(Vector2(after[i]), Vector2(before[i]), what);
      // The anchored position is re-derived in the new parent: writing it back changes nothing.
      Vector2 derived = control->anchoredPosition();
      // Matching corners could still hide a stale anchored position; writing it back would then
      // move the control.
      control->SetAnchoredPosition(derived);
      control->GetWorldCorners(after);
      ExpectNear(Vector2(after[0]), Vector2(before[0]), what + " (rewritten)");

      control->SetParent(a, true);
      ExpectNear(control->anchoredPosition(), anchoredBefore, what + " (moved back)");
      ExpectNear(control->sizeDelta(), {120, 60}, what + " (moved back)");
      Destroy(canvas->gameObject());
    }
  }
}

TEST_F(RectTransformTest, ReparentingWithoutWorldPositionKeepsTheAnchoredLayout) {
  RectTransform* canvas = RootCanvas("UI");
  RectTransform* a = Box("A", canvas, {-300, 0}, {400, 400});
  RectTransform* b = Box("B", canvas, {300, 100}, {200, 200});
  RectTransform* rt = Box("Control", a, {}, {});
  rt->SetLayout({0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 30});

  // Passing false keeps the anchored values and lets the world place change. The width becomes 200
  // - 20 = 180, and the pivot sits 10 above B's bottom edge, at local y -100 + 10 = -90.
  rt->SetParent(b, false);
  ExpectNear(rt->anchoredPosition(), {0, 10});
  ExpectNear(rt->rect().size(), {180, 30});
  ExpectNear(Vector2(rt->position()), Vector2(b->TransformPoint({0, -90, 0})));
}

struct ScreenCase {
  int width, height;
  Vector2 canvasSize;
  float scale;
};

// The factor follows the height alone, as height / 1440. At 2400 x 1080 it is 0.75, so the canvas
// widens to 2400 / 0.75 = 3200 units while its height stays 1440.
TEST_F(RectTransformTest, RootCanvasIsTheScreenDividedByTheScalerFactor) {
  const ScreenCase cases[] = {
      {1280, 720, {2560, 1440}, 0.5f},
      {2560, 1440, {2560, 1440}, 1},
      {1920, 1080, {2560, 1440}, 0.75f},
      {2400, 1080, {3200, 1440}, 0.75f},
      {1080, 1080, {1440, 1440}, 0.75f},
  };
  RectTransform* canvas = RootCanvas("UI");
  RectTransform* full = Box("Full", canvas, {}, {});
  full->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  for (const ScreenCase& c : cases) {
    Screen::SetResolution(c.width, c.height);
    // The stretched child has to follow the new resolution in the same frame as the canvas.
    Frames();
    std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    ExpectNear(canvas->rect().size(), c.canvasSize, what);
    ExpectNear(full->rect().size(), c.canvasSize, what);
    EXPECT_FLOAT_EQ(canvas->gameObject()->GetComponent<Canvas>()->scaleFactor(), c.scale) << what;
    // One world unit per canvas unit, the lower-left corner at the origin.
    Vector3 corners[4];
    full->GetWorldCorners(corners);
    ExpectNear(Vector2(corners[0]), {0, 0}, what);
    ExpectNear(Vector2(corners[2]), c.canvasSize, what);
  }
}

TEST_F(RectTransformTest, ACanvasWithoutScalerIsScreenSizedAndTheMissingScalerIsVisible) {
  GameObject* go = CreateUiObject("Bare");
  go->AddComponent<Canvas>();
  RectTransform* child = Box("Child", go->transform(), {}, {});
  // Without a scaler a canvas unit is one pixel, so the size is that of the fixture's screen.
  ExpectNear(static_cast<RectTransform*>(go->transform())->rect().size(), {1280, 720});
  EXPECT_EQ(child->gameObject()->GetComponentInParent<CanvasScaler>(), nullptr);
}

}  // namespace
