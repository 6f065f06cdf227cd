#pragma once
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

// Runs one callback of a component; an exception from game code becomes an error line and the frame goes on.
template <typename F>
void RunGuarded(Component* c, const char* callback, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogError(std::string("exception in ") + callback + " of \"" + c->gameObject()->name() + "\": " + e.what());
  } catch (...) {
    LogError(std::string("exception in ") + callback + " of \"" + c->gameObject()->name() + "\"");
  }
}
