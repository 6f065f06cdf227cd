/*
 * Adds a watchdog to the delay action. Play stores the callback and starts a timer that finishes
 * the action incompletely, unless DidPlayDelayAction disposes of it first.
 */
#include "core/flow/DelayActionFiniteTime.h"

#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"

void DelayActionFiniteTime::DidPlayDelayAction() {
  StopWatchdog();
  DelayAction::DidPlayDelayAction();
}

DelayAction* DelayActionFiniteTime::Play(GameObject* parent, GameObject* callbackTarget,
                                         const std::string& callbackMessage, const std::any& callbackArgument,
                                         std::function<void()> didPlayActionDelegate) {
  if (!gameObject()->activeInHierarchy()) return this;
  DelayAction::Play(parent, callbackTarget, callbackMessage, callbackArgument, std::move(didPlayActionDelegate));
  // A new parent that is inactive has already stopped this component; nothing may fire for it later.
  if (destroyed() || !isActiveAndEnabled()) return this;
  // Playing again replaces the running watchdog, so two never run for one component.
  StopWatchdog();
  Ref<DelayActionFiniteTime> self = MakeRef(this);
  // With a duration of 2 it fires after 3 seconds. The reference is tested then because the
  // component may be gone.
  watchdog_ = Timer(duration + 1, [self] {
    if (self) self->DidPlayDelayActionIncompletely();
  });
  lifetime().Add(watchdog_);
  return this;
}

void DelayActionFiniteTime::StopWatchdog() { watchdog_.Dispose(); }
