#pragma once
#include "engine/math/Rect.h"

// The screen the game draws on: size and safe area in pixels (origin bottom-left, y up) and dots per inch.
// Setters take effect from the next frame's input phase (or at once through ApplyPending).
class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  // Used whenever the dots per inch are unknown (0, negative or not a number).
  static constexpr float kDefaultDpi = 96.0f;

  // Width in pixels.
  static int width();
  // Height in pixels.
  static int height();
  // Dots per inch; never 0.
  static float dpi();
  // The area clear of cut-outs and rounded corners; the whole screen unless set.
  static Rect safeArea();

  // Sets the size in pixels; a size below 1 is refused with a warning.
  static void SetResolution(int width, int height);
  // Sets the dots per inch; an unknown value gives the default.
  static void SetDpi(float dpi);
  // Sets the safe area in pixels.
  static void SetSafeArea(Rect area);
  // Makes the safe area follow the whole screen again.
  static void ResetSafeArea();

  // Makes the pending settings current; the input phase calls it at the start of every frame.
  static void ApplyPending();
  // Back to 1280 x 720 at 96 dpi with the whole screen safe.
  static void Reset();
};
