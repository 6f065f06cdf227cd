#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

// How a looping tween begins each new round: from its start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// A tween callback; shared so that a callback replaced or freed while it runs stays alive until it returns.
using TweenCallback = std::shared_ptr<const std::function<void()>>;

// The shared state of one tween or sequence. Handles point at it and the tween manager drives it; shortcut
// libraries derive from it (or use tw::Custom) to animate their own properties.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // The fields a pass reads come first, so that a pass touches as few cache lines as possible.

  // Ended by a kill, a reset or its target's death; never calls back again.
  bool killed = false;
  // Reached its end and called OnComplete.
  bool completed = false;
  // Frozen by Pause (root tweens only).
  bool paused = false;
  // Start values have been read (the tween has started).
  bool captured = false;
  // A zero-length tween that wrote its end value when it was made and completes in its first pass.
  bool instantWritten = false;
  // The end is an offset from the start value.
  bool relative = false;
  // How each new round begins.
  LoopType loopType = LoopType::Restart;
  // The progress curve.
  Ease ease = kDefaultEase;
  // Number of rounds; -1 repeats without end (played once inside a sequence).
  int loops = 1;
  // The sequence holding this tween, or null for a root tween.
  TweenCore* parent = nullptr;
  // Wait before the start and length of one round (for a sequence, of its content); fixed once it starts.
  int64_t delayTicks = 0;
  int64_t durationTicks = 0;
  // Time since the first pass, delay included (roots only).
  int64_t elapsedTicks = 0;
  // Time played after the delay, loops included.
  int64_t playedTicks = 0;
  // Frame in which the tween was made; it never advances in that frame.
  int64_t createdFrame = 0;
  // The object the tween animates; once it is destroyed the tween dies without calling back.
  LifeTokenPtr target;
  // Runs after each pass that wrote.
  TweenCallback onUpdate;
  // Runs once at the end.
  TweenCallback onComplete;
  // The group name for the id operations (root tweens only).
  std::string id;

  // True until the tween completes or is killed (a nested tween lives as long as its sequence).
  bool IsActive() const {
    if (killed || completed) return false;
    return parent == nullptr || parent->IsActive();
  }
  // True once the target object is destroyed.
  bool TargetDead() const { return target && !target->alive; }
  // True for sequences, which never write at creation.
  virtual bool IsSequence() const { return false; }

  // Rounds actually played: endless loops count once inside a sequence, 0 counts as 1.
  int EffectiveLoops() const;
  // Delay plus all rounds, in ticks; endless root tweens report INT64_MAX.
  int64_t TotalTicks() const;

  // Moves the tween to local time t (ticks from its own start, delay included). backward is true when time
  // runs back (inside a yoyo sequence); silent suppresses callbacks. Returns true when the tween played.
  virtual bool GotoLocal(int64_t t, bool backward, bool silent);
  // Fixes lengths that depend on nested tweens; runs once, before the tween starts.
  virtual void Prepare() {}
  // Brings a root tween forward by one pass of delta ticks: writes, then OnUpdate, then OnComplete at the end.
  void AdvanceRoot(int64_t delta);

  // Settings through the handles.
  void SetDelay(float seconds);
  void SetRelative(bool on);
  void SetLoops(int count, LoopType type);
  // Stops the tween and, for sequences, all it holds; with complete, first jumps to the end and completes.
  void Kill(bool complete);
  // Marks this tween and everything it holds as killed, with no callback.
  virtual void KillTree();
  // Drops the callbacks and accessors of a finished tween so that their captures are freed.
  virtual void ReleaseCallbacks();
  // Called when the zero-length end value written at creation must be taken back (delayed or nested).
  void UndoInstantWrite();
  // Writes the end value of a zero-length root tween inside the call that makes it.
  void WriteInstantly();

 protected:
  // Reads the start values and works out a relative end.
  virtual void Capture() {}
  // Writes the value for the eased progress; linear is the progress before the ease, exactly 0 at the start
  // and exactly 1 at the end, where the exact start or end value must be written.
  virtual void Apply(float eased, float linear) { (void)eased, (void)linear; }

  // Delay plus all rounds, and 1 / duration, as worked out at the start.
  int64_t totalCache_ = 0;
  double inverseDuration_ = 0;

  // Works out the timing once when the tween starts (and when its loops change), so that a pass does no division.
  void CacheTiming();

 private:
  float ProgressAt(int64_t played) const;
};

// Runs a tween callback so that a callback killing or resetting tweens never frees what is still running.
void FireTweenCallback(const TweenCallback& callback);
// Wraps a function as a tween callback (null for an empty function).
TweenCallback MakeTweenCallback(std::function<void()> fn);
