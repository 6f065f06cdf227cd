// The game's front door played end to end from scripts, as `vexbit --headless --script` plays them, in the test's
// own process: from launch through the notice, the title and the intro to the map, its learning-level window and
// into a stage; the title's hidden unlock; and the ending with its certificates, reached from the map with every
// stage done.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ScriptedRun.h"
#include "core/channels/GameViewUtil.h"
#include "core/userdata/PersistentData.h"
#include "platform/sim/Picture.h"
#include "support/PictureShares.h"
#include "support/ScriptHarness.h"

namespace {

using Stage = GameViewUtil::Stage;

using FrontDoorRun = ScriptedRun;

// The save travels between the two launches as bytes: it is read while the first harness lives and
// written back once the second exists. The inner block ends the first harness before the second is
// built, so the two never overlap.
TEST_F(FrontDoorRun, LaunchToMap) {
  std::string saved;
  {
    ScriptHarness first;
    // A click on a locked stage must do nothing, so the script waits a full second before it
    // checks that the map is still up; checked at once, a wrongly started change of screen could
    // go unseen. The last click, on an open stage, shows that icons do answer.
    const ScriptOutcome run = first.Play(
        "wait 1\n"
        "expect-screen Notice\n"
        "wait-until-screen Title\n"
        "wait 0.5\n"
        "click Title/GameStartButton\n"
        "wait-until-screen Intro\n"
        "wait 0.5\n"
        "click Intro/SkipButton\n"
        "wait-until-screen StageSelect\n"
        "expect-save introWatched true\n"
        "wait 0.5\n"
        "screenshot " + Shot("map.png") + "\n"
        "# LOOP_1 is still locked\n"
        "click DravoIconContainer/StageIcon (1)/IconBg\n"
        "wait 1\n"
        "expect-screen StageSelect\n"
        "click StageSelect/LearningLevelButton\n"
        "wait 0.5\n"
        "expect-active LearningLevelWindow\n"
        "click LearningLevelWindow/CloseButton\n"
        "wait 0.5\n"
        "expect-inactive LearningLevelWindow\n"
        "click MarboIconContainer/StageIcon (1)/IconBg\n"
        "wait-until-screen Game\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    saved = SavedBytes();
  }
  // The picture outlives the harness because its folder belongs to the fixture.
  const std::optional<Picture> map = LoadShot("map.png");
  ASSERT_TRUE(map);
  EXPECT_GT(ShareUnlikeTheCorner(*map), 0.01) << "the map is blank";

  // The next launch on the same data folder skips the watched intro.
  ScriptHarness second;
  // The save has to be in place before Play starts the game, since the skipped intro depends on
  // the introWatched flag stored in it.
  PutSave(saved);
  // Reaching the map is not proof enough, so the log must also hold no line of the intro being
  // entered.
  const ScriptOutcome run = second.Play(
      "wait-until-screen Title\n"
      "wait 0.5\n"
      "click Title/GameStartButton\n"
      "wait-until-screen StageSelect\n"
      "expect-log-count 0 [Intro] EnterComplete\n");
  EXPECT_EQ(run.status, 0) << run.errors;
}

// No save is seeded, so LOOP_1 starts locked, as LaunchToMap shows for a first launch. Its opening
// here can come only from the confirmed unlock. The intro still plays afterwards, so unlocking
// does not count as having watched it.
TEST_F(FrontDoorRun, UnlockAll) {
  ScriptHarness harness;
  const ScriptOutcome run = harness.Play(
      "wait-until-screen Title\n"
      "wait 0.5\n"
      "click Title/Logo\n"
      "wait 0.2\n"
      "click Title/Logo\n"
      "wait 0.2\n"
      "click Title/Logo\n"
      "wait 0.3\n"
      "expect-active confirmUnlock\n"
      "click confirmUnlock/YesButton\n"
      "wait 0.3\n"
      "expect-inactive ConfirmWindow\n"
      "click Title/GameStartButton\n"
      "wait-until-screen Intro\n"
      "wait 0.5\n"
      "click Intro/SkipButton\n"
      "wait-until-screen StageSelect\n"
      "wait 0.5\n"
      "# LOOP_1, opened by the yes\n"
      "click DravoIconContainer/StageIcon (1)/IconBg\n"
      "wait-until-screen Game\n");
  EXPECT_EQ(run.status, 0) << run.errors;
}

TEST_F(FrontDoorRun, Ending) {
  ScriptHarness harness;
  // Everything the ending needs is seeded rather than played. SeedSave writes the file and resets
  // the record, so the game loads these values from the save.
  SeedSave([](PersistentData& data) {
    // A new record already lists stage 0; without the clear, the loop would add it a second time.
    data.playableStageList.clear();
    for (int i = 0; i < GameViewUtil::kStageCount; ++i) {
      const auto stage = static_cast<Stage>(i);
      data.playableStageList.push_back(stage);
      data.completeStageMap.Set(stage, true);
      data.staredStageMap.Set(stage, true);
    }
    data.introWatched = true;
  });
  // The two certificates come one after the other, each with its own skip button, and the saved
  // flags at the end show that both were recorded. The announcement gets up to 20 seconds to
  // appear.
  const ScriptOutcome run = harness.Play(
      "wait-until-screen Title\n"
      "wait 0.5\n"
      "click Title/GameStartButton\n"
      "wait-until-screen StageSelect\n"
      "# the ending button grows in after the mixed row\n"
      "wait 1\n"
      "screenshot " + Shot("map.png") + "\n"
      "click ScrollContent/EdButton\n"
      "wait-until-screen Ending\n"
      "wait-until-active Ending/Announcement 20\n"
      "# its skip is armed once its show has ended\n"
      "wait 0.6\n"
      "screenshot " + Shot("announcement.png") + "\n"
      "click Ending/SkipButton\n"
      "wait-until-active Ending/Master\n"
      "wait 0.8\n"
      "click Ending/Master/SkipButton\n"
      "wait-until-screen StageSelect\n"
      "expect-save mixCertificateShown true\n"
      "expect-save masterCertificateShown true\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::optional<Picture> map = LoadShot("map.png");
  const std::optional<Picture> announcement = LoadShot("announcement.png");
  ASSERT_TRUE(map && announcement);
  EXPECT_GT(ShareUnlikeTheCorner(*announcement), 0.01) << "the announcement is blank";
  // A picture that is merely not blank could still be the map, so the two shots are also compared
  // with each other.
  EXPECT_GT(ShareChanged(*map, *announcement), 0.01) << "the announcement looks like the map";
}

}  // namespace
