/*
 * Sends analytics events through a static manager and compares what arrives with what was passed
 * in. The manager forwards to a service object that the tests hand over; the plain service ends up
 * in the engine's sink, while a recording one keeps its events to itself. Debug mode or a missing
 * service drops the event. Both the service and the sink are static, so they are reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/StageInfo.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/GAManager.h"
#include "core/flow/GameReset.h"
#include "engine/device/Analytics.h"

namespace {

using Stage = GameViewUtil::Stage;

// A service that keeps what it is handed, to tell it apart from the engine's sink.
struct RecordingService : AnalyticsService {
  std::vector<AnalyticsEvent> logged;
  void LogEvent(const AnalyticsEvent& event) override { logged.push_back(event); }
};

class AnalyticsEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    GameReset::ResetAll();
    Analytics::Reset();
    // The reset comes first because it would otherwise undo this assignment.
    GAManager::ga = std::make_shared<AnalyticsService>();
  }
  void TearDown() override {
    // Also runs after the test, so a service or debug flag set here does not reach tests of other
    // suites.
    GameReset::ResetAll();
    Analytics::Reset();
  }
};

TEST_F(AnalyticsEvents, EachEventCarriesALabelWhenGivenAndAValueOnlyWithALabel) {
  struct Case {
    const char* category;
    const char* action;
    std::string label;
    // -1 means no value. It is the one negative number treated so: -2 is sent as it is, and so is
    // 0.
    int64_t value;
    AnalyticsEvent expected;
  };
  // The label decides first: with an empty label even the value 5 is dropped. Mixed stages are
  // labelled by difficulty and a number that starts again at 1, so MIXED_6 becomes NORMAL_1 and
  // MIXED_15 becomes HARD_5.
  const Case cases[] = {
      {"App", "Launch", "", -1, {"App", "Launch", std::nullopt, std::nullopt}},
      {"Stage", "Play", "LOOP_3", -1, {"Stage", "Play", "LOOP_3", std::nullopt}},
      {"Stage", "Clear", StageInfo::GetGAStageLabel(Stage::LOOP_3), 0, {"Stage", "Clear", "LOOP_3", 0}},
      {"Stage", "Clear", StageInfo::GetGAStageLabel(Stage::MIXED_1), 12, {"Stage", "Clear", "EASY_1", 12}},
      {"Stage", "Play", StageInfo::GetGAStageLabel(Stage::MIXED_6), -1, {"Stage", "Play", "NORMAL_1", std::nullopt}},
      {"Stage", "Clear", StageInfo::GetGAStageLabel(Stage::MIXED_15), 90, {"Stage", "Clear", "HARD_5", 90}},
      {"App", "Launch", "", 5, {"App", "Launch", std::nullopt, std::nullopt}},
      {"Stage", "Clear", "JUMP_2", -2, {"Stage", "Clear", "JUMP_2", -2}},
  };
  for (const Case& c : cases) GAManager::Send(c.category, c.action, c.label, c.value);
  const std::vector<AnalyticsEvent> events = Analytics::Events();
  // Stops on a different count, since the loop below uses one index for both lists.
  ASSERT_EQ(events.size(), std::size(cases));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i], cases[i].expected);
  }
}

// Each reason for silence is tried alone: first debug mode with a service in place, then no
// service with debug mode off.
TEST_F(AnalyticsEvents, NothingIsSentWhileDebuggingOrBeforeTheServiceIsHandedOver) {
  ApplicationGlobal::IsDebug = true;
  GAManager::Send("App", "Launch", "", -1);
  ApplicationGlobal::IsDebug = false;
  GAManager::ga = nullptr;
  GAManager::Send("Stage", "Play", "IF_1", -1);
  EXPECT_TRUE(Analytics::Events().empty());

  auto service = std::make_shared<RecordingService>();
  GAManager::ga = service;
  GAManager::Send("Stage", "Play", "IF_1", -1);
  EXPECT_TRUE(Analytics::Events().empty()) << "events go to the service handed over";
  ASSERT_EQ(service->logged.size(), 1u);
  EXPECT_EQ(service->logged[0], (AnalyticsEvent{"Stage", "Play", "IF_1", std::nullopt}));
}

}  // namespace
