#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/loop/Application.h"

// The places in a frame where other modules plug in their per-frame work, in frame order.
enum class FramePhase { InputSnapshot, UiEvents, Timers, Tweens, MainThreadQueue, Physics, Particles, Layout };

// The frame loop. One frame: clocks; queued pause and focus events; input snapshot; start pass; UI events; update
// pass; timers (and delayed destroys); tweens; then the late pass: main-thread queue, physics, particles, layout and
// the freeing of destroyed objects. A quit requested during a frame is carried out when the frame ends.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine most recently made and still alive, or null.
  static Engine* Current();

  // Sets the one function run at a phase (an empty function clears it).
  void SetHook(FramePhase phase, std::function<void()> fn);
  // Adds a function that puts a module back to its first state; ResetModules runs them in the order added.
  void AddResetHook(std::function<void()> fn);
  void ResetModules();

  // Runs one frame of unscaledDt seconds (negative or non-finite: a frame of 0 s, with a warning). Does nothing
  // once the application has quit.
  void RunFrame(float unscaledDt);
  // Runs frames of 1 / targetFrameRate seconds until at least the given time has passed.
  void RunFor(float seconds);
  // Length of one frame at the target frame rate (30 fps when the rate is not positive).
  static float FrameSeconds();
  // True once a quit has been carried out.
  bool hasQuit() const { return hasQuit_; }

 private:
  void RunHook(FramePhase phase);
  void CarryOutQuit();

  std::array<std::function<void()>, 8> hooks_;
  std::vector<std::function<void()>> resets_;
  std::vector<Application::LifecycleEvent> events_;
  bool hasQuit_ = false;
  Engine* previous_ = nullptr;
};
