#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

// What a particle system does to its object when a run ends.
enum class ParticleSystemStopAction { None, Disable, Destroy };

// A particle effect's timing, with nothing drawn: a run lasts `duration` seconds of scaled time (or repeats with
// loop); the particle pass moves it, ends it, and carries out the stop action in the pass after the run ended,
// never inside a call from game code.
class ParticleSystem : public Component {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // The particle pass: advances every playing system by the scaled frame time and carries out due stop actions.
  static void Tick();
  // Forgets pending stop actions (the systems themselves go with their objects).
  static void Reset();

  // Length of one run in seconds (kept at least 0.05 s).
  float duration() const { return duration_; }
  void SetDuration(float seconds);
  // Whether a run starts over at its end instead of ending.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Whether the system plays each time it becomes enabled and active (on by default).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  // What happens to the object when a run ends, by itself or through Stop.
  ParticleSystemStopAction stopAction() const { return stopAction_; }
  void SetStopAction(ParticleSystemStopAction action) { stopAction_ = action; }

  // Starts a run from the beginning, or goes on from a pause. Refused with a warning off an active object.
  void Play();
  // Holds the run where it is.
  void Pause();
  // Ends the run; the stop action follows in the next particle pass.
  void Stop();
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  // Seconds into the current run.
  float time() const;
  // Runs started so far; for tests.
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  void Advance(int64_t ticks);

  float duration_ = 5.0f;
  bool loop_ = true;
  bool playOnAwake_ = true;
  ParticleSystemStopAction stopAction_ = ParticleSystemStopAction::None;
  State state_ = State::Stopped;
  int64_t elapsedTicks_ = 0;
  int64_t heldFrame_ = -1;
  bool stopActionDue_ = false;
  int playCount_ = 0;
};
