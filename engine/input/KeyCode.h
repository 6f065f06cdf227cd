#pragma once

// The keyboard keys the game and the desktop back end know; Escape doubles as the Android back key.
enum class KeyCode {
  None = 0,
  Escape,
  Space,
  Return,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
};

// One past the highest key, for tables indexed by key.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::DownArrow) + 1;
