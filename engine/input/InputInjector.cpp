/*
 * Plays scripted gestures one at a time from a queue, turning each into raw events for Input. The
 * public calls only append a gesture; Step works on the front one, sending its down event on the
 * first visit, moves on later visits and the up event once its time has run out, then removes it.
 * Time is counted in unscaled clock ticks from the down.
 */
#include "engine/input/InputInjector.h"

#include <algorithm>
#include <deque>

#include "engine/input/Input.h"
#include "engine/loop/GameClock.h"

namespace {

struct Gesture {
  bool isKey = false;
  KeyCode key = KeyCode::None;
  int pointer = 0;
  Vector2 from, to;
  int64_t durationTicks = 0;
  bool started = false;
  int64_t startTicks = 0;
  Vector2 last;
};

std::deque<Gesture>& Queue() {
  static std::deque<Gesture> gestures;
  return gestures;
}

void AddPointer(Vector2 from, Vector2 to, float seconds, int pointer) {
  Gesture g;
  g.pointer = pointer;
  g.from = from;
  g.to = to;
  g.durationTicks = std::max<int64_t>(0, SecondsToTicks(seconds));
  Queue().push_back(g);
}

}  // namespace

void InputInjector::Tap(Vector2 position, int pointer) { AddPointer(position, position, 0, pointer); }

void InputInjector::Press(Vector2 position, float seconds, int pointer) {
  AddPointer(position, position, seconds, pointer);
}

void InputInjector::Drag(Vector2 from, Vector2 to, float seconds, int pointer) {
  AddPointer(from, to, seconds, pointer);
}

void InputInjector::Swipe(Vector2 from, Vector2 to, float seconds, int pointer) {
  AddPointer(from, to, seconds, pointer);
}

void InputInjector::PressKey(KeyCode key) {
  Gesture g;
  g.isKey = true;
  g.key = key;
  Queue().push_back(g);
}

bool InputInjector::busy() { return !Queue().empty(); }

void InputInjector::Step() {
  if (Queue().empty()) return;
  Gesture& g = Queue().front();
  int64_t now = GameClock::Instance().unscaledTicks;
  if (!g.started) {
    g.started = true;
    g.startTicks = now;
    g.last = g.from;
    if (g.isKey)
      Input::QueueKeyDown(g.key);
    else
      Input::QueuePointerDown(g.pointer, g.from);
    return;
  }
  int64_t elapsed = now - g.startTicks;
  // Testing the duration here also keeps the division below from ever seeing 0 ticks. With 100
  // ticks, 25 elapsed gives a quarter of the way.
  if (g.isKey || elapsed >= g.durationTicks) {
    if (g.isKey)
      Input::QueueKeyUp(g.key);
    else
      Input::QueuePointerUp(g.pointer, g.to);
    // g refers to the front element, so nothing may use it after this pop.
    Queue().pop_front();
    return;
  }
  Vector2 at = Vector2::Lerp(g.from, g.to, static_cast<float>(elapsed) / static_cast<float>(g.durationTicks));
  if (at == g.last) return;
  g.last = at;
  Input::QueuePointerMove(g.pointer, at);
}

void InputInjector::Reset() { Queue().clear(); }
