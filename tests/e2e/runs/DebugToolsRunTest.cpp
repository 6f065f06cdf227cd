// The developer tools played end to end from a script with the debug flag, as `vexbit --headless --debug --script`
// plays them: the stage picker opened from the settings window on the map, two stages toggled by place and applied,
// the map redrawn with only the picked stage open; then that stage completed and uncompleted from the settings
// window on the map, the complete window's replay only closing it and the map redrawn after the uncomplete.
#include <gtest/gtest.h>

#include "core/userdata/PersistentData.h"
#include "RunSteps.h"
#include "support/ScriptHarness.h"

namespace {

TEST(DebugToolsRun, StagePickerThenCompleteAndUncompleteOnTheMap) {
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
      "expect-active DravoIconContainer/StageIcon (1)/NumBg\n"
      "# into LOOP_1 and back: the game screen keeps it as its stage\n"
      "click DravoIconContainer/StageIcon (1)/IconBg\n"
      "wait-until-screen Game\n"
      "wait 1\n"
      "click PreviewUI/BackButton\n"
      "wait-until-screen StageSelect\n"
      "wait 0.5\n" +
      RunSteps::kSettings +
      "click DebugStageCompleteButton\n"
      "expect-active GameCompleteWindow\n"
      "expect-save _keyList2 [8]\n"
      "# over the map the replay only closes the window\n"
      "wait-until-active GameCompleteWindow/Horizontal/ReplayButton\n"
      "wait 0.8\n"
      "click GameCompleteWindow/Horizontal/ReplayButton\n"
      "wait 1\n"
      "expect-screen StageSelect\n"
      "expect-inactive GameCompleteWindow\n"
      "expect-inactive UI/Game\n" +
      RunSteps::kSettings +
      "click DebugStageUncompleteButton\n"
      "wait-until-screen StageSelect\n"
      "wait 1\n"
      "# LOOP_1 locked again on the redrawn map\n"
      "expect-inactive DravoIconContainer/StageIcon (1)/NumBg\n"
      "expect-save playableStageList []\n"
      "expect-log-count 0 you are already in\n");
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace
