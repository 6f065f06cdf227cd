/*
 * Holds two copies of the screen settings: setters write the pending one and getters read the
 * current one. ApplyPending copies pending over current as a whole, so a new size, dpi and safe
 * area show up together.
 */
#include "engine/input/Screen.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/log/Log.h"

namespace {

struct ScreenSettings {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  std::optional<Rect> safeArea;
};

struct ScreenState {
  ScreenSettings current;
  ScreenSettings pending;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return State().current.width; }
int Screen::height() { return State().current.height; }
float Screen::dpi() { return State().current.dpi; }

Rect Screen::safeArea() {
  const ScreenSettings& s = State().current;
  // An unset area is worked out from the current size on every call, so it follows a resolution
  // change; one that was set stays as given.
  return s.safeArea.value_or(Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height)));
}

void Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1) {
    LogWarning("Screen: size " + std::to_string(width) + " x " + std::to_string(height) + " refused");
    return;
  }
  State().pending.width = width;
  State().pending.height = height;
}

void Screen::SetDpi(float dpi) {
  State().pending.dpi = std::isfinite(dpi) && dpi > 0 ? dpi : kDefaultDpi;
}

void Screen::SetSafeArea(Rect area) { State().pending.safeArea = area; }

void Screen::ResetSafeArea() { State().pending.safeArea.reset(); }

void Screen::ApplyPending() { State().current = State().pending; }

// Replaces both copies, so the defaults hold at once without ApplyPending.
void Screen::Reset() { State() = ScreenState{}; }
