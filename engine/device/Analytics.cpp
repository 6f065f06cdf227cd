/*
 * Keeps logged events in one list that a single mutex guards.
 */
#include "engine/device/Analytics.h"

#include <mutex>

namespace {

struct State {
  std::mutex lock;
  std::vector<AnalyticsEvent> events;
};

State& TheState() {
  // Never deleted, so logging still works while other static objects are being destroyed at exit.
  static State* state = new State;
  return *state;
}

}  // namespace

namespace Analytics {

void LogEvent(const std::string& category, const std::string& action, std::optional<std::string> label,
              std::optional<int64_t> value) {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  s.events.push_back({category, action, std::move(label), value});
}

std::vector<AnalyticsEvent> Events() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  // The copy is made under the lock, so the caller's list does not change with later events.
  return s.events;
}

void Reset() {
  auto& s = TheState();
  std::lock_guard guard(s.lock);
  s.events.clear();
}

}  // namespace Analytics
