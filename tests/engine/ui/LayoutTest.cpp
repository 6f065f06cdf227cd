/*
 * Builds small UI trees under a root canvas, lets the headless engine run frames so that layout
 * settles, and compares the resulting rectangles with sums worked out by hand. Changes are
 * followed by Frames() before positions or sizes are read, because layout happens in the frame and
 * not in the setters. Two helper components hook into the passes: one replaces the vertical
 * placement of a column, the other records size-change callbacks. Positions are local and in
 * canvas units, so the screen scale does not enter the sums.
 */
#include "UiFixture.h"

#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"

namespace {

class LayoutTest : public UiFixture {
 protected:
  // A column 400 wide and 1000 high at the canvas centre.
  VerticalLayoutGroup* Column(RectTransform** out = nullptr) {
    RectTransform* rt = Box("Column", RootCanvas("UI"), {0, 0}, {400, 1000});
    if (out) *out = rt;
    return rt->gameObject()->AddComponent<VerticalLayoutGroup>();
  }
  static RectTransform* Row(Transform* parent, float height, const std::string& name = "Row") {
    return Box(name, parent, {0, 0}, {100, height});
  }
  // Top edge of a child measured down from the top of its parent.
  static float Top(const RectTransform* rt) {
    auto* parent = static_cast<const RectTransform*>(rt->parent());
    // Both rects are measured from their own pivot and localPosition joins the two, so the
    // difference holds for whatever pivots are in use, as long as the child is neither scaled nor
    // rotated.
    return parent->rect().yMax() - (rt->localPosition().y + rt->rect().yMax());
  }
};

TEST_F(LayoutTest, AColumnStacksItsRowsWithPaddingSpacingAndAlignment) {
  RectTransform* column;
  VerticalLayoutGroup* group = Column(&column);
  // Left, right, top, bottom. With four different values, a mixed-up side shows in the sums below.
  group->SetPadding({10, 20, 30, 40});
  group->SetSpacing(5);
  group->SetChildAlignment(TextAnchor::UpperRight);
  group->SetChildForceExpandHeight(false);
  RectTransform* a = Row(column, 100, "A");
  RectTransform* hidden = Row(column, 100, "Hidden");
  // An inactive child takes neither a slot nor a spacing, so B follows A directly at 30 + 100 + 5
  // = 135.
  hidden->gameObject()->SetActive(false);
  RectTransform* b = Row(column, 50, "B");
  RectTransform* ignored = Row(column, 70, "Ignored");
  // An ignored child is skipped in the same way and also keeps the position set by hand.
  ignored->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  ignored->SetAnchoredPosition({-3, 7});
  RectTransform* c = Row(column, 20, "C");
  Frames();

  EXPECT_FLOAT_EQ(Top(a), 30);
  EXPECT_FLOAT_EQ(Top(b), 30 + 100 + 5);
  EXPECT_FLOAT_EQ(Top(c), 30 + 100 + 5 + 50 + 5);
  ExpectNear(ignored->anchoredPosition(), {-3, 7}, "left alone");
  // Right-aligned inside the padding: the right edge 20 from the column's.
  EXPECT_FLOAT_EQ(a->localPosition().x + a->rect().xMax(), 200 - 20);
  EXPECT_FLOAT_EQ(group->GetTotalPreferredSize(1), 30 + 100 + 5 + 50 + 5 + 20 + 40);

  group->SetChildAlignment(TextAnchor::LowerCenter);
  Frames();
  // The block is 100 + 5 + 50 + 5 + 20 = 180 high and ends at 1000 - 40 = 960, so C starts at 940.
  EXPECT_FLOAT_EQ(Top(c) + 20, 1000 - 40) << "the block sits on the bottom padding";
  // The free span runs from -200 + 10 to 200 - 20, and its middle is -5.
  EXPECT_FLOAT_EQ(a->localPosition().x, -5) << "centred between the paddings";
}

// One sharing problem: the column height, the layout values of both rows and the heights expected.
// The second row's top must equal height1, since the column has no padding or spacing.
struct ShareCase {
  const char* what;
  float groupHeight;
  bool forceExpand;
  // min, preferred, flexible of the two rows (-1: unset)
  float min1, pref1, flex1, min2, pref2, flex2;
  float height1, height2;
};

// Sharing goes in stages: the minimum first, then room up to the preferred size, then the surplus
// by flexible weight. At 600 with weights 1 : 3, the 400 left after 2 * 100 splits into 100 and
// 300, giving 200 and 400. At 150, the 50 above the two minimums covers half of the 100 still
// wanted, so both rows get 75. At 50 the minimums win and the rows overflow the column.
TEST_F(LayoutTest, ControlledRowsShareTheHeightByMinPreferredAndFlexible) {
  const ShareCase cases[] = {
      {"spare room split evenly by forced expansion", 400, true, -1, 100, -1, -1, 100, -1, 200, 200},
      {"spare room to the flexible row only", 400, false, -1, 100, 1, -1, 100, -1, 300, 100},
      {"flexible shares 1 : 3", 600, false, -1, 100, 1, -1, 100, 3, 200, 400},
      {"no spare room, nothing flexible", 200, false, -1, 100, -1, -1, 100, -1, 100, 100},
      {"squeezed half way from min to preferred", 150, false, 50, 100, -1, 50, 100, -1, 75, 75},
      {"squeezed below the minimum", 50, true, 50, 100, -1, 50, 100, -1, 50, 50},
  };
  for (const ShareCase& c : cases) {
    RectTransform* column;
    VerticalLayoutGroup* group = Column(&column);
    column->SetSizeDelta({400, c.groupHeight});
    group->SetChildControlHeight(true);
    group->SetChildControlWidth(true);
    group->SetChildForceExpandHeight(c.forceExpand);
    // The height of 10 matches none of the expected heights, so a row that the group failed to
    // control would show up.
    RectTransform* rows[2] = {Row(column, 10), Row(column, 10)};
    const float values[2][3] = {{c.min1, c.pref1, c.flex1}, {c.min2, c.pref2, c.flex2}};
    for (int i = 0; i < 2; ++i) {
      auto* e = rows[i]->gameObject()->AddComponent<LayoutElement>();
      e->SetMinHeight(values[i][0]);
      e->SetPreferredHeight(values[i][1]);
      e->SetFlexibleHeight(values[i][2]);
    }
    Frames();
    EXPECT_FLOAT_EQ(rows[0]->rect().height, c.height1) << c.what;
    EXPECT_FLOAT_EQ(rows[1]->rect().height, c.height2) << c.what;
    EXPECT_FLOAT_EQ(Top(rows[1]), c.height1) << c.what;
    EXPECT_FLOAT_EQ(rows[0]->rect().width, 400) << c.what << ": width forced to the column";
    // The column's parent is the canvas made by Column(), so the next case starts with nothing
    // left over from this one.
    Destroy(column->parent()->gameObject());
  }
}

TEST_F(LayoutTest, AFitterSizesNestedColumnsToTheirContent) {
  // The command column's content: a fitted column holding two columns of rows.
  RectTransform* view = Box("Viewport", RootCanvas("UI"), {0, 0}, {800, 600});
  RectTransform* content = Box("Content", view, {}, {});
  // Stretched along the top edge with the pivot there too, so a change of height grows the content
  // downwards and its top stays put. The height starts at 0 and comes from the fitter.
  content->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* outer = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  // Both containers start 0 high. Controlling the height lets the outer group give them the
  // preferred height that their own groups report. The inner groups leave this off, so the rows
  // count with their own 150 or 60.
  outer->SetChildControlHeight(true);
  outer->SetChildForceExpandHeight(false);
  outer->SetPadding({0, 0, 10, 10});
  content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  RectTransform* actions = Box("ActionContainer", content, {}, {800, 0});
  auto* inner = actions->gameObject()->AddComponent<VerticalLayoutGroup>();
  inner->SetSpacing(20);
  RectTransform* scripts = Box("ScriptContainer", content, {}, {800, 0});
  scripts->gameObject()->AddComponent<VerticalLayoutGroup>();
  for (int i = 0; i < 3; ++i) Row(actions, 150);
  Row(scripts, 60);
  Frames();

  EXPECT_FLOAT_EQ(actions->rect().height, 3 * 150 + 2 * 20);
  EXPECT_FLOAT_EQ(content->rect().height, 10 + 490 + 60 + 10);
  EXPECT_FLOAT_EQ(Top(scripts), 10 + 490);

  // A fourth row adds 150 and one more spacing of 20, so 490 becomes 660.
  Row(actions, 150);
  Frames();
  EXPECT_FLOAT_EQ(content->rect().height, 10 + 660 + 60 + 10);
  // Hiding a row has to give back both its height and its spacing, which returns the container to
  // 490.
  actions->GetChild(0)->gameObject()->SetActive(false);
  Frames();
  EXPECT_FLOAT_EQ(content->rect().height, 10 + 490 + 60 + 10);
}

TEST_F(LayoutTest, ARowLinesUpFromTheLeftAndSpreadsSpareWidth) {
  RectTransform* bar = Box("Horizontal", RootCanvas("UI"), {0, 0}, {1000, 200});
  auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->SetPadding({50, 50, 0, 0});
  group->SetSpacing(20);
  group->SetChildControlWidth(true);
  RectTransform* a = Box("MapButton", bar, {0, 0}, {200, 100});
  RectTransform* b = Box("ReplayButton", bar, {0, 0}, {200, 100});
  // The element overrides the button's own width of 200, while MapButton has no element and counts
  // with its own 200.
  b->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(300);
  Frames();
  // 900 inside the padding, 20 between: 880 shared as 200 + 300 preferred plus 190 each.
  EXPECT_FLOAT_EQ(a->rect().width, 390);
  EXPECT_FLOAT_EQ(b->rect().width, 490);
  // The bar's left edge is at -500, so the padding of 50 puts the first child at -450.
  EXPECT_FLOAT_EQ(a->localPosition().x + a->rect().xMin(), -450);
  EXPECT_FLOAT_EQ(b->localPosition().x + b->rect().xMin(), -450 + 390 + 20);
  EXPECT_FLOAT_EQ(a->rect().height, 100) << "heights are not controlled";
}

// Opens a gap below each child that carries a margin, as the settings list does.
class MarginColumn : public VerticalLayoutGroup {
 public:
  std::vector<float> margins;
  void SetLayoutVertical() override {
    float pos = static_cast<float>(padding().top);
    const auto& children = rectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
      float size = LayoutUtility::GetPreferredSize(children[i], 1);
      SetChildAlongAxis(children[i], 1, pos, size);
      // A list shorter than the children counts as 0 for the rest. With margins {20, 0} and
      // spacing 10, rows of 100 land at 0, 130 and 240.
      pos += size + (i < margins.size() ? margins[i] : 0) + spacing();
    }
  }
};

