#pragma once
#include <cstdint>

// The game's clocks in seconds, as components read them; the frame loop advances them, constant within a frame.
class Time {
 public:
  // Scaled seconds since the first frame began.
  static float time();
  // Scaled length of this frame: its unscaled length times the time scale.
  static float deltaTime();
  // Unscaled seconds since the first frame began.
  static float unscaledTime();
  // Unscaled length of this frame.
  static float unscaledDeltaTime();
  // Factor from unscaled to scaled time; 1 by default, 0 stops scaled time.
  static float timeScale();
  // Sets the factor used from the next frame on; negative or non-finite values are refused with a warning.
  static void SetTimeScale(float scale);
  // Frames begun so far; 0 before the first frame.
  static int64_t frameCount();

  // Back to the state before the first frame, with time scale 1.
  static void Reset();
  // Advances both clocks by one frame of dt unscaled seconds; called only by the frame loop.
  static void Advance(float unscaledDt);
};
