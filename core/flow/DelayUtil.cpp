/*
 * Finishes an action by a plain wait. Play starts the inherited watchdog first and then the wait,
 * which ends one second earlier and so normally reports the finish.
 */
#include "core/flow/DelayUtil.h"

#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"

DelayUtil* DelayUtil::Action(float duration) {
  GameObject* object = GameObject::Create("DelayUtil");
  DelayUtil* util = object->AddComponent<DelayUtil>();
  util->duration = duration;
  return util;
}

DelayUtil* DelayUtil::Init(float duration) {
  this->duration = duration;
  return this;
}

DelayAction* DelayUtil::Play(GameObject* parent, GameObject* callbackTarget, const std::string& callbackMessage,
                             const std::any& callbackArgument, std::function<void()> didPlayActionDelegate) {
  DelayActionFiniteTime::Play(parent, callbackTarget, callbackMessage, callbackArgument,
                              std::move(didPlayActionDelegate));
  // The inherited Play also returns when it did nothing or the object was stopped, so the state is
  // tested again before a wait starts.
  if (destroyed() || !isActiveAndEnabled()) return this;
  wait_.Dispose();
  Ref<DelayUtil> self = MakeRef(this);
  wait_ = Timer(duration, [self] {
    if (self) self->DidPlayDelayAction();
  });
  lifetime().Add(wait_);
  return this;
}

void DelayUtil::Stop() {
  // Ended first, so the wait cannot report a finish after a stop.
  wait_.Dispose();
  DelayActionFiniteTime::Stop();
}
