#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenCore.h"

// Owns every root tween and sequence and advances them once per frame in the tween pass.
class TweenManager {
 public:
  // The process-wide manager.
  static TweenManager& Instance();

  // The tween pass: advances every playing root tween by the frame's scaled delta, in creation order.
  void Tick();
  // Forgets every tween without calling back; handles to them report inactive. Tests call it between cases.
  void Reset();
  // Root tweens and sequences that are neither finished nor killed.
  int ActiveCount() const;

  // Registers a newly made root tween (called by the factory functions).
  void Add(std::shared_ptr<TweenCore> core);

  // Group operations on the root tweens with this id; nested tweens are never addressed by id.
  int Kill(std::string_view id, bool complete);
  int Pause(std::string_view id);
  int Play(std::string_view id);
  bool IsTweening(std::string_view id) const;

  // Bookkeeping around callbacks, so that nothing running is freed under it.
  void EnterCallback() { ++callbackDepth_; }
  void LeaveCallback();

 private:
  void Compact();
  void ReleaseRetired();

  std::vector<std::shared_ptr<TweenCore>> roots_;
  // Finished tweens whose callbacks are freed once no callback is running.
  std::vector<std::shared_ptr<TweenCore>> retired_;
  int callbackDepth_ = 0;
  bool ticking_ = false;
  uint64_t generation_ = 0;
};
