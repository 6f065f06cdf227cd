/*
 * Forwards each message to one replaceable sender function and counts those handed over. The
 * sender, count and warning flag share a mutex, which is released before the sender or the log is
 * called.
 */
#include "engine/device/DeviceMessages.h"

#include <mutex>

#include "engine/log/Log.h"

namespace {

struct State {
  std::mutex lock;
  DeviceMessages::Sender sender;
  bool warned = false;
  int delivered = 0;
};

State& TheState() {
  static State* state = new State;
  return *state;
}

}  // namespace

namespace DeviceMessages {

void SetSender(Sender sender) {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  s.sender = std::move(sender);
}

void Send(const std::string& object, const std::string& method, const std::string& arg) {
  auto& s = TheState();
  Sender sender;
  bool warn = false;
  {
    std::lock_guard guard(s.lock);
    // Calling a copy outside the lock lets the receiver send again or replace the sender without a
    // deadlock.
    sender = s.sender;
    if (sender) {
      ++s.delivered;
    } else if (!s.warned) {
      // Stays set until Reset, so removing a sender later does not bring a second warning.
      s.warned = true;
      warn = true;
    }
  }
  if (sender) {
    sender(object, method, arg);
  } else if (warn) {
    LogWarning("DeviceMessages: no receiver set, message dropped: " + object + "." + method);
  }
}

int deliveredCount() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  return s.delivered;
}

void Reset() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  s.sender = nullptr;
  s.warned = false;
  s.delivered = 0;
}

}  // namespace DeviceMessages
