/*
 * Turns a queue of pointer and key events into the per-frame input state the game reads.
 * BeginFrame clears what lasts one frame, then applies events in order until one concerns a
 * pointer or key that already changed, and leaves the rest for later frames. So a quick press and
 * release shows as down in one frame and up in the next instead of being lost. Finger 0 also
 * drives the mouse button. The state has no lock, so queueing, reading and BeginFrame belong on
 * one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <string>

#include "engine/input/InputInjector.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"

namespace {

struct InputState {
  std::deque<InputEvent> queue;
  std::vector<Touch> touches;
  bool mouseHeld = false;
  bool mouseDown = false;
  bool mouseUp = false;
  Vector2 mousePosition;
  // Held bits last until the release, down and up bits for one frame. As a key changes at most
  // once a frame, its down and up bits are never set together.
  std::bitset<kKeyCodeCount> keyHeld, keyDown, keyUp;
  // Pointers and keys that already went down or up in the frame being built.
  std::vector<int> changedPointers;
  std::bitset<kKeyCodeCount> changedKeys;
};

InputState& State() {
  static InputState state;
  return state;
}

// A move is not a change, so several moves of one finger can be applied in the same frame.
bool IsChange(InputEvent::Kind kind) {
  return kind == InputEvent::Kind::PointerDown || kind == InputEvent::Kind::PointerUp ||
         kind == InputEvent::Kind::PointerCancel || kind == InputEvent::Kind::KeyDown ||
         kind == InputEvent::Kind::KeyUp;
}

bool IsKeyEvent(InputEvent::Kind kind) {
  return kind == InputEvent::Kind::KeyDown || kind == InputEvent::Kind::KeyUp;
}

// Guards the bitsets, whose test and set throw for an index outside their size.
bool ValidKey(KeyCode key) {
  int k = static_cast<int>(key);
  return k > 0 && k < kKeyCodeCount;
}

bool PointerChanged(const InputState& s, int pointer) {
  return std::find(s.changedPointers.begin(), s.changedPointers.end(), pointer) != s.changedPointers.end();
}

// An event must wait when its pointer or key already changed state this frame; touch 0 shares the mouse button.
bool MustWait(const InputState& s, const InputEvent& e) {
  // An unknown key does not wait, so it reaches Apply, which drops it with a warning.
  if (IsKeyEvent(e.kind)) return ValidKey(e.key) && s.changedKeys.test(static_cast<size_t>(e.key));
  // Moves wait as well: a finger that went down in this frame stays Began at the place where it
  // was pressed.
  if (PointerChanged(s, e.pointer)) return true;
  return e.pointer == 0 && PointerChanged(s, Input::kMouse);
}

// The result points into the vector, so it is good only until a touch is added or removed.
Touch* FindTouch(InputState& s, int finger) {
  for (Touch& t : s.touches)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

// Returns true when the mouse button changed state.
bool ApplyMouse(InputState& s, const InputEvent& e, bool quiet) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      // A caller passes quiet for touch 0, for which a button already held is an expected case and
      // needs no warning.
      if (s.mouseHeld) {
        if (!quiet) LogWarning("Input: mouse button 0 went down while already held; ignored");
        return false;
      }
      s.mouseHeld = true;
      s.mouseDown = true;
      s.mousePosition = e.position;
      return true;
    case InputEvent::Kind::PointerMove:
      s.mousePosition = e.position;
      return false;
    case InputEvent::Kind::PointerUp:
    case InputEvent::Kind::PointerCancel:
      if (!s.mouseHeld) {
        if (!quiet) LogWarning("Input: mouse button 0 came up while not held; ignored");
        return false;
      }
      s.mouseHeld = false;
      s.mouseUp = true;
      // A cancel has no position of its own, as QueuePointerCancel fills in a default one, so the
      // last known position is kept.
      if (e.kind == InputEvent::Kind::PointerUp) s.mousePosition = e.position;
      return true;
    default:
      return false;
  }
}

// Returns true when the touch was accepted (so touch 0 may drive the mouse button too).
bool ApplyTouch(InputState& s, const InputEvent& e) {
  Touch* t = FindTouch(s, e.pointer);
  std::string finger = std::to_string(e.pointer);
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      if (t) {
        LogWarning("Input: finger " + finger + " went down while already down; ignored");
        return false;
      }
      s.touches.push_back(Touch{e.pointer, e.position, Vector2{}, TouchPhase::Began});
      return true;
    case InputEvent::Kind::PointerMove:
      if (!t) {
        LogWarning("Input: finger " + finger + " moved while not down; ignored");
        return false;
      }
      // The phase stays as it was, but the event still counts as accepted, so touch 0 passes its
      // position on to the mouse.
      if (e.position == t->position) return true;
      // Adds up over the frame: moves from (0, 0) to (3, 0) and then to (5, 0) leave a delta of
      // (5, 0).
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = TouchPhase::Moved;
      return true;
    case InputEvent::Kind::PointerUp:
    case InputEvent::Kind::PointerCancel:
      if (!t) {
        LogWarning("Input: finger " + finger + " came up while not down; ignored");
        return false;
      }
      // The touch stays in the list so that the game can read its last phase during this frame;
      // the next BeginFrame removes it.
      if (e.kind == InputEvent::Kind::PointerUp) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Ended;
      } else {
        t->phase = TouchPhase::Canceled;
      }
      return true;
    default:
      return false;
  }
}

void ApplyKey(InputState& s, const InputEvent& e) {
  size_t k = static_cast<size_t>(e.key);
  if (e.kind == InputEvent::Kind::KeyDown) {
    // A repeated key down, like a release of a key not held below, returns before changedKeys is
    // set, so it makes no later event wait.
    if (s.keyHeld.test(k)) return;
    s.keyHeld.set(k);
    s.keyDown.set(k);
  } else {
    if (!s.keyHeld.test(k)) return;
    s.keyHeld.reset(k);
    s.keyUp.set(k);
  }
  s.changedKeys.set(k);
}

void Apply(InputState& s, const InputEvent& e) {
  if (IsKeyEvent(e.kind)) {
    if (!ValidKey(e.key)) {
      LogWarning("Input: key event without a known key; ignored");
      return;
    }
    ApplyKey(s, e);
    return;
  }
  if (e.pointer == Input::kMouse) {
    if (ApplyMouse(s, e, false)) s.changedPointers.push_back(Input::kMouse);
    return;
  }
  if (e.pointer < 0) {
    LogWarning("Input: event for pointer " + std::to_string(e.pointer) + ", which does not exist; ignored");
    return;
  }
  if (!ApplyTouch(s, e)) return;
  if (IsChange(e.kind)) s.changedPointers.push_back(e.pointer);
  // Touch 0 is the primary pointer, so it also drives mouse button 0; a mouse already held stays as it is.
  if (e.pointer == 0 && ApplyMouse(s, e, true)) s.changedPointers.push_back(Input::kMouse);
}

// Only button 0 is tracked; the queries answer false for any other number.
bool ValidButton(int button) { return button == 0; }

}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    LogWarning("Input: GetTouch(" + std::to_string(index) + ") with " + std::to_string(touches.size()) +
               " touches");
    return Touch{};
  }
  return touches[static_cast<size_t>(index)];
}

// Refers to the live list, which the next BeginFrame changes, so a caller must copy what it wants
// to keep.
const std::vector<Touch>& Input::touches() { return State().touches; }

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().mouseUp; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && State().mouseHeld; }
Vector3 Input::mousePosition() { return Vector3(State().mousePosition); }

bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && State().keyDown.test(static_cast<size_t>(key)); }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && State().keyUp.test(static_cast<size_t>(key)); }
bool Input::GetKey(KeyCode key) { return ValidKey(key) && State().keyHeld.test(static_cast<size_t>(key)); }

void Input::Queue(const InputEvent& event) { State().queue.push_back(event); }

void Input::QueuePointerDown(int pointer, Vector2 position) {
  Queue({InputEvent::Kind::PointerDown, pointer, position, KeyCode::None});
}
void Input::QueuePointerMove(int pointer, Vector2 position) {
  Queue({InputEvent::Kind::PointerMove, pointer, position, KeyCode::None});
}
void Input::QueuePointerUp(int pointer, Vector2 position) {
  Queue({InputEvent::Kind::PointerUp, pointer, position, KeyCode::None});
}
void Input::QueuePointerCancel(int pointer) {
  Queue({InputEvent::Kind::PointerCancel, pointer, Vector2{}, KeyCode::None});
}
// The pointer is only a filler here: MustWait and Apply test for key events first and do not read
// it for them.
void Input::QueueKeyDown(KeyCode key) { Queue({InputEvent::Kind::KeyDown, kMouse, Vector2{}, key}); }
void Input::QueueKeyUp(KeyCode key) { Queue({InputEvent::Kind::KeyUp, kMouse, Vector2{}, key}); }

size_t Input::pendingEventCount() { return State().queue.size(); }

void Input::BeginFrame() {
  Screen::ApplyPending();
  // Comes before the queue is drained, so an event queued during this step can still apply in this
  // frame.
  InputInjector::Step();

  InputState& s = State();
  std::erase_if(s.touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // The remaining touches start the frame unmoved; a move event applied below turns them to Moved.
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2{};
  }
  s.mouseDown = s.mouseUp = false;
  s.keyDown.reset();
  s.keyUp.reset();
  // With both records empty, the first queued event never has to wait, so a non-empty queue gets
  // shorter every frame.
  s.changedPointers.clear();
  s.changedKeys.reset();

  while (!s.queue.empty()) {
    const InputEvent& e = s.queue.front();
    // Stops even if later events could apply, which keeps them in order. Down, up and down again
    // of one finger take three frames.
    if (MustWait(s, e)) break;
    Apply(s, e);
    // Removed only after Apply, because e refers to the element inside the queue.
    s.queue.pop_front();
  }
}

void Input::Reset() {
  // Queued events are dropped too, and held keys and buttons end without an up being reported.
  State() = InputState{};
  InputInjector::Reset();
  Screen::Reset();
}
