#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One analytics event as the game logged it.
struct AnalyticsEvent {
  std::string category;
  std::string action;
  std::optional<std::string> label;
  std::optional<int64_t> value;
  bool operator==(const AnalyticsEvent&) const = default;
};

// The stand-in analytics service: events are kept in memory and never leave the machine.
namespace Analytics {
// Logs one event.
void LogEvent(const std::string& category, const std::string& action, std::optional<std::string> label = std::nullopt,
              std::optional<int64_t> value = std::nullopt);
// Every event logged, oldest first.
std::vector<AnalyticsEvent> Events();
// Forgets every event.
void Reset();
}  // namespace Analytics
