#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

// The state of a sequence: tweens and callbacks placed on one timeline, played as one tween.
class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  bool IsSequence() const override { return true; }
  bool GotoLocal(int64_t t, bool backward, bool silent) override;
  void Prepare() override;
  void KillTree() override;
  void ReleaseCallbacks() override;

  // Building; each refuses (with a warning) once the sequence has started.
  void Append(const std::shared_ptr<TweenCore>& tween);
  void Join(const std::shared_ptr<TweenCore>& tween);
  void Insert(int64_t at, const std::shared_ptr<TweenCore>& tween);
  void AppendInterval(int64_t ticks);
  void InsertCallback(int64_t at, TweenCallback callback);

 private:
  // Where the playhead is relative to a step.
  enum class Side { Before, Inside, After };
  struct Step {
    int64_t at = 0;
    std::shared_ptr<TweenCore> tween;
    TweenCallback callback;
    int64_t length = 0;
    Side side = Side::Before;
  };

  bool CanBuild(const char* what) const;
  bool Adopt(const std::shared_ptr<TweenCore>& tween);
  void Place(int64_t at, const std::shared_ptr<TweenCore>& tween);
  int64_t Warp(int64_t pos, bool reversed) const;
  int64_t LegEnd(int64_t leg) const;
  int64_t LegStart(int64_t leg) const;
  bool Reversed(int64_t leg) const { return loopType == LoopType::Yoyo && (leg & 1); }
  void MoveContent(int64_t to, bool silent);
  void StepForward(Step& step, int64_t to, bool silent);
  void StepBackward(Step& step, int64_t to, bool silent);

  std::vector<Step> steps_;
  // Start of the step added last, where Join places the next one.
  int64_t lastStart_ = 0;
  // Round being played and the playhead on the content timeline (-1: before every step).
  int64_t leg_ = 0;
  int64_t position_ = -1;
  bool prepared_ = false;
};

// A handle to a sequence: Append places a tween after everything so far, Join alongside the tween added last,
// Insert at a time; intervals and callbacks take their place on the same timeline.
class Sequence : public TweenOps<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceCore> core) : TweenOps(std::move(core)) {}

  // Places the tween after everything added so far.
  Sequence& Append(const Tween& tween);
  // Places the tween at the start of the tween added last.
  Sequence& Join(const Tween& tween);
  // Places the tween at a time (seconds from the sequence's start).
  Sequence& Insert(float at, const Tween& tween);
  // Adds a wait after everything added so far.
  Sequence& AppendInterval(float seconds);
  // Calls fn when the playhead reaches the end of everything added so far.
  Sequence& AppendCallback(std::function<void()> fn);
  // Calls fn when the playhead reaches the time (seconds).
  Sequence& InsertCallback(float at, std::function<void()> fn);

  // The same sequence as a plain tween handle, for nesting and storing.
  operator Tween() const { return Tween(core_); }

 private:
  SequenceCore* sequence() const { return static_cast<SequenceCore*>(core_.get()); }
};

namespace tw {
// Makes an empty root sequence; with only a delay and OnComplete it is a wait.
::Sequence Sequence();
}  // namespace tw
