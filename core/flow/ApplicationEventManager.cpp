/*
 * Translates each application callback into a single event and keeps no state between them: a
 * pause call with true gives PAUSE, with false RESUME.
 */
#include "core/flow/ApplicationEventManager.h"

using Application = StateModel::Application;

void ApplicationEventManager::OnApplicationPause(bool paused) {
  eventObserver.Dispatch(paused ? Application::PAUSE : Application::RESUME);
}

void ApplicationEventManager::OnApplicationFocus(bool focused) {
  eventObserver.Dispatch(focused ? Application::FOCUS_IN : Application::FOCUS_OUT);
}

void ApplicationEventManager::OnApplicationQuit() { eventObserver.Dispatch(Application::QUIT); }
