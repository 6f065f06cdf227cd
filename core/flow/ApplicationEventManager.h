#pragma once
#include "core/channels/ReactivePropertyEvent.h"
#include "core/flow/StateModel.h"
#include "engine/scene/Component.h"

// Turns the engine's application callbacks (pause, resume, focus, quit) into events on a channel, for start-up and
// the camera controller.
class ApplicationEventManager : public Component {
 public:
  // Carries PAUSE, RESUME, FOCUS_IN, FOCUS_OUT and QUIT.
  ReactivePropertyEvent<StateModel::Application> eventObserver;

  // Dispatches PAUSE when the application goes to the background, RESUME when it comes back.
  void OnApplicationPause(bool paused) override;
  // Dispatches FOCUS_IN when the focus is gained, FOCUS_OUT when it is lost.
  void OnApplicationFocus(bool focused) override;
  // Dispatches QUIT.
  void OnApplicationQuit() override;
};
