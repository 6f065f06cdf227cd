/*
 * Checks how queued pointer and key events become the touch, mouse and key state of a frame. The
 * Queue calls only store events; NextFrame applies them through Input::BeginFrame, so each test
 * queues, advances and then reads. Down and up edges last for one frame, and a touch stays listed
 * during its Ended or Canceled frame. State is process-wide, which is why the fixture resets it
 * and why loops over cases that need a clean start call Input::Reset themselves.
 */
#include <cmath>

#include "InputFrames.h"
#include "engine/input/Input.h"

namespace {

class InputTest : public InputFixture {};

TEST_F(InputTest, TouchPhasesFollowTheFingerAcrossFrames) {
  Input::QueuePointerDown(3, {10, 20});
  NextFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  NextFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // A move to where the finger already is stays stationary; moves within a frame add up.
  Input::QueuePointerMove(3, {10, 20});
  NextFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::QueuePointerMove(3, {15, 20});
  Input::QueuePointerMove(3, {18, 26});
  NextFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(18, 26));
  // The delta runs from the last frame's position, not from the last event: (18, 26) - (10, 20) =
  // (8, 6).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 6));

  // The position given with the release counts as a last move, so the Ended frame can carry a
  // delta, here 20 - 18 = 2.
  Input::QueuePointerUp(3, {20, 26});
  NextFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2, 0));

  NextFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// For the mouse button a cancel looks just like a release, so code that watches only the button is
// not left with it held down.
TEST_F(InputTest, CancelledTouchLastsOneFrameAndReleasesTheMouseButton) {
  Input::QueuePointerDown(0, {5, 5});
  NextFrame();
  Input::QueuePointerCancel(0);
  NextFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  NextFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, OnlyTouchZeroDrivesTheMouseButton) {
  struct Case {
    int pointer;
    int touches;
    bool mouse;
  };
  // What counts is the finger's id, not its place in the list: finger 1 alone sits at index 0 and
  // still leaves the button untouched. The mouse pointer drives the button without adding a touch.
  for (Case c : {Case{0, 1, true}, Case{1, 1, false}, Case{Input::kMouse, 0, true}}) {
    SCOPED_TRACE(c.pointer);
    Input::Reset();
    Input::QueuePointerDown(c.pointer, {100, 50});
    NextFrame();
    EXPECT_EQ(Input::touchCount(), c.touches);
    EXPECT_EQ(Input::GetMouseButtonDown(0), c.mouse);
    EXPECT_EQ(Input::GetMouseButton(0), c.mouse);
    if (c.mouse) {
      EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
    }

    Input::QueuePointerMove(c.pointer, {120, 60});
    NextFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetMouseButton(0), c.mouse);
    if (c.mouse) {
      EXPECT_EQ(Input::mousePosition(), Vector3(120, 60, 0));
    }

    Input::QueuePointerUp(c.pointer, {130, 60});
    NextFrame();
    EXPECT_EQ(Input::GetMouseButtonUp(0), c.mouse);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A frame with no events must clear the up edge, or one release would be seen twice.
    NextFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
  }
}

TEST_F(InputTest, MouseMovesWithoutItsButtonAndOtherButtonsNeverReport) {
  // The mouse may move with nothing held, unlike a finger, whose move is refused unless it is
  // down.
  Input::QueuePointerMove(Input::kMouse, {300, 200});
  NextFrame();
  EXPECT_EQ(Input::mousePosition(), Vector3(300, 200, 0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  Input::QueuePointerDown(Input::kMouse, {300, 200});
  NextFrame();
  // Button 0 is held here, so these checks show that its state does not leak to other numbers, the
  // negative one included.
  for (int button : {1, 2, -1}) {
    EXPECT_FALSE(Input::GetMouseButtonDown(button));
    EXPECT_FALSE(Input::GetMouseButton(button));
  }
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSpreadOverTwoFramesInOrder) {
  // A fast device can deliver a whole tap between two frames; neither edge may be lost, and events of other
  // pointers queued after it keep their order.
  Input::QueuePointerDown(0, {1, 1});
  Input::QueuePointerUp(0, {1, 1});
  Input::QueuePointerDown(1, {9, 9});
  Input::QueueKeyDown(KeyCode::Escape);
  Input::QueueKeyUp(KeyCode::Escape);

  // The release of finger 0 must wait for the next frame, and everything queued behind it waits
  // too, even events that would not conflict.
  NextFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));

  // Now finger 0 lifts, finger 1 goes down and Escape is pressed together. The release of Escape
  // waits in turn, because its press belongs to this frame.
  NextFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

  NextFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::pendingEventCount(), 0u);
}

