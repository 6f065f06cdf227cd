/*
 * Keeps one process-wide set of time totals and moves it, together with the shared GameClock, by
 * one frame per Advance call. The time and delta getters only read what the last Advance stored,
 * so they stay consistent with each other until the next one. Seconds are accumulated first and
 * ticks are derived from them.
 */
#include "engine/loop/Time.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"

namespace {
struct TimeState {
  float scale = 1;
  float delta = 0;
  float unscaledDelta = 0;
  // Totals kept in double seconds so ticks never drift from the seconds the API reports.
  double scaledTotal = 0;
  double unscaledTotal = 0;
};

TimeState& State() {
  static TimeState s;
  return s;
}
}  // namespace

float Time::time() { return static_cast<float>(State().scaledTotal); }
float Time::deltaTime() { return State().delta; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTotal); }
float Time::unscaledDeltaTime() { return State().unscaledDelta; }
float Time::timeScale() { return State().scale; }
int64_t Time::frameCount() { return GameClock::Instance().frame; }

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    LogWarning("time scale " + ToText(scale) + " refused; it stays " + ToText(State().scale));
    return;
  }
  // The stored deltas keep the old factor until the next Advance multiplies by this one.
  State().scale = scale;
}

void Time::Reset() {
  State() = TimeState{};
  GameClock::Instance() = GameClock{};
}

void Time::Advance(float unscaledDt) {
  TimeState& s = State();
  GameClock& clock = GameClock::Instance();
  double dt = unscaledDt;
  double scaled = dt * s.scale;
  s.unscaledDelta = unscaledDt;
  s.delta = static_cast<float>(scaled);
  s.unscaledTotal += dt;
  s.scaledTotal += scaled;
  int64_t unscaledTicks = SecondsToTicks(s.unscaledTotal);
  int64_t scaledTicks = SecondsToTicks(s.scaledTotal);
  // Each tick delta is the new total minus the clock's previous total, so rounding does not pile
  // up over frames. The deltas must be taken before the totals below are overwritten.
  clock.unscaledDeltaTicks = unscaledTicks - clock.unscaledTicks;
  clock.scaledDeltaTicks = scaledTicks - clock.scaledTicks;
  clock.unscaledTicks = unscaledTicks;
  clock.scaledTicks = scaledTicks;
  clock.frame += 1;
}
