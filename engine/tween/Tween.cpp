/*
 * Creates tweens for the tw functions and passes the id operations on to TweenManager. Custom
 * wraps the caller's two functions in a CustomTween and goes through Start, which registers it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace tw {
Tween Start(std::shared_ptr<TweenCore> core, float duration, LifeTokenPtr target) {
  if (!core) return Tween();
  // Duration and target are set before Add, so the manager receives a tween that is fully set up.
  core->durationTicks = std::max<int64_t>(SecondsToTicks(duration), 0);
  core->target = std::move(target);
  TweenManager::Instance().Add(core);
  return Tween(std::move(core));
}

Tween Custom(std::function<void(bool relative)> begin, std::function<void(float eased, float linear)> apply,
             float duration, LifeTokenPtr target) {
  return Start(std::make_shared<CustomTween>(std::move(begin), std::move(apply)), duration, std::move(target));
}

int Kill(std::string_view id, bool complete) { return TweenManager::Instance().Kill(id, complete); }

int Pause(std::string_view id) { return TweenManager::Instance().Pause(id); }

int Play(std::string_view id) { return TweenManager::Instance().Play(id); }

bool IsTweening(std::string_view id) { return TweenManager::Instance().IsTweening(id); }
}  // namespace tw
