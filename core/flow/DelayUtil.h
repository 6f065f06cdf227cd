#pragma once
#include "core/flow/DelayActionFiniteTime.h"
#include "engine/rx/Disposable.h"

// Calls back once, `duration` seconds of scaled time after Play, then destroys its own object.
class DelayUtil : public DelayActionFiniteTime {
 public:
  using DelayAction::Play;

  // Makes a new object carrying a DelayUtil with the duration; call one of its Play forms next.
  static DelayUtil* Action(float duration);

  // Sets the duration.
  DelayUtil* Init(float duration);
  // Does what the finite-time action does, then starts the wait at whose end the action has finished.
  DelayAction* Play(GameObject* parent, GameObject* callbackTarget, const std::string& callbackMessage,
                    const std::any& callbackArgument, std::function<void()> didPlayActionDelegate) override;
  // Stops the wait, then destroys the object.
  void Stop() override;

 protected:
  const char* ClassName() const override { return "DelayUtil"; }

 private:
  Disposable wait_;
};