// The index follows the order of arrival, not the finger's id: finger 4 keeps index 0 when finger
// 0 joins later.
TEST_F(InputTest, TouchesKeepTheOrderTheirFingersWentDown) {
  Input::QueuePointerDown(4, {1, 1});
  NextFrame();
  Input::QueuePointerDown(0, {2, 2});
  NextFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, BadEventsAreRefusedWithAWarningAndChangeNothing) {
  // Finger 2 is used because it does not drive the mouse button, so the button stays free for the
  // mouse case. The second frame turns the touch from Began to Stationary, the state each case
  // must leave unchanged.
  Input::QueuePointerDown(2, {50, 50});
  NextFrame();
  NextFrame();
  LogSink::Clear();

  struct Case {
    const char* what;
    void (*queue)();
    const char* warning;
  };
  const Case cases[] = {
      {"second down", [] { Input::QueuePointerDown(2, {70, 70}); }, "finger 2 went down while already down"},
      {"move of a finger not down", [] { Input::QueuePointerMove(5, {70, 70}); }, "finger 5 moved while not down"},
      {"up of a finger not down", [] { Input::QueuePointerUp(6, {70, 70}); }, "finger 6 came up while not down"},
      {"unknown pointer", [] { Input::QueuePointerDown(-4, {70, 70}); }, "pointer -4, which does not exist"},
      {"mouse up while not held", [] { Input::QueuePointerUp(Input::kMouse, {70, 70}); }, "mouse button 0 came up"},
      {"key without a key", [] { Input::QueueKeyDown(KeyCode::None); }, "without a known key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogSink::Clear();
    c.queue();
    // The frame is run before looking, so the check holds whether an event is refused when queued
    // or when applied.
    NextFrame();
    EXPECT_TRUE(LogSink::Contains(c.warning));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 50));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButton(0));
  }

  LogSink::Clear();
  // Asking past the last touch gives one with finger id -1 instead of failing, so a caller can
  // tell it from a real touch.
  Touch none = Input::GetTouch(1);
  EXPECT_EQ(none.fingerId, -1);
  EXPECT_TRUE(LogSink::Contains("GetTouch(1) with 1 touches"));
  EXPECT_FALSE(Input::GetKey(KeyCode::None));
  // kKeyCodeCount used as a key lies outside the known keys and must read as not pressed.
  EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(kKeyCodeCount)));
}

TEST_F(InputTest, HeldKeyRepeatsAreNotNewPresses) {
  Input::QueueKeyDown(KeyCode::Space);
  NextFrame();
  // A second down without an up between them is what a held key's repeat looks like: the key stays
  // held but gives no new down edge.
  Input::QueueKeyDown(KeyCode::Space);
  NextFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, ResetForgetsHeldStateAndQueuedEvents) {
  Input::QueuePointerDown(0, {1, 1});
  Input::QueueKeyDown(KeyCode::Escape);
  NextFrame();
  // This release is still queued when Reset runs. The frame at the end shows that neither it nor
  // the forgotten held button produces an up edge later.
  Input::QueuePointerUp(0, {1, 1});
  Input::Reset();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::pendingEventCount(), 0u);
  NextFrame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

}  // namespace
