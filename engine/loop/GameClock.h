#pragma once
#include <cstdint>

// Game time in ticks: 3000 a second, so a 30 fps frame is 100 ticks and a millisecond 3.
inline constexpr int64_t kTicksPerSecond = 3000;

// Seconds to ticks, rounded to the nearest tick; the one place float durations become game time.
constexpr int64_t SecondsToTicks(double seconds) {
  double t = seconds * static_cast<double>(kTicksPerSecond);
  return static_cast<int64_t>(t < 0 ? t - 0.5 : t + 0.5);
}

// The longest duration, either way, that SaturatingSecondsToTicks counts: far beyond any game's life, yet far from
// overflowing a clock it is added to.
inline constexpr double kLongestSeconds = 1e12;

// SecondsToTicks for a duration that may be anything a float holds: NaN gives 0, and a duration beyond
// kLongestSeconds either way, an infinity included, is held at it.
constexpr int64_t SaturatingSecondsToTicks(double seconds) {
  if (seconds != seconds) return 0;
  if (seconds > kLongestSeconds) return SecondsToTicks(kLongestSeconds);
  if (seconds < -kLongestSeconds) return SecondsToTicks(-kLongestSeconds);
  return SecondsToTicks(seconds);
}

// Ticks to seconds, for the float API.
constexpr double TicksToSeconds(int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }

// The clocks the frame loop advances and every timed module reads. Main thread only.
struct GameClock {
  // Scaled game time (timers, tweens, delays) since start, in ticks.
  int64_t scaledTicks = 0;
  // Unscaled time since start, in ticks.
  int64_t unscaledTicks = 0;
  // This frame's scaled and unscaled steps, in ticks.
  int64_t scaledDeltaTicks = 0;
  int64_t unscaledDeltaTicks = 0;
  // Frames completed so far; 0 before the first frame, n during frame n.
  int64_t frame = 0;

  // The process-wide clock.
  static GameClock& Instance() {
    static GameClock clock;
    return clock;
  }
};