TEST_F(LayoutTest, TheVerticalPassCanBeReplaced) {
  RectTransform* column = Box("Content", RootCanvas("UI"), {0, 0}, {400, 1000});
  auto* group = column->gameObject()->AddComponent<MarginColumn>();
  group->SetSpacing(10);
  group->margins = {20, 0};
  RectTransform* a = Row(column, 100);
  RectTransform* b = Row(column, 100);
  RectTransform* c = Row(column, 100);
  Frames();
  EXPECT_FLOAT_EQ(Top(b) - (Top(a) + 100), 30);
  EXPECT_FLOAT_EQ(Top(c) - (Top(b) + 100), 10);
}

// Counts its object's size changes and the frame each came in.
class SizeProbe : public Component {
 public:
  std::vector<std::pair<int64_t, Vector2>> calls;
  void OnRectTransformDimensionsChange() override {
    calls.emplace_back(GameClock::Instance().frame, static_cast<RectTransform*>(transform())->rect().size());
  }
};

TEST_F(LayoutTest, DimensionChangesAreToldOncePerFrameInTheLatePass) {
  RectTransform* canvas = RootCanvas("UI");
  RectTransform* rt = Box("Observed", canvas, {0, 0}, {100, 100});
  auto* probe = rt->gameObject()->AddComponent<SizeProbe>();
  RectTransform* stretched = Box("Stretched", rt, {}, {});
  stretched->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* childProbe = stretched->gameObject()->AddComponent<SizeProbe>();
  Frames();
  // Drops the calls made while setting up, so that the counts below start at zero.
  probe->calls.clear();
  childProbe->calls.clear();

  rt->SetSizeDelta({200, 100});
  rt->SetSizeDelta({300, 100});
  EXPECT_TRUE(probe->calls.empty()) << "never inside a setter";
  Frames();
  ASSERT_EQ(probe->calls.size(), 1u);
  ExpectNear(probe->calls[0].second, {300, 100});
  ASSERT_EQ(childProbe->calls.size(), 1u) << "a stretched child changes with its parent";

  // The size passes through 250 but is back at 300 when the frame runs, so the count stays at the
  // 1 from before.
  rt->SetAnchoredPosition({50, 50});
  rt->SetSizeDelta({250, 100});
  rt->SetSizeDelta({300, 100});
  Frames();
  EXPECT_EQ(probe->calls.size(), 1u) << "moves, and changes that end where they began, are not size changes";

  tw::SizeDelta(rt, {300, 400}, 0.1f);
  // The tween fills the first three of these five frames. f is the fifth, so the calls fall on f -
  // 4, f - 3 and f - 2, and the last two frames are silent. The first entry is the earlier call,
  // still in the list.
  Frames(5);
  std::vector<int64_t> frames;
  for (auto& c : probe->calls) frames.push_back(c.first);
  int64_t f = GameClock::Instance().frame;
  EXPECT_EQ(frames, (std::vector<int64_t>{probe->calls[0].first, f - 4, f - 3, f - 2}))
      << "a three-frame tween gives one call a frame";

  // A column that grows by layout tells its observer too.
  rt->gameObject()->AddComponent<VerticalLayoutGroup>()->SetChildControlHeight(true);
  rt->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  stretched->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(700);
  // The fitter raises the height from 400 to the child's preferred 700 and leaves the width at
  // 300. The second frame shows that a settled layout makes no further call.
  probe->calls.clear();
  Frames(2);
  ASSERT_EQ(probe->calls.size(), 1u);
  ExpectNear(probe->calls[0].second, {300, 700});
}

}  // namespace
