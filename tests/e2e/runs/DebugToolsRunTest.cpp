// The developer tools played end to end from a script with the debug flag, as `vexbit --headless --debug --script`
// plays them: the stage picker opened from the settings window on the map, two stages toggled by place and applied,
// the map redrawn with only the picked stage open.
#include <gtest/gtest.h>

#include "core/userdata/PersistentData.h"
#include "RunSteps.h"
#include "support/ScriptHarness.h"

namespace {

TEST(DebugToolsRun, StagePicker) {
  ScriptHarness harness(true);
  PersistentData& data = PersistentData::instance();
  data.introWatched = true;
  data.SaveData();
  PersistentData::Reset();

  const ScriptOutcome run = harness.Play(
      RunSteps::kToTheMap + RunSteps::kSettings +
      "click DebugWindowButton\n"
      "wait 0.5\n"
      "expect-active DebugWindow\n"
      "# SEQUENCE_1 (index 0) is pressed because it is open; LOOP_1 is index 8, column 2 of row 1\n"
      "tap 500 1230\n"
      "tap 1000 1080\n"
      "click DebugWindow/ApplyButton\n"
      "wait-until-screen StageSelect\n"
      "expect-save playableStageList [8]\n"
      "expect-active DebugWindow\n"
      "expect-log-count 0 you are already in\n"
      "click DebugWindow/CloseButton\n"
      "wait 0.5\n"
      "expect-inactive DebugWindow\n"
      "expect-inactive MarboIconContainer/StageIcon (1)/NumBg\n"
      "expect-active DravoIconContainer/StageIcon (1)/NumBg\n");
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace
