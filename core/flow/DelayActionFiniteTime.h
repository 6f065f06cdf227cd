#pragma once
#include "core/flow/DelayAction.h"
#include "engine/rx/Disposable.h"

// A delay action with a duration and a watchdog: if nothing reports the finish within duration + 1 seconds, it
// finishes incompletely, so a callback always comes.
class DelayActionFiniteTime : public DelayAction {
 public:
  using DelayAction::Play;

  // Length of the action in seconds of scaled time.
  float duration = 0;

  // Stops the watchdog, then sends the callback once.
  void DidPlayDelayAction() override;
  // On an object active in the scene: sets the callback and starts the watchdog; otherwise does nothing at all.
  DelayAction* Play(GameObject* parent, GameObject* callbackTarget, const std::string& callbackMessage,
                    const std::any& callbackArgument, std::function<void()> didPlayActionDelegate) override;

 protected:
  const char* ClassName() const override { return "DelayActionFiniteTime"; }
  // Ends the watchdog without calling it.
  void StopWatchdog();

 private:
  Disposable watchdog_;
};
