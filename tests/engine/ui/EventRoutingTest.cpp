/*
 * Tests how touches travel through the UI to buttons, toggles, sliders and scroll views. Each test
 * builds a small canvas, feeds in presses, moves and releases at screen points, and compares the
 * callbacks with an expected log. Px turns canvas coordinates into screen pixels, where one pixel
 * is two canvas units. Buttons in a test share one log, so its order shows both who was told and
 * when. The tests also cover controls that are disabled, drags taken over by a scroll view, and
 * objects destroyed while a press is under way.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using Log = std::vector<std::string>;

// A button that records every pointer step, its clicks and its transitions, calling the toolkit's steps first.
class RecordingButton : public Button {
 public:
  Log* log = nullptr;
  void OnPointerDown(PointerEventData& d) override {
    Button::OnPointerDown(d);
    Add("down");
  }
  void OnPointerUp(PointerEventData& d) override {
    Button::OnPointerUp(d);
    Add("up");
  }
  void OnPointerEnter(PointerEventData& d) override {
    Button::OnPointerEnter(d);
    Add("enter");
  }
  void OnPointerExit(PointerEventData& d) override {
    Button::OnPointerExit(d);
    Add("exit");
  }
  // Filled even when log is null, so visual states can be checked apart from the pointer steps.
  std::vector<SelectionState> states;

 protected:
  void DoStateTransition(SelectionState s, bool instant) override {
    Button::DoStateTransition(s, instant);
    states.push_back(s);
  }

 private:
  // The object's name goes in front so that buttons sharing a log can be told apart, as in
  // "A:enter". Without a log nothing is recorded.
  void Add(const std::string& step) {
    if (log) log->push_back(gameObject()->name() + ":" + step);
  }
};

class EventRoutingTest : public UiFixture {
 protected:
  // The click listener is added here, so it is registered before any a test adds later. A test's
  // own listener may therefore destroy the button after the click is logged.
  RecordingButton* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    RectTransform* rt = Panel(name, parent, pos, size);
    auto* b = rt->gameObject()->AddComponent<RecordingButton>();
    b->log = &log;
    b->onClick.Add([this, name] { log.push_back(name + ":click"); });
    return b;
  }
  Log log;
};

TEST_F(EventRoutingTest, ATapOnAChildAreaReachesItsButton) {
  RectTransform* ui = RootCanvas("UI");
  RecordingButton* button = MakeButton("Button", ui, {0, 0}, {200, 100});
  // The enlarged click area sticks out of the button; it has an image but no handler of its own.
  Panel("ButtonClickArea(Clone)", button->transform(), {0, 0}, {300, 200});

  // The button reaches 100 by 50 from its centre and the area 150 by 100, so (140, 90) hits only
  // the area. The events still go to the button, its parent.
  Tap(Px({140, 90}));
  EXPECT_EQ(log, (Log{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
  EXPECT_EQ(button->states.back(), SelectionState::Normal);

  log.clear();
  Tap(Px({400, 0}));
  EXPECT_TRUE(log.empty());

  // A touch the system takes away ends the press without a click.
  Down(Px({0, 0}));
  // The cancel is only queued; the Frames call after it delivers it.
  Input::QueuePointerCancel(0);
  Frames();
  EXPECT_EQ(log, (Log{"Button:enter", "Button:down", "Button:up", "Button:exit"}));
}

TEST_F(EventRoutingTest, EnterAndExitFollowThePressTargetAndUpGoesToItWherever) {
  RectTransform* ui = RootCanvas("UI");
  MakeButton("A", ui, {-300, 0}, {200, 200});
  MakeButton("B", ui, {300, 0}, {200, 200});

  // A is entered again when the finger comes back at -290, which lies inside its -400 to -200
  // span. The last move has already sent the exit, so the release adds only the up.
  Down(Px({-300, 0}));
  Move(Px({300, 0}));
  Move(Px({-290, 0}));
  Move(Px({300, 0}));
  Up(Px({300, 0}));
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:exit", "A:enter", "A:exit", "A:up"}))
      << "B is never told, and a release elsewhere is no click";
}

TEST_F(EventRoutingTest, AScrollViewClaimsADragPastTheThreshold) {
  RectTransform* ui = RootCanvas("UI");
  RectTransform* view = Panel("Scroll View", ui, {0, 0}, {800, 400});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetVertical(false);
  RectTransform* content = Box("Content", view, {}, {});
  content->SetLayout({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1500, 0});
  scroll->SetContent(content);
  auto* icon = static_cast<RectTransform*>(MakeButton("Icon", content, {}, {})->transform());
  // The icon's centre is 400 from the content's left edge, which sits at canvas x -400. It
  // therefore lies at canvas (0, 0), where the presses below land.
  icon->SetLayout({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {400, 0}, {200, 200});

  // 9 px is under the threshold: a click, and the content stays.
  Down(Px({0, 0}));
  Move(Px({0, 0}) + Vector2(9, 0));
  Up(Px({0, 0}) + Vector2(9, 0));
  EXPECT_EQ(log, (Log{"Icon:enter", "Icon:down", "Icon:up", "Icon:click", "Icon:exit"}));
  ExpectNear(content->anchoredPosition(), {0, 0});

  // 11 px claims the drag: the icon gets its up at once and no click, and the content follows the finger.
  log.clear();
  Down(Px({0, 0}));
  Move(Px({0, 0}) + Vector2(-11, 5));
  // The up comes while the finger is still down, because the drag now belongs to the scroll view.
  // The exit follows only at the real release, and no second up is sent.
  EXPECT_EQ(log, (Log{"Icon:enter", "Icon:down", "Icon:up"}));
  EXPECT_TRUE(scroll->dragging());
  ExpectNear(content->anchoredPosition(), {-22, 0}, "11 px is 22 canvas units, y locked");
  Move(Px({0, 0}) + Vector2(-100, 0));
  Up(Px({0, 0}) + Vector2(-100, 0));
  EXPECT_EQ(log, (Log{"Icon:enter", "Icon:down", "Icon:up", "Icon:exit"}));
  // The offset counts from the press point: 100 px to the left is 200 units, not added to the
  // earlier 22.
  ExpectNear(content->anchoredPosition(), {-200, 0});
  EXPECT_FALSE(scroll->dragging());

  // Clamped: the content's right edge never comes inside the viewport.
  Down(Px({0, 0}));
  // The drag asks for -200 - 1000 = -1200, which is held at -700, the content width less the view
  // width.
  Move(Px({-1000, 0}));
  Up(Px({-1000, 0}));
  ExpectNear(content->anchoredPosition(), {-(1500 - 800), 0});
}

// One button is disabled by its own flag and the other by the group above it; both must end up in
// the Disabled state. Turning the group back on restores only the second, as the first keeps its
// own flag.
TEST_F(EventRoutingTest, NonInteractableControlsGiveNoClickAndNoFeedback) {
  RectTransform* ui = RootCanvas("UI");
  RectTransform* group = Box("Horizontal", ui, {0, 0}, {1000, 400});
  CanvasGroup* canvasGroup = group->gameObject()->AddComponent<CanvasGroup>();
  RecordingButton* own = MakeButton("Own", group, {-300, 0}, {200, 200});
  RecordingButton* viaGroup = MakeButton("ViaGroup", group, {300, 0}, {200, 200});
  own->SetInteractable(false);
  canvasGroup->SetInteractable(false);
  EXPECT_EQ(own->states.back(), SelectionState::Disabled);
  EXPECT_EQ(viaGroup->states.back(), SelectionState::Disabled);
  // Cleared so that the loop below sees only transitions caused by the taps.
  own->states.clear();

  Tap(Px({-300, 0}));
  Tap(Px({300, 0}));
  for (const std::string& line : log) EXPECT_EQ(line.find(":click"), std::string::npos) << line;
  for (SelectionState s : own->states) EXPECT_EQ(s, SelectionState::Disabled);

  canvasGroup->SetInteractable(true);
  EXPECT_EQ(viaGroup->states.back(), SelectionState::Normal);
  log.clear();
  Tap(Px({300, 0}));
  // Index 3 is the click, after enter, down and up.
  EXPECT_EQ(log[3], "ViaGroup:click");
}

TEST_F(EventRoutingTest, TransitionsFollowThePressAndTheSettingsCanBeCleared) {
  RectTransform* ui = RootCanvas("UI");
  RecordingButton* tint = MakeButton("Tint", ui, {-300, 0}, {200, 200});
  ColorBlock colors;
  colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  tint->SetColors(colors);
  RecordingButton* swap = MakeButton("Swap", ui, {300, 0}, {200, 200});
  swap->SetTransition(Selectable::Transition::SpriteSwap);
  auto tex = std::make_shared<Texture2D>(4, 4);
  SpriteState sprites;
  sprites.pressedSprite = Sprite::Create(tex, {0, 0, 4, 4}, {0, 0});
  swap->SetSpriteState(sprites);
  // The image has no sprite of its own, so activeSprite is null unless a state's sprite is laid
  // over it. That makes the swap visible without touching sprite().
  Image* image = swap->image();

  Down(Px({-300, 0}));
  EXPECT_EQ(tint->targetGraphic()->tintColor(), colors.pressedColor);
  EXPECT_EQ(tint->targetGraphic()->color(), Color::white()) << "the game's own colour is left alone";
  Up(Px({-300, 0}));
  EXPECT_EQ(tint->targetGraphic()->tintColor(), colors.normalColor);

  Down(Px({300, 0}));
  EXPECT_EQ(image->activeSprite(), sprites.pressedSprite);
  EXPECT_EQ(image->sprite(), nullptr);
  Up(Px({300, 0}));
  EXPECT_EQ(image->activeSprite(), nullptr);

  // With the settings emptied, a press must show no sprite, not the one used before.
  swap->SetSpriteState(SpriteState{});
  Down(Px({300, 0}));
  EXPECT_EQ(image->activeSprite(), nullptr);
  Up(Px({300, 0}));
}

TEST_F(EventRoutingTest, ToggleAndSliderReportOnlyChanges) {
  RectTransform* ui = RootCanvas("UI");
  RectTransform* toggleRect = Panel("Toggle", ui, {-600, 0}, {100, 100});
  auto* toggle = toggleRect->gameObject()->AddComponent<Toggle>();
  Image* check = Panel("Checkmark", toggleRect, {0, 0}, {50, 50})->gameObject()->GetComponent<Image>();
  check->SetRaycastTarget(false);
  toggle->SetGraphic(check);
  std::vector<bool> toggles;
  toggle->onValueChanged.Add([&](bool on) { toggles.push_back(on); });

  // The tap turns it on and reports true. Setting true again is no change, setting false reports,
  // and the last call turns it on silently, hence {true, false} with the checkmark visible.
  Tap(Px({-600, 0}));
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
  EXPECT_EQ(check->tintAlpha(), 1);
  toggle->SetInteractable(false);
  Tap(Px({-600, 0}));
  EXPECT_TRUE(toggle->isOn());

  RectTransform* sliderRect = Panel("Slider", ui, {0, 0}, {1000, 60});
  auto* slider = sliderRect->gameObject()->AddComponent<Slider>();
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });
  slider->SetMaxValue(100);
  slider->SetWholeNumbers(true);
  // 42.5 becomes 42, and 42.4 gives 42 again, so only the first reports. Then 150 is clamped to
  // 100 and -3 to 0, and raising the minimum to 10 pushes the value up and reports that too.
  slider->SetValue(42.5f);
  slider->SetValue(42.4f);
  slider->SetValue(150);
  slider->SetValue(-3);
  slider->SetMinValue(10);
  EXPECT_EQ(values, (std::vector<float>{42, 100, 0, 10}));
}

TEST_F(EventRoutingTest, ASliderFollowsTheFingerEveryFrame) {
  RectTransform* ui = RootCanvas("UI");
  RectTransform* sliderRect = Panel("Slider", ui, {0, 0}, {1000, 60});
  auto* slider = sliderRect->gameObject()->AddComponent<Slider>();
  slider->SetMaxValue(100);
  slider->SetWholeNumbers(true);
  RectTransform* area = Box("Fill Area", sliderRect, {}, {});
  area->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* fill = Box("Fill", area, {}, {});
  // The fill starts with no width, its left and right anchors both at 0. At the full value it must
  // span the whole 1000 units.
  fill->SetLayout({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  slider->SetFillRect(fill);
  auto* hooks = sliderRect->gameObject()->AddComponent<PointerEvents>();
  Log calls;
  hooks->onPointerDown.Add([&](const PointerEventData&) { calls.push_back("down"); });
  hooks->onPointerUp.Add([&](const PointerEventData&) { calls.push_back("up"); });

  // The track runs from canvas x -500 to 500, screen x 390 to 890.
  Down({390 + 250, 360});
  EXPECT_EQ(slider->value(), 50);
  std::vector<float> seen;
  for (float x : {392.0f, 395.0f, 500.0f, 2000.0f}) {
    // The listed x values are shifted by 250, so the finger is at 642, 645, 750 and 2250. On the
    // 500 px track these give 50.4, 51, 72 and past the end, so the whole-number values are 50,
    // 51, 72 and 100.
    Move({390 + 250 + x - 390, 360});
    seen.push_back(slider->value());
  }
  Up({2000, 360});
  EXPECT_EQ(seen, (std::vector<float>{50, 51, 72, 100}));
  ExpectNear(fill->rect().size(), {1000, 60});
  // The hooks sit on the same object as the slider, and both receive the press.
  EXPECT_EQ(calls, (Log{"down", "up"}));

  slider->SetInteractable(false);
  // A press at the left end would mean 0 if the slider still listened.
  Down({390, 360});
  Up({390, 360});
  EXPECT_EQ(slider->value(), 100) << "a non-interactable slider does not move";
}

TEST_F(EventRoutingTest, HandlersMayDestroyWhatTheyRouteTo) {
  RectTransform* ui = RootCanvas("UI");
  RecordingButton* button = MakeButton("Button", ui, {0, 0}, {200, 200});
  // Runs while the click is still being delivered, so routing must not touch the button
  // afterwards. No exit is logged behind the click.
  button->onClick.Add([button] { Destroy(button->gameObject()); });
  Tap(Px({0, 0}));
  EXPECT_EQ(log.back(), "Button:click");
  Frames(2);
  RecordingButton* other = MakeButton("Other", ui, {0, 0}, {200, 200});
  other->onClick.Add([&] { Destroy(ui->gameObject()); });
  Down(Px({0, 0}));
  // Destroyed between press and release, so neither up nor click arrives and the listener that
  // would destroy the whole canvas does not run.
  Destroy(other->gameObject());
  Up(Px({0, 0}));
  EXPECT_EQ(log.back(), "Other:down") << "a destroyed press target is told nothing more";
}

}  // namespace
