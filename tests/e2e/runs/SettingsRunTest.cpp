// The settings window played end to end from a script, as `vexbit --headless --script` plays it: opened from the
// map, the sound switch, the help pages and their back button, a page pushed again during its back slide, the web
// confirm handing its page to the device, and the progress reset redrawing the map under the window.
#include <gtest/gtest.h>

#include "core/channels/GameViewUtil.h"
#include "core/userdata/PersistentData.h"
#include "RunSteps.h"
#include "support/ScriptHarness.h"

namespace {

using Stage = GameViewUtil::Stage;

TEST(SettingsRun, Settings) {
  ScriptHarness harness;
  PersistentData& data = PersistentData::instance();
  data.playableStageList = {Stage::SEQUENCE_1, Stage::SEQUENCE_2, Stage::SEQUENCE_3};
  data.completeStageMap.Set(Stage::SEQUENCE_1, true);
  data.introWatched = true;
  data.SaveData();
  PersistentData::Reset();

  const ScriptOutcome run = harness.Play(
      RunSteps::kToTheMap + RunSteps::kSettings +
      "expect-active SettingWindow\n"
      "expect-inactive SettingWindow/Base/Scroll View/Viewport/Content/AutoPlayModeToggle\n"
      "click SoundToggle/Bg\n"
      "expect-save SoundOn false\n"
      "click HowToPlayButton\n"
      "wait 0.5\n"
      "click CannotReadLink\n"
      "wait 0.5\n"
      "click SettingWindow/BackButton\n"
      "wait 0.5\n"
      "click SettingWindow/BackButton\n"
      "wait 0.5\n"
      "expect-inactive SettingWindow/BackButton\n"
      "# pushed again while its 0.4 s back slide still runs\n"
      "click HowToPlayButton\n"
      "wait 0.5\n"
      "click SettingWindow/BackButton\n"
      "wait 0.25\n"
      "click HowToPlayButton\n"
      "wait 0.6\n"
      "expect-active HowToPlayContent\n"
      "click SettingWindow/BackButton\n"
      "wait 0.5\n"
      "click WebButton\n"
      "wait 0.3\n"
      "click confirmWeb/YesButton\n"
      "expect-log-count 1 OpenURL:\n"
      "click ResetButton\n"
      "wait 0.3\n"
      "click confirmRemove/YesButton\n"
      "wait 1\n"
      "expect-save playableStageList [0]\n"
      "expect-save _keyList2 []\n"
      "expect-save introWatched false\n"
      "# the map redrawn under the window: the second stage locked again\n"
      "expect-inactive MarboIconContainer/StageIcon (2)/NumBg\n"
      "click SettingWindow/CloseButton\n"
      "wait 0.5\n"
      "expect-inactive SettingWindow\n");
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace
