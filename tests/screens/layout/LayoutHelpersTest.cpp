// The safe-area components, the vertical layout group with per-child gaps and the version label, each on a small
// canvas under the engine's canvas scaler.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/UiParts.h"
#include "core/flow/GameReset.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/layout/CustomVerticalLayoutGroup.h"
#include "screens/layout/SafeAreaUI.h"
#include "screens/layout/VersionText.h"
#include "support/HeadlessEngine.h"

namespace {

using UiParts::Placed;

// Puts the safe-area, layout and version components on a small canvas and compares the positions,
// gaps and text they produce with numbers worked out by hand. Load prepares the engine and the
// screen before it builds the scene, because the components read the screen size and the safe area
// when they wake. The tests keep pointers to objects made inside the build callback, and these are
// good only while that engine lives. Frames are run before the check where a test needs them, as
// for the layout group.
class LayoutHelpers : public ::testing::Test {
 protected:
  LayoutHelpers() { GameReset::ResetAll(); }
  // The engine goes first, so the global state is not reset under a live scene. A test that has
  // already dropped it leaves a null pointer, on which reset does nothing.
  ~LayoutHelpers() override {
    headless.reset();
    GameReset::ResetAll();
  }
  // A fresh engine on a screen of the given size and safe area; build makes the scene under a root canvas.
  void Load(int width, int height, Rect safeArea, const std::function<void(Transform*)>& build) {
    headless = std::make_unique<HeadlessEngine>();
    Screen::SetResolution(width, height);
    Screen::SetSafeArea(safeArea);
    // Puts the size and the safe area in force before any component can wake and read them.
    Screen::ApplyPending();
    headless->LoadScene([&] { build(UiParts::RootCanvas("Canvas", nullptr, 0)->transform()); });
  }
  // Matches a whole line exactly, at any log level.
  static bool Logged(const std::string& text) {
    for (const LogLine& line : LogSink::Lines())
      if (line.text == text) return true;
    return false;
  }

  std::unique_ptr<HeadlessEngine> headless;
};

// Which component a case adds to its element; the stage scroll also gets a stretched element and
// is measured by its offset.
enum class Kind { SafeArea, Offset, Shutter, StageScroll };

TEST_F(LayoutHelpers, SafeAreaComponentsMoveControlsInsideTheSafeArea) {
  struct Case {
    const char* name;
    int width, height;
    Rect safe;
    Kind kind;
    Vector2 anchor, pivot;
    float scale;
    Vector2 position;
    Vector2 expected;       // anchored position after waking, or the lower-left offset for the stage scroll
    Vector2 canvasPerPixel; // SafeAreaUI's screen-to-canvas scale; (1, 1) when it stopped before computing it
    // Null means that no warning is looked for, not that none may be logged.
    const char* warning;
  };
  const Vector2 left(0, 1), right(1, 1), centre(0.5f, 0.5f), mid(0.5f, 0.5f);
  const Rect whole1280(0, 0, 1280, 720);
  // Position and size in screen pixels, so the inset is what the rectangle leaves out: 88 on the
  // left, as 88 + 1192 = 1280, and below 60 on the right, as 1280 - 1220 = 60.
  const Rect leftCut(88, 0, 1192, 720);
  const Rect rightCut(0, 0, 1220, 720);
  // The elements are 200 wide, so a centred pivot lies 100 from each side, and at 1280x720 a pixel
  // is 2 canvas units. The 88 pixel cut-out ends at 176, so the centre may not be left of 176 +
  // 100 = 276: 150 moves to 276, while 400 already clears it and stays. On the right 60 * 2 + 100
  // = 220, so -150 becomes -220. At 1024x768 the scale comes from the height: 1440 / 768 = 1.875.
  const Case cases[] = {
      {"no cut-out: left element stays", 1280, 720, whole1280, Kind::SafeArea, left, mid, 1, {150, -100}, {150, -100},
       {2, 2}, nullptr},
      {"no cut-out: right element stays", 1280, 720, whole1280, Kind::SafeArea, right, mid, 1, {-150, -100},
       {-150, -100}, {2, 2}, nullptr},
      {"left cut-out pushes a left element in", 1280, 720, leftCut, Kind::SafeArea, left, mid, 1, {150, -100},
       {100 + 88 * 2, -100}, {2, 2}, nullptr},
      {"left cut-out never pulls an element out", 1280, 720, leftCut, Kind::SafeArea, left, mid, 1, {400, -100},
       {400, -100}, {2, 2}, nullptr},
      {"right cut-out pushes a right element in", 1280, 720, rightCut, Kind::SafeArea, right, mid, 1, {-150, -100},
       {-(100 + 60 * 2), -100}, {2, 2}, nullptr},
      {"a centred element keeps its x", 1280, 720, leftCut, Kind::SafeArea, Vector2(0.5f, 1), mid, 1, {0, -100},
       {0, -100}, {2, 2}, nullptr},
      {"a canvas as wide as the screen", 2560, 1440, Rect(90, 0, 2470, 1440), Kind::SafeArea, left, mid, 1,
       {150, 0}, {190, 0}, {1, 1}, nullptr},
      {"a 4:3 screen keeps the canvas 1440 high", 1024, 768, Rect(30, 0, 994, 768), Kind::SafeArea,
       Vector2(0, 0.5f), mid, 1, {0, 0}, {100 + 30 * 1.875f, 0}, {1.875f, 1.875f}, nullptr},
      {"pivot off centre", 1280, 720, leftCut, Kind::SafeArea, left, Vector2(0, 0.5f), 1, {150, -100}, {150, -100},
       {1, 1}, "This UI setting is currently unsupported :: Element"},
      {"scaled element", 1280, 720, leftCut, Kind::SafeArea, left, mid, 0.9f, {150, -100}, {150, -100}, {1, 1},
       "This UI setting is currently unsupported :: Element"},
      {"anchors between the named points", 1280, 720, leftCut, Kind::SafeArea, Vector2(0.25f, 1), mid, 1,
       {150, -100}, {150, -100}, {2, 2}, "This anchor setting is currently unsupported :: Element"},
      {"offset without a cut-out", 1280, 720, whole1280, Kind::Offset, left, mid, 1, {150, -100}, {150, -100},
       {1, 1}, nullptr},
      {"offset moves by the inset in canvas units", 1280, 720, leftCut, Kind::Offset, left, mid, 1, {400, -100},
       {400 + 176, -100}, {1, 1}, nullptr},
      {"shutter without a bottom inset", 1280, 720, whole1280, Kind::Shutter, Vector2(1, 0), mid, 1, {-300, 200},
       {-300, 200}, {1, 1}, nullptr},
      {"shutter above a bottom inset", 1280, 720, Rect(0, 40, 1280, 680), Kind::Shutter, Vector2(1, 0), mid, 1,
       {-300, 200}, {-468, 140}, {1, 1}, nullptr},
      {"stage scroll without a cut-out", 1280, 720, whole1280, Kind::StageScroll, left, mid, 1, {0, 0}, {0, 0},
       {1, 1}, nullptr},
      {"stage scroll takes the inset in pixels", 1280, 720, leftCut, Kind::StageScroll, left, mid, 1, {0, 0},
       {88, 0}, {1, 1}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the matching case sets one of these, and the checks on component fields below are
    // skipped while they are null.
    SafeAreaUI* safe = nullptr;
    SafeAreaOffsetUI* offset = nullptr;
    RectTransform* rect = nullptr;
    Load(c.width, c.height, c.safe, [&](Transform* canvas) {
      GameObject* element = c.kind == Kind::StageScroll
                                ? UiParts::Full("Element", canvas)
                                : Placed("Element", canvas, c.anchor, c.pivot, c.position, Vector2(200, 100));
      rect = UiParts::Rect(element);
      // The scale is set before the component is added, so that the component finds it when it
      // wakes.
      rect->SetLocalScale(Vector3(c.scale, c.scale, 1));
      switch (c.kind) {
        case Kind::SafeArea: safe = element->AddComponent<SafeAreaUI>(); break;
        case Kind::Offset: offset = element->AddComponent<SafeAreaOffsetUI>(); break;
        case Kind::Shutter: element->AddComponent<SafeAreaShutterUI>(); break;
        case Kind::StageScroll: element->AddComponent<SafeAreaStageScroll>(); break;
      }
    });
    headless->RunFrames(1);
    // The stretched element of the stage scroll is moved by its lower-left offset, which takes the
    // raw 88 pixels rather than 176 canvas units.
    const Vector2 result = c.kind == Kind::StageScroll ? rect->offsetMin() : rect->anchoredPosition();
    EXPECT_NEAR(result.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(result.y, c.expected.y, 1e-3f);
    // An off-centre pivot or a scale stops the component before it computes these, leaving 1. The
    // unsupported anchor is noticed only afterwards, so that case expects 2 along with its
    // warning.
    if (safe) {
      EXPECT_NEAR(safe->screenToCanvasScale.x, c.canvasPerPixel.x, 1e-4f);
      EXPECT_NEAR(safe->screenToCanvasScale.y, c.canvasPerPixel.y, 1e-4f);
      EXPECT_NEAR(safe->canvasToScreenScale.x, 1 / c.canvasPerPixel.x, 1e-4f);
    }
    if (offset) {
      // Holds the final position, not the shift: 400 + 176 = 576, or the unchanged 150 without a
      // cut-out.
      EXPECT_EQ(offset->adjustPos, c.expected);
    }
    if (c.warning) {
      EXPECT_TRUE(Logged(c.warning)) << c.warning;
    }
    // Load builds its new engine before the assignment destroys the old one, so without this two
    // engines would be alive at once.
    headless.reset();
  }
}

TEST_F(LayoutHelpers, AControlWithNoCanvasScalerAboveIsLeftWhereItIs) {
  Load(1280, 720, Rect(88, 0, 1192, 720), [](Transform*) {
    // With no parent there is no scaler to find. The screen has the left cut-out on purpose: under
    // a canvas the same element at 150 would be moved to 276.
    GameObject* loose = Placed("Loose", nullptr, Vector2(0, 1), Vector2(0.5f, 0.5f), Vector2(150, -100),
                               Vector2(200, 100));
    loose->AddComponent<SafeAreaUI>();
    loose->AddComponent<SafeAreaOffsetUI>();
  });
  EXPECT_EQ(UiParts::Rect(GameObject::Find("Loose"))->anchoredPosition(), Vector2(150, -100));
  int warnings = 0;
  for (const LogLine& line : LogSink::Lines())
    if (line.level == LogLevel::Warning && line.text.find("CanvasScaler") != std::string::npos &&
        line.text.find("Loose") != std::string::npos)
      ++warnings;
  EXPECT_EQ(warnings, 2) << "each component names the missing scaler and the object";
}

TEST_F(LayoutHelpers, AMarginOpensAGapBelowItsChild) {
  RectTransform* children[3] = {};
  Load(1280, 720, Rect(0, 0, 1280, 720), [&](Transform* canvas) {
    GameObject* group = Placed("Group", canvas, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0),
                               Vector2(600, 1000));
    auto* layout = group->AddComponent<CustomVerticalLayoutGroup>();
    layout->SetSpacing(10);
    // Otherwise the spare height of the 1000 high group would be shared out among the children and
    // the gaps would no longer be margin plus spacing.
    layout->SetChildForceExpandHeight(false);
    for (int i = 0; i < 3; ++i) {
      GameObject* child = Placed("Child" + std::to_string(i), group->transform(), Vector2(0.5f, 0.5f),
                                 Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(600, 100));
      children[i] = UiParts::Rect(child);
    }
    // The field is called top, yet it widens the gap under its own child: 20 here gives 20 + 10 =
    // 30 below the first. The 50 on the last child must leave the gap above it at 10.
    children[0]->gameObject()->AddComponent<LayoutMargin>()->top = 20;
    children[2]->gameObject()->AddComponent<LayoutMargin>()->top = 50;
  });
  headless->RunFrames(2);
  // The corners run from the lower left clockwise, so index 1 is the upper left and index 0 the
  // lower left.
  auto top = [](RectTransform* r) {
    Vector3 c[4];
    r->GetWorldCorners(c);
    return c[1].y;
  };
  auto bottom = [](RectTransform* r) {
    Vector3 c[4];
    r->GetWorldCorners(c);
    return c[0].y;
  };
  EXPECT_FLOAT_EQ(bottom(children[0]) - top(children[1]), 30) << "margin 20 plus spacing 10";
  EXPECT_FLOAT_EQ(bottom(children[1]) - top(children[2]), 10) << "spacing only";
  EXPECT_FLOAT_EQ(top(children[0]), top(children[0]->parentRectTransform())) << "the first child at the top";
}

TEST_F(LayoutHelpers, TheVersionLabelReadsTheGamesVersion) {
  Text* text = nullptr;
  Load(1280, 720, Rect(0, 0, 1280, 720), [&](Transform* canvas) {
    GameObject* label = UiParts::Full("VersionLabel", canvas);
    // The text goes on first, so that it is there when the version component wakes and fills it
    // in.
    text = label->AddComponent<Text>();
    label->AddComponent<VersionText>();
  });
  // Read without running a frame, so the label must be filled in while the scene loads. The
  // literal has to change together with the game's version.
  EXPECT_EQ(text->text(), "ver. 1.0.1");
}

}  // namespace
