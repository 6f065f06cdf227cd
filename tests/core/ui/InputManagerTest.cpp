/*
 * Checks how the input manager turns raw pointer input into down, drag, up, click and swipe
 * events, and how it answers hit tests. The fixture's pump updates the manager once a frame;
 * Gestures records the events by name and copies the flags seen during an up, so tests compare
 * both the order of events and the shared info record. Distances are judged in inches at 100 dots
 * per inch and times in frames of 1/30 s. HitTests works on a fixed stack of panels instead of
 * gestures.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "CoreUiFixture.h"
#include "engine/input/KeyCode.h"

namespace {

using Names = std::vector<std::string>;

class Gestures : public CoreUi {
 protected:
  // Records every event of the input manager by name, with the flags an up handler sees.
  void Listen() {
    // Handlers attach to the manager as it is now, so tests that call Restart in a loop call
    // Listen again afterwards.
    InputManager& m = input();
    // Makes one handler per event name. Each also checks that the sender is the manager, that the
    // event carries the shared info record and that the frame time is right, so these rules are
    // tested wherever Listen is used.
    auto rec = [this](const char* name) {
      return [this, name](InputManager* sender, const InputEventArgs& e) {
        EXPECT_EQ(sender, &input());
        EXPECT_EQ(e.info, &input().info);
        EXPECT_FLOAT_EQ(e.deltaTime, kFrame);
        events.push_back(name);
      };
    };
    m.OnDown.Add(rec("down"));
    m.OnUp.Add(rec("up"));
    m.OnClick.Add(rec("click"));
    m.OnDrag.Add(rec("drag"));
    m.OnSwipe.Add(rec("swipe"));
    m.OnUpdate.Add([this](InputManager*, const InputEventArgs&) { ++updates; });
    m.OnEscKey.Add([this] { events.push_back("esc"); });
    // Copies the flags while the up event is being raised, which comes before click or swipe. A
    // true value proves that the flags were set before any handler ran. Each release overwrites
    // both.
    m.OnUp.Add([this](InputManager*, const InputEventArgs& e) {
      upSawClick = e.info->IsClick;
      upSawSwipe = e.info->IsSwipe;
    });
  }
  Names Take() {
    Names out;
    out.swap(events);
    return out;
  }

  Names events;
  int updates = 0;
  bool upSawClick = false;
  bool upSawSwipe = false;
};

TEST_F(Gestures, TapRaisesDownThenUpAndClickWithEveryFlagSetBeforeTheFirstHandler) {
  Build([&] { Panel("Panel", kCentre, {400, 400}); });
  Listen();
  // Touch and mouse take the same steps and must give the same results.
  for (int pointer : {0, Input::kMouse}) {
    SCOPED_TRACE(pointer);
    Down(kCentre + Vector2(10, 20), pointer);
    EXPECT_EQ(Take(), (Names{"down"}));
    EXPECT_TRUE(input().info.IsDown);
    EXPECT_EQ(input().info.ScreenPosition, Vector3(650, 380, 0));
    // Screen pixels divided by the density: 650 / 100 = 6.5 and 380 / 100 = 3.8.
    EXPECT_EQ(input().info.InchPosition, Vector3(6.5f, 3.8f, 0));
    EXPECT_EQ(input().downResults.size(), 1u);

    Up(kCentre + Vector2(10, 20), pointer);
    EXPECT_EQ(Take(), (Names{"up", "click"}));
    EXPECT_TRUE(upSawClick);
    EXPECT_FALSE(upSawSwipe);
    EXPECT_FLOAT_EQ(input().info.DiffInch, 0);

    Frames();
    EXPECT_TRUE(Take().empty());
    // The per-frame flags are cleared; the gesture's results stay.
    EXPECT_FALSE(input().info.IsUp || input().info.IsClick || input().info.IsDown);
  }
  // Three frames for each of two pointers: down, up and the idle one. The update event comes in
  // frames without input too.
  EXPECT_EQ(updates, 6);
}

// One press-move-release: where it goes, how many frames from down to up, and what the up makes of it.
struct Release {
  const char* what;
  Vector2 move;
  // Time from down to up in frames: 6 are 0.2 s, 8 are 0.27 s and 9 are 0.3 s.
  int frames;
  bool swipe;
  const char* direction;
  // Right and up give -1, left and down give 1.
  int swipeValue;
  bool click;
  // The distance along the longer axis, not the diagonal: a move of (3, -20) gives 0.2, and (15,
  // 15) gives 0.15 where the diagonal would be 0.21.
  float diffInch;
};

TEST_F(Gestures, ReleasesAreJudgedBySpeedAndDistance) {
  const Release kReleases[] = {
      {"a short quick move over one panel is a click", {5, 0}, 6, false, "", 0, true, 0.05f},
      {"a quick move right is a swipe -1", {20, 0}, 6, true, "horizontal", -1, false, 0.2f},
      {"a quick move left is a swipe 1", {-20, 0}, 6, true, "horizontal", 1, false, 0.2f},
      {"a quick move up is a swipe -1", {0, 20}, 6, true, "vertical", -1, false, 0.2f},
      {"a quick move down is a swipe 1", {3, -20}, 6, true, "vertical", 1, false, 0.2f},
      {"equal distances read as vertical", {15, 15}, 6, true, "vertical", -1, false, 0.15f},
      {"a slow move is neither", {20, 0}, 12, false, "", 0, false, 0.2f},
      {"0.3 s is already too slow", {20, 0}, 9, false, "", 0, false, 0.2f},
      {"just under 0.3 s still swipes", {20, 0}, 8, true, "horizontal", -1, false, 0.2f},
      {"0.1 inch exactly is neither swipe nor click", {10, 0}, 3, false, "", 0, false, 0.1f},
  };
  for (int pointer : {0, Input::kMouse}) {
    for (const Release& r : kReleases) {
      SCOPED_TRACE(std::string(r.what) + (pointer == 0 ? " (touch)" : " (mouse)"));
      // Swipe results outlast their gesture, so without a fresh start one row would see the
      // direction of the row before.
      Restart();
      events.clear();
      // The panel reaches 200 pixels from the centre, so every move starts and ends on it. A row
      // without a click therefore fails on distance, not on what was hit.
      Build([&] { Panel("Panel", kCentre, {400, 400}); });
      Listen();
      Gesture(kCentre, kCentre + r.move, r.frames, pointer);
      EXPECT_EQ(upSawSwipe, r.swipe);
      EXPECT_EQ(upSawClick, r.click);
      EXPECT_EQ(input().info.direction, r.direction);
      EXPECT_EQ(input().info.swipeValue, r.swipeValue);
      EXPECT_NEAR(input().info.DiffInch, r.diffInch, 1e-5f);
      Names got = Take();
      bool sawSwipe = std::find(got.begin(), got.end(), "swipe") != got.end();
      bool sawClick = std::find(got.begin(), got.end(), "click") != got.end();
      EXPECT_EQ(sawSwipe, r.swipe);
      EXPECT_EQ(sawClick, r.click);
    }
  }
}

// The first gesture covers 0.3 inch in 0.1 s and is a swipe; the second, 0.02 inch, is not.
// DiffInch is renewed by each release, but direction and swipeValue keep the old swipe, so they
// say something about the current gesture just when IsSwipe is set.
TEST_F(Gestures, SwipeResultsStayUntilTheNextSwipe) {
  Build();
  Gesture(kCentre, kCentre + Vector2(30, 0), 3);
  Gesture(kCentre, kCentre + Vector2(0, 2), 3);
  EXPECT_EQ(input().info.direction, "horizontal");
  EXPECT_EQ(input().info.swipeValue, -1);
  EXPECT_FALSE(input().info.IsSwipe);
  EXPECT_NEAR(input().info.DiffInch, 0.02f, 1e-5f);
}

// The panels meet at the centre, and the right one ends 200 pixels beyond it. A click needs the
// same hit list at press and release as well as a short distance.
TEST_F(Gestures, AReleaseOverOtherObjectsThanThePressIsNoClick) {
  Build([&] {
    Panel("Left", kCentre + Vector2(-100, 0), {200, 200});
    Panel("Right", kCentre + Vector2(100, 0), {200, 200});
  });
  Listen();
  // 4 pixels is well inside the click distance, but the finger crosses from one panel to the other.
  Gesture(kCentre + Vector2(-2, 0), kCentre + Vector2(2, 0), 2);
  EXPECT_FALSE(upSawClick);
  EXPECT_EQ(input().upResults.at(0).gameObject->name(), "Right");
  // From a panel onto bare screen.
  Gesture(kCentre + Vector2(195, 0), kCentre + Vector2(204, 0), 2);
  EXPECT_FALSE(upSawClick);
  // Bare screen to bare screen is a click: both hit lists are empty.
  Gesture(kCentre + Vector2(400, 0), kCentre + Vector2(402, 0), 2);
  EXPECT_TRUE(upSawClick);
}

TEST_F(Gestures, DragTotalsAddTheDistanceFromTheStartOnEveryMove) {
  Build();
  Listen();
  Down(kCentre);
  Move(kCentre + Vector2(3, 0));
  Move(kCentre + Vector2(4, 0));
  // The total adds up offsets from the start, not steps: 3 + 4 = 7, then 7 + 5 = 12, although the
  // finger is just 5 pixels away. IsDragged depends on this total and turns true between 7 and 12.
  EXPECT_FLOAT_EQ(input().dragTotalX, 7);
  EXPECT_FALSE(input().info.IsDragged);
  Move(kCentre + Vector2(5, 0));
  EXPECT_FLOAT_EQ(input().dragTotalX, 12);
  EXPECT_TRUE(input().info.IsDragged);
  EXPECT_EQ(input().info.DeltaFromStartPosition, Vector3(5, 0, 0));
  EXPECT_EQ(input().info.DeltaPosition, Vector3(1, 0, 0));
  // A touch move sets both axis flags, so it raises the drag event twice.
  EXPECT_EQ(Take(), (Names{"down", "drag", "drag", "drag", "drag", "drag", "drag"}));
  // A frame without movement is no drag.
  Frames();
  EXPECT_TRUE(Take().empty());
  Up(kCentre + Vector2(5, 0));
  // A new down starts the totals again.
  Down(kCentre);
  EXPECT_FALSE(input().info.IsDragged);
  EXPECT_FLOAT_EQ(input().dragTotalX, 0);
  // The offset from the start is left over from the previous gesture; a new down does not clear
  // it.
  EXPECT_EQ(input().info.DeltaFromStartPosition, Vector3(5, 0, 0));
}

// With the mouse even a purely vertical move raises the x flag alone, so there is one drag event
// per move where a touch gives two. The flag does not tell the direction; DeltaPosition does.
TEST_F(Gestures, AMouseMoveIsOneDragOnTheXFlag) {
  Build();
  Listen();
  Down(kCentre, Input::kMouse);
  Move(kCentre + Vector2(0, 12), Input::kMouse);
  EXPECT_TRUE(input().info.IsDragX);
  EXPECT_FALSE(input().info.IsDragY);
  EXPECT_EQ(input().info.DeltaPosition, Vector3(0, 12, 0));
  EXPECT_FLOAT_EQ(input().dragTotalY, 12);
  EXPECT_TRUE(input().info.IsDragged);
  Up(kCentre + Vector2(0, 16), Input::kMouse);
  // The release brings its own movement, 16 - 12 = 4, into the delta without raising another drag.
  EXPECT_EQ(input().info.DeltaPosition, Vector3(0, 4, 0));
  // 0.16 inch in two frames is also a swipe.
  EXPECT_EQ(Take(), (Names{"down", "drag", "up", "swipe"}));
}

TEST_F(Gestures, OneFingerIsFollowedUntilItEndsAndOnlyAFreshTouchStartsTheNext) {
  Build();
  Listen();
  Down(kCentre, 0);
  Down(kCentre + Vector2(100, 0), 1);
  Move(kCentre + Vector2(150, 0), 1);
  EXPECT_EQ(Take(), (Names{"down"}));
  // The second finger's down and move leave the shared record at the first finger's position.
  EXPECT_EQ(input().info.ScreenPosition, Vector3(kCentre));

  Up(kCentre, 0);
  EXPECT_EQ(Take(), (Names{"up", "click"}));
  // -1 means that no finger is being followed.
  EXPECT_EQ(input().TouchId, -1);

  // The second finger was already down, so it is not adopted.
  Move(kCentre + Vector2(200, 0), 1);
  Up(kCentre + Vector2(200, 0), 1);
  EXPECT_TRUE(Take().empty());

  Down(kCentre + Vector2(-50, 0), 1);
  EXPECT_EQ(Take(), (Names{"down"}));
  EXPECT_EQ(input().TouchId, 1);
  EXPECT_EQ(input().info.ScreenPosition, Vector3(590, 360, 0));
}

TEST_F(Gestures, EscapeRaisesItsEventOnceWhenTheKeyGoesDown) {
  Build();
  Listen();
  Input::QueueKeyDown(KeyCode::Escape);
  // The key stays down for three frames, yet the list at the end holds a single event.
  Frames(3);
  Input::QueueKeyUp(KeyCode::Escape);
  Frames();
  Input::QueueKeyDown(KeyCode::Space);
  Frames();
  EXPECT_EQ(Take(), (Names{"esc"}));
}

// The limit is 0.1 inch and excludes it: 10 pixels at 100 dots per inch is no click. At 200 the
// same limit allows 19 pixels (0.095 inch) and refuses 21 (0.105 inch).
TEST_F(Gestures, IsClickedComparesPixelsInInchesBelowTheThreshold) {
  struct Case {
    float dpi, pixels;
    bool clicked;
  };
  for (Case c : {Case{100, 9.9f, true}, Case{100, 10, false}, Case{100, 15, false}, Case{200, 19, true},
                 Case{200, 21, false}}) {
    Screen::SetDpi(c.dpi);
    Screen::ApplyPending();
    EXPECT_EQ(InputManager::IsClicked(c.pixels), c.clicked) << c.dpi << " dpi, " << c.pixels << " px";
  }
}

class HitTests : public CoreUi {
 protected:
  void SetUp() override {
    Build([&] {
      // Made first, so the two smaller panels lie in front of it, one on each side. Those two have
      // the same size and the same plain image, so the name is what marks one of them as a button.
      target = Panel("Picture", kCentre, {400, 400})->gameObject();
      Panel("PlayButton", kCentre + Vector2(100, 0), {100, 100});
      Panel("Frame", kCentre + Vector2(-100, 0), {100, 100});
    });
    Frames();
  }
  GameObject* target = nullptr;
};

TEST_F(HitTests, ATargetCountsOnlyWhenNoButtonLiesInFrontOfIt) {
  struct Case {
    Vector2 offset;
    bool anything, target;
  };
  // Over the target alone; a button in front; a decorative panel in front; bare screen.
  for (Case c : {Case{{0, 150}, true, true}, Case{{100, 0}, true, false}, Case{{-100, 0}, true, true},
                 Case{{400, 0}, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    Vector3 p(kCentre + c.offset);
    EXPECT_EQ(input().HitTestUI(p), c.anything);
    EXPECT_EQ(input().HitTestUI(p, target, true), c.target);
    EXPECT_EQ(input().HitTestUI(p, target, false), c.target);
  }
}

// The picture is first in the scene but last in the list, because the button drawn over it is hit
// first.
TEST_F(HitTests, RaycastListIsFrontToBack) {
  Names names;
  for (const RaycastResult& r : input().GetRaycastList(Vector3(kCentre + Vector2(100, 0))))
    names.push_back(r.gameObject->name());
  EXPECT_EQ(names, (Names{"PlayButton", "Picture"}));
}

TEST_F(HitTests, NamedHitTestsAnswerForTheirKeyOnly) {
  Vector3 seen;
  input().AddHitTestFunc("WebCamScreen", [&](Vector3 p) {
    seen = p;
    return true;
  });
  // The point reaches the registered function unchanged, and its answer is passed back.
  EXPECT_TRUE(input().HitTestFunc("WebCamScreen", Vector3(3, 4, 0)));
  EXPECT_EQ(seen, Vector3(3, 4, 0));
  EXPECT_FALSE(input().HitTestFunc("Other", Vector3(3, 4, 0)));

  // Registering again replaces the first.
  input().AddHitTestFunc("WebCamScreen", [&](Vector3 p) { return p.x > 100; });
  EXPECT_FALSE(input().HitTestFunc("WebCamScreen", Vector3(3, 4, 0)));
  EXPECT_TRUE(input().HitTestFunc("WebCamScreen", Vector3(300, 4, 0)));

  // An empty function may be registered. Calling one directly would throw, but the hit test
  // answers false.
  input().AddHitTestFunc("Empty", {});
  EXPECT_FALSE(input().HitTestFunc("Empty", Vector3(3, 4, 0)));
}

// The poll is static and returns its own record, while the pump updates the shared one in the same
// frames. Each call tells about the frame just run: the drag flag is gone after an idle frame, but
// the position stays.
TEST_F(Gestures, TouchPositionPollReadsThisFrameOnItsOwn) {
  Build();
  GestureInfo idle = InputManager::GetTouchPosition();
  EXPECT_EQ(idle.ScreenPosition, Vector3::zero());
  EXPECT_FALSE(idle.IsDown || idle.IsUp || idle.IsDragX);

  Down(kCentre);
  GestureInfo g = InputManager::GetTouchPosition();
  EXPECT_TRUE(g.IsDown);
  EXPECT_EQ(g.ScreenPosition, Vector3(kCentre));
  // A fresh record each time, never the shared one.
  EXPECT_NE(&input().info, &g);

  Move(kCentre + Vector2(8, 0));
  g = InputManager::GetTouchPosition();
  EXPECT_TRUE(g.IsDragX && g.IsDragY);
  EXPECT_EQ(g.DeltaPosition, Vector3(8, 0, 0));
  Frames();
  g = InputManager::GetTouchPosition();
  EXPECT_FALSE(g.IsDragX);
  EXPECT_EQ(g.ScreenPosition, Vector3(648, 360, 0));

  Up(kCentre + Vector2(8, 0));
  g = InputManager::GetTouchPosition();
  EXPECT_TRUE(g.IsUp);
  // The poll follows its finger through an id of its own, apart from the manager's TouchId, and
  // lets go of it at the up.
  EXPECT_EQ(InputManager::staticTouchId, -1);

  // No poll is made in the press frame here; the one after the move still finds the drag, on the x
  // flag alone although the mouse went straight down.
  Down(kCentre + Vector2(0, -30), Input::kMouse);
  Move(kCentre + Vector2(0, -40), Input::kMouse);
  g = InputManager::GetTouchPosition();
  EXPECT_TRUE(g.IsDragX);
  EXPECT_FALSE(g.IsDragY);
  EXPECT_EQ(g.ScreenPosition, Vector3(640, 320, 0));
}

}  // namespace
