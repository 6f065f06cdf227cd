/*
 * Plays injected taps, presses, swipes, drags and keys through the normal input path and checks
 * what the game would see in each frame. A call to InputInjector only queues a gesture; NextFrame
 * then advances the clock and runs the input phase, which lets the gesture take its next step.
 * Gestures are timed by the clock, at 3000 ticks to the second, and not by a number of frames.
 */
#include <vector>

#include "InputFrames.h"
#include "engine/input/InputInjector.h"

namespace {

class InputInjectorTest : public InputFixture {};

// One frame as the finger saw it, or no touch at all.
struct Seen {
  bool touched;
  TouchPhase phase;
  Vector2 position;
};

// Runs until the injector is idle and no touch is left. A touch still counts in its Ended frame,
// so one more frame follows and is recorded as untouched. The limit ends the loop if a gesture
// never finishes.
std::vector<Seen> PlayOut(int maxFrames = 40) {
  std::vector<Seen> seen;
  for (int i = 0; i < maxFrames && (InputInjector::busy() || Input::touchCount() > 0); ++i) {
    NextFrame();
    if (Input::touchCount() == 0)
      seen.push_back({false, TouchPhase::Canceled, {}});
    else
      seen.push_back({true, Input::GetTouch(0).phase, Input::GetTouch(0).position});
  }
  return seen;
}

TEST_F(InputInjectorTest, GesturesGoDownMoveInAStraightLineAndComeUpAfterTheirDuration) {
  struct Case {
    const char* what;
    void (*inject)();
    std::vector<Seen> frames;
  };
  // A gesture of 0.1 s spans three steps of 1/30 s after the down frame, so the swipe covers 300 /
  // 3 = 100 pixels in each. A gesture shorter than a frame still gets separate down and up frames.
  const Case cases[] = {
      {"tap", [] { InputInjector::Tap({40, 30}); },
       {{true, TouchPhase::Began, {40, 30}}, {true, TouchPhase::Ended, {40, 30}}}},
      {"press held 0.1 s", [] { InputInjector::Press({40, 30}, 0.1f); },
       {{true, TouchPhase::Began, {40, 30}},
        {true, TouchPhase::Stationary, {40, 30}},
        {true, TouchPhase::Stationary, {40, 30}},
        {true, TouchPhase::Ended, {40, 30}}}},
      {"swipe of 0.1 s", [] { InputInjector::Swipe({0, 0}, {300, 30}); },
       {{true, TouchPhase::Began, {0, 0}},
        {true, TouchPhase::Moved, {100, 10}},
        {true, TouchPhase::Moved, {200, 20}},
        {true, TouchPhase::Ended, {300, 30}}}},
      {"drag shorter than a frame", [] { InputInjector::Drag({0, 0}, {50, 0}, 0.01f); },
       {{true, TouchPhase::Began, {0, 0}}, {true, TouchPhase::Ended, {50, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input::Reset();
    c.inject();
    std::vector<Seen> seen = PlayOut();
    // The extra entry is the untouched frame at the end of PlayOut. The size is asserted because
    // the loop below indexes seen by the expected frames.
    ASSERT_EQ(seen.size(), c.frames.size() + 1);
    for (size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(seen[i].touched);
      EXPECT_EQ(seen[i].phase, c.frames[i].phase);
      EXPECT_FLOAT_EQ(seen[i].position.x, c.frames[i].position.x);
      EXPECT_FLOAT_EQ(seen[i].position.y, c.frames[i].position.y);
    }
    EXPECT_FALSE(seen.back().touched);
  }
}

TEST_F(InputInjectorTest, DragDeltasAddUpToTheWholeMoveAndTheMouseFollows) {
  InputInjector::Drag({100, 100}, {400, 160}, 0.3f);
  Vector2 total;
  int frames = 0;
  bool mouseHeldThroughout = true;
  while (InputInjector::busy()) {
    NextFrame();
    ++frames;
    total += Input::GetTouch(0).deltaPosition;
    EXPECT_EQ(Vector2(Input::mousePosition()), Input::GetTouch(0).position);
    // The Ended frame is left out because the button already reads as released there.
    if (Input::GetTouch(0).phase != TouchPhase::Ended) mouseHeldThroughout &= Input::GetMouseButton(0);
  }
  // Down at 0 s, up in the first frame at 0.3 s: ten frames at 30 fps.
  EXPECT_EQ(frames, 10);
  EXPECT_TRUE(mouseHeldThroughout);
  // The injector stops being busy in the frame of the release itself, so the button's up edge is
  // still visible after the loop.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_NEAR(total.x, 300, 1e-3);
  EXPECT_NEAR(total.y, 60, 1e-3);
}

TEST_F(InputInjectorTest, DurationsRunOnFramesOfAnyLength) {
  InputInjector::Press({1, 1}, 0.5f);
  // The down frame starts the timing. After 1000 more ticks 1/3 s has passed, less than 0.5 s;
  // after 3000 it is 1 s, so the press ends.
  NextFrame(100);
  NextFrame(1000);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  NextFrame(2000);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputInjectorTest, QueuedGesturesPlayOneAfterAnother) {
  InputInjector::Tap({1, 1});
  InputInjector::PressKey(KeyCode::Escape);
  InputInjector::Tap({2, 2}, Input::kMouse);

  // Each of the three gestures takes two frames, down and up, and the next starts in the frame
  // after, so they never overlap.
  NextFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  NextFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  NextFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  NextFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  NextFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // A tap made with the mouse presses the button without creating a touch.
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector3(2, 2, 0));
  NextFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(InputInjector::busy());
}

}  // namespace
