/*
 * Builds analytics events in Send and passes them to the service held in ga, whose default hands
 * the four fields to the engine.
 */
#include "core/flow/GAManager.h"

#include "core/flow/ApplicationGlobal.h"
#include "core/flow/GameReset.h"

namespace {
// After a reset Send does nothing until a service is assigned again.
[[maybe_unused]] const bool kReset = GameReset::Register("GAManager", [] { GAManager::ga.reset(); });
}  // namespace

std::shared_ptr<AnalyticsService> GAManager::ga;

void AnalyticsService::LogEvent(const AnalyticsEvent& event) {
  Analytics::LogEvent(event.category, event.action, event.label, event.value);
}

void GAManager::Send(const std::string& eventCategory, const std::string& eventAction, const std::string& eventLabel,
                     int64_t value) {
  if (!ga || ApplicationGlobal::IsDebug) return;
  AnalyticsEvent event{eventCategory, eventAction, std::nullopt, std::nullopt};
  if (!eventLabel.empty()) {
    event.label = eventLabel;
    // With a label, 0 is sent and -1 is left out; without one, even 5 is dropped.
    if (value != -1) event.value = value;
  }
  ga->LogEvent(event);
}
