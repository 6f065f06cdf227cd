// The game screen played end to end from scripts in the test's own process: a stage opened from the map, its
// preview, a shot from the simulated table into the columns, the run and the windows at its end.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameRun.h"
#include "content/UiParts.h"
#include "core/channels/GameViewUtil.h"
#include "core/userdata/PersistentData.h"
#include "gameplay/GameViewScaler.h"
#include "platform/sim/Picture.h"
#include "support/PictureShares.h"
#include "support/ScriptHarness.h"

namespace {

using Stage = GameViewUtil::Stage;

// With help switched off the stage plays without its balloons, which the script checks by the
// first balloon staying inactive. The single command R is enough to reach the goal.
TEST_F(GameRun, ClearSequence1) {
  ScriptHarness harness;
  // Only stage 0 is open at first, so the later [0,1] in the save shows that the clear opened the
  // next stage.
  SeedOpened({Stage::SEQUENCE_1});
  // The three pictures are taken at set points: the preview before play, the shot just before the
  // shutter is pressed, and the editing view after leaving shot mode but before the run. Moving a
  // screenshot out of its Shoot or Run argument would catch another view. After the next stage's
  // play button, 3.5 seconds pass before its play event is expected.
  const ScriptOutcome run = harness.Play(
      Open("MarboIconContainer/StageIcon (1)") +
      "screenshot " + Shot("preview.png") + "\n" + kHelpOff + kPlay +
      "wait-until-active Routes/SEQ_1\n"
      "expect-inactive Sequence/Stage1/Stage_01_shot_comment1\n"
      "expect-events 1 Stage Play SEQUENCE_1\n"
      "tap 1280 720\n"
      "wait 0.5\n" +
      Shoot("R", "screenshot " + Shot("shot.png") + "\n") +
      Run("screenshot " + Shot("editing.png") + "\n") +
      "wait-until-active " + kCatcher + " 30\n"
      "expect-log-count 1 成功\n"
      "expect-save _keyList [0]\n"
      "expect-save playableStageList [0,1]\n"
      "expect-events 1 Stage Clear SEQUENCE_1\n"
      "wait 0.7\n"
      "click " + kCatcher + "\n"
      "wait 1\n"
      "click GameCompleteWindow/Horizontal/NextButton\n"
      "wait-until-active PreviewUI/PlayButton\n" + kPlay +
      "wait 3.5\n"
      "expect-events 1 Stage Play SEQUENCE_2\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::optional<Picture> preview = LoadShot("preview.png");
  const std::optional<Picture> shot = LoadShot("shot.png");
  const std::optional<Picture> editing = LoadShot("editing.png");
  ASSERT_TRUE(preview && shot && editing);
  // The pointers refer to the pictures inside the optionals, so nothing is copied; the assertion
  // above makes the dereferences valid.
  for (const Picture* p : {&*preview, &*shot, &*editing}) EXPECT_GT(ShareUnlikeTheCorner(*p), 0.01) << "blank";
  EXPECT_GT(ShareChanged(*preview, *shot), 0.01);
  EXPECT_GT(ShareChanged(*shot, *editing), 0.01);
  // The first and last views need their own comparison, since each could differ from the shot and
  // still be the same as the other.
  EXPECT_GT(ShareChanged(*preview, *editing), 0.01);
  // While editing, the stage's sky fills the game area from 804 of 2560 canvas units on and none of the columns
  // left of it; a band of two pixels either side of the edge is left out.
  const auto sky = [](int r, int g, int b) { return b > r + 16 && b >= g; };
  // Canvas units become pixels by the picture's width: at 1280 wide, 1280 * 804 / 2560 gives 402,
  // so the checks use bounds of 0 to 400 on the left and 404 to 442 on the right. The sky test
  // wants blue more than 16 above red, so a grey of 120, 120, 120 does not count.
  const int edge =
      static_cast<int>(static_cast<float>(editing->width) * GameViewScaler::kGameAreaLeft / UiParts::kReferenceSize.x);
  // Exactly zero is meant: one sky-coloured pixel among the columns fails the test.
  EXPECT_EQ(ShareOfColumnsWhere(*editing, 0, edge - 2, sky), 0.0);
  EXPECT_GT(ShareOfColumnsWhere(*editing, edge + 2, edge + 40, sky), 0.5);
}

TEST_F(GameRun, FailAndRetry) {
  ScriptHarness harness;
  SeedOpened({Stage::SEQUENCE_1});
  // Log counts run over the whole script, so the second failure is expected as 2. The play event
  // stays at 1 because a replay is not counted as a new play. No second shot is taken, which shows
  // that the program survived the replay.
  const ScriptOutcome run = harness.Play(
      Open("MarboIconContainer/StageIcon (1)") + kHelpOff + kPlay + Route("SEQ_1") + Shoot("U") + Run() +
      "wait-until-active RetryWindow/CanvasGroup/ReplayButton 30\n"
      "expect-log-count 1 失敗\n"
      "wait 0.3\n"
      "click RetryWindow/CanvasGroup/ReplayButton\n"
      "wait 1\n"
      "# the program is kept\n"
      "click CommandPanelTab/GamePlayButton\n"
      "wait-until-active RetryWindow/CanvasGroup/MapButton 30\n"
      "expect-log-count 2 失敗\n"
      "expect-events 1 Stage Play SEQUENCE_1\n"
      "wait 0.3\n"
      "click RetryWindow/CanvasGroup/MapButton\n"
      "wait-until-screen StageSelect\n");
  EXPECT_EQ(run.status, 0) << run.errors;
}

TEST_F(GameRun, PlayDuringAPageTurnIsDecidedForTheNewStage) {
  ScriptHarness harness;
  // SEQUENCE_2 has its guide flag cleared and help is off, so play leads to the route picture with
  // no tutorial in the way.
  SeedOpened({Stage::SEQUENCE_1, Stage::SEQUENCE_2, Stage::SEQUENCE_3}, [](PersistentData& data) {
    data.guideStageMap.Set(Stage::SEQUENCE_2, false);
    data.HelpOn = false;
  });
  // Play is pressed 0.1 seconds after the swipe, while the page may still be moving. A decision
  // made for SEQUENCE_3 would show no route, and the event would name the wrong stage.
  const ScriptOutcome run = harness.Play(
      Open("MarboIconContainer/StageIcon (3)") +
      "# a practice stage without a route; the swipe pages back to a guided one\n"
      "swipe 600 700 2000 700 0.2\n"
      "wait 0.1\n" + kPlay +
      "wait-until-active Routes/SEQ_2\n"
      "expect-events 1 Stage Play SEQUENCE_2\n");
  EXPECT_EQ(run.status, 0) << run.errors;
}

TEST_F(GameRun, LeaveEarly) {
  ScriptHarness harness;
  SeedOpened({Stage::SEQUENCE_1});
  // The map is left for twice. After the first exit the two seconds of waiting give leftover start
  // steps time to show themselves as a play event or an overlay. On the second visit the help
  // toggle is not clicked, as that would turn help back on. The second exit comes before the end
  // window, yet the clear must already be saved.
  const ScriptOutcome run = harness.Play(
      Open("MarboIconContainer/StageIcon (1)") + kHelpOff + kPlay +
      "# the menu's map answer during the start orbit\n"
      "wait 1\n" + kMenuToMap +
      "wait-until-screen StageSelect\n"
      "wait 2\n"
      "expect-events 0 Stage Play\n"
      "expect-inactive MenuOverlay/HintButton\n"
      "expect-inactive Effect/TransparentOverlay\n"
      "click MarboIconContainer/StageIcon (1)/IconBg\n"
      "wait-until-screen Game\n"
      "wait 1\n" + kPlay + Route("SEQ_1") + Shoot("R") + Run() +
      "# the goal is reached 5.3 s after play; the map is taken a second later, during the goal sequence\n"
      "wait 6.3\n"
      "expect-log-count 1 成功\n" + kMenuToMap +
      "wait-until-screen StageSelect\n"
      "expect-save _keyList [0]\n");
  EXPECT_EQ(run.status, 0) << run.errors;
}

TEST_F(GameRun, ButtonsAAndB) {
  ScriptHarness harness;
  SeedOpened({Stage::SEQUENCE_1, Stage::IF_1});
  // Both programs are shot in one visit to shot mode: the loop goes into the main column, then the
  // table is laid anew with U for the A column. The wait of 10 seconds is tied to the walking
  // speed, so a change of speed moves the moment at which A must be pressed.
  const ScriptOutcome run = harness.Play(
      Open("TrindleIconContainer/StageIcon (1)") + kHelpOff + kPlay + Route("IF_1") + Shoot("[ R ]") +
      "click AColumn/DeactiveTab/Tab\n"
      "table U\n"
      "wait 2\n"
      "click ShutterButtons/ShutterButtonA\n" +
      Run() +
      "# the loop walks right; A, pressed while it runs, steps up towards the goal\n"
      "wait 10\n"
      "click ABButtons/AButton\n"
      "wait-until-active " + kCatcher + " 30\n"
      "expect-log-count 1 成功\n"
      "expect-save _keyList [16]\n");
  EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace
