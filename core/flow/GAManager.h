#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/device/Analytics.h"

// The platform's analytics service as start-up hands it over; the default logs into the engine's analytics sink.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Logs one built event.
  virtual void LogEvent(const AnalyticsEvent& event);
};

// The sender of the game's analytics events: the launch, and the start and clear of a stage.
class GAManager {
 public:
  GAManager() = delete;

  // The analytics service; none until start-up hands it over.
  static std::shared_ptr<AnalyticsService> ga;

  // Builds one event and logs it with `ga`: an empty label means none, and a value (-1 meaning none) goes only with
  // a label. Nothing is sent before `ga` is set or while the debug flag is set.
  static void Send(const std::string& eventCategory, const std::string& eventAction, const std::string& eventLabel,
                   int64_t value);
};
