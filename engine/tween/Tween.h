#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/loop/GameClock.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

// The operations shared by tween and sequence handles; each setter returns the handle for chaining. A handle
// to a finished, killed or never-made tween is safe to use: its calls do nothing.
template <typename Self>
class TweenOps {
 public:
  // Waits this long (seconds, negative counts as 0) before starting; only before the tween starts.
  Self& SetDelay(float seconds) {
    if (core_) core_->SetDelay(seconds);
    return self();
  }
  // Sets the progress curve (tweens default to kDefaultEase, sequences play their steps unwarped).
  Self& SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return self();
  }
  // Plays count rounds (-1: endless), each from the start again or back the way it came.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    if (core_) core_->SetLoops(count, type);
    return self();
  }
  // Names the tween's group for tw::Kill, tw::Pause, tw::Play and tw::IsTweening (root tweens only).
  Self& SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return self();
  }
  // Treats the end value as an offset from the start value read when the tween starts.
  Self& SetRelative(bool relative = true) {
    if (core_) core_->SetRelative(relative);
    return self();
  }
  // Ties the tween to an object: once it is destroyed the tween dies without calling back.
  Self& SetTarget(LifeTokenPtr target) {
    if (core_) core_->target = std::move(target);
    return self();
  }
  // Runs fn after each pass that wrote a value.
  Self& OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = MakeTweenCallback(std::move(fn));
    return self();
  }
  // Runs fn once when the tween reaches its end (never after a kill or its target's death).
  Self& OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = MakeTweenCallback(std::move(fn));
    return self();
  }
  // Stops the tween at once; with complete, a root tween first jumps to its end and completes.
  void Kill(bool complete = false) {
    if (core_) core_->Kill(complete);
  }
  // Freezes a root tween where it is, delay included.
  void Pause() {
    if (core_ && !core_->parent) core_->paused = true;
  }
  // Resumes a paused root tween from where it stopped.
  void Play() {
    if (core_ && !core_->parent) core_->paused = false;
  }
  // True until the tween completes or is killed.
  bool IsActive() const { return core_ && core_->IsActive(); }
  // True while active and not paused (a nested tween follows its outermost sequence).
  bool IsPlaying() const {
    if (!IsActive()) return false;
    const TweenCore* root = core_.get();
    while (root->parent) root = root->parent;
    return !root->paused;
  }
  // Seconds played after the delay, all rounds included.
  float Elapsed() const { return core_ ? static_cast<float>(TicksToSeconds(core_->playedTicks)) : 0.0f; }
  // The shared state, for shortcut libraries and sequences.
  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  TweenOps() = default;
  explicit TweenOps(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
  Self& self() { return static_cast<Self&>(*this); }

  std::shared_ptr<TweenCore> core_;
};

// A handle to a tween or sequence; cheap to copy.
class Tween : public TweenOps<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : TweenOps(std::move(core)) {}
};

// The value kinds tw::Value animates.
template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                     std::same_as<T, Color> || std::same_as<T, Rect>;

// Linear blend and sum of tweenable values.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
inline Color TweenLerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline Rect TweenLerp(Rect a, Rect b, float t) { return Rect::Lerp(a, b, t); }
inline float TweenAdd(float a, float b) { return a + b; }
inline Vector2 TweenAdd(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 TweenAdd(Vector3 a, Vector3 b) { return a + b; }
inline Color TweenAdd(Color a, Color b) { return a + b; }
inline Rect TweenAdd(Rect a, Rect b) { return {a.x + b.x, a.y + b.y, a.width + b.width, a.height + b.height}; }

// A tween of one value through a getter and a setter.
template <TweenValue T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : setter_(std::move(setter)), endArg_(end), getter_(std::move(getter)) {}

  void ReleaseCallbacks() override {
    TweenCore::ReleaseCallbacks();
    getter_ = nullptr;
    setter_ = nullptr;
  }

 protected:
  void Capture() override {
    start_ = getter_ ? getter_() : T{};
    end_ = relative ? TweenAdd(start_, endArg_) : endArg_;
  }
  void Apply(float eased, float linear) override {
    if (!setter_) return;
    if (linear >= 1) {
      setter_(end_);
    } else if (linear <= 0) {
      setter_(start_);
    } else {
      setter_(TweenLerp(start_, end_, eased));
    }
  }

 private:
  std::function<void(T)> setter_;
  T start_{};
  T end_{};
  T endArg_;
  std::function<T()> getter_;
};

// A tween whose writing is done by the caller: begin reads start values when the tween starts (told whether the
// end is relative); apply writes for the eased and the linear progress, linear being exactly 1 at the end.
class CustomTween final : public TweenCore {
 public:
  CustomTween(std::function<void(bool relative)> begin, std::function<void(float eased, float linear)> apply)
      : begin_(std::move(begin)), apply_(std::move(apply)) {}

  void ReleaseCallbacks() override {
    TweenCore::ReleaseCallbacks();
    begin_ = nullptr;
    apply_ = nullptr;
  }

 protected:
  void Capture() override {
    if (begin_) begin_(relative);
  }
  void Apply(float eased, float linear) override {
    if (apply_) apply_(eased, linear);
  }

 private:
  std::function<void(bool)> begin_;
  std::function<void(float, float)> apply_;
};

namespace tw {
// Registers a new root tween with its duration in seconds (negative counts as 0) and hands back its handle.
Tween Start(std::shared_ptr<TweenCore> core, float duration, LifeTokenPtr target = nullptr);

// Tweens a value from what getter reads when the tween starts to end over duration seconds.
template <TweenValue T>
Tween Value(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
            T end, float duration) {
  return Start(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end), duration);
}

// A tween that writes through the caller's functions (see CustomTween), optionally tied to an object.
Tween Custom(std::function<void(bool relative)> begin, std::function<void(float eased, float linear)> apply,
             float duration, LifeTokenPtr target = nullptr);

// Kills the root tweens with this id; with complete they first jump to their end. Returns how many.
int Kill(std::string_view id, bool complete = false);
// Freezes the root tweens with this id where they are. Returns how many.
int Pause(std::string_view id);
// Resumes the root tweens with this id. Returns how many.
int Play(std::string_view id);
// True while a root tween with this id is active, paused or not.
bool IsTweening(std::string_view id);
}  // namespace tw
