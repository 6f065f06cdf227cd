#pragma once
#include <SDL_events.h>

#include <functional>

// A change to the sticks on the simulated table, asked for from the keyboard.
struct TableEdit {
  // What to do: lay one more stick at the right end, take the last one away, or clear the table.
  enum class Kind { Add, RemoveLast, Clear };
  Kind kind = Kind::Add;
  // The stick laid by Add, as the table's layouts spell it: 'U', 'D', 'L', 'R', '[' (loop start), ']' (loop end).
  char letter = 0;
  constexpr bool operator==(const TableEdit&) const = default;
};

// Turns SDL events into the engine's input and the application's events: mouse button 0 is touch 0 (which also
// drives the engine's mouse button), Escape is the back key, minimising and restoring the window pause and resume
// the application, focus changes are focus events and closing the window quits. Arrow keys, [ and ], Backspace and
// Delete go to the table handler as stick edits.
class SdlInputMapper {
 public:
  // Receives the keyboard's table edits; unset, they are dropped.
  void SetTableHandler(std::function<void(const TableEdit&)> handler) { table_ = std::move(handler); }
  // The window's size in its own pixels, for turning window points into screen points.
  void SetWindowSize(int width, int height);
  // Hands one event over; true when it meant something here.
  bool Handle(const SDL_Event& event);
  // True while mouse button 0 is held.
  bool pointerHeld() const { return held_; }
  // True while the window is minimised (the application is paused).
  bool minimised() const { return minimised_; }

 private:
  bool HandleKey(const SDL_KeyboardEvent& key, bool down);
  bool HandleWindow(const SDL_WindowEvent& window);
  // A window point to engine screen pixels (origin bottom-left).
  void ToScreen(int x, int y, float& sx, float& sy) const;

  std::function<void(const TableEdit&)> table_;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  bool held_ = false;
  bool minimised_ = false;
};
