// The guided tutorials and the practices played end to end from scripts, as a child follows them: balloons read
// and tapped, the lifted controls pressed where the tutorial puts them, wrong shots retried, and the ending's
// balloons before the window's buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameRun.h"
#include "core/channels/GameViewUtil.h"
#include "platform/sim/Picture.h"
#include "support/ScriptHarness.h"

namespace {

using Stage = GameViewUtil::Stage;

// These helpers only build script text; nothing happens until the joined string reaches Play. The
// tests leave out kHelpOff, because switching help off would keep the balloons away.
class TutorialRun : public GameRun {
 protected:
  // Arrows and tap balloons count only half a second after they appear.
  static std::string NextOf(const std::string& balloon) {
    // The pause of 0.6 seconds clears the half second in which a press is ignored; the 30 is the
    // longest wait for the balloon.
    return "wait-until-active " + balloon + " 30\nwait 0.6\nclick " + balloon + "/next\n";
  }
  static std::string PrevOf(const std::string& balloon) {
    return "wait-until-active " + balloon + " 30\nwait 0.6\nclick " + balloon + "/prev\n";
  }
  // Here the balloon itself is the target, for those that are closed by a tap rather than an
  // arrow.
  static std::string TapOn(const std::string& balloon) {
    return "wait-until-active " + balloon + " 30\nwait 0.6\nclick " + balloon + "\n";
  }
  // A shot of the layout with the shutter at the given path.
  static std::string ShootWith(const std::string& layout, const std::string& shutter) {
    // Unlike Shoot, this does not press the camera button, so the script must already be in shot
    // mode. The path differs by case: a shutter lifted by the tutorial sits under Container, while
    // in a practice it stays under ShutterButtons.
    return "table " + layout + "\nwait 2\nclick " + shutter + "\n";
  }
  // Back to the stage with the back control lifted by the tutorial, then play lifted too.
  static constexpr const char* kLiftedBack =
      "wait 1.5\n"
      "click Container/ThumbnailBg\n"
      "wait 1.2\n";
  // Valid only while the tutorial has the play button lifted, so it follows kLiftedBack. An
  // ordinary play press goes through CommandPanelTab instead.
  static constexpr const char* kLiftedPlay = "click Container/GamePlayButton\n";
  // The camera pressed instead of play, then back and play, all inside the second after the press.
  static constexpr const char* kCameraThenBackAndPlay =
      "click ProgramColumn/GameButtons/ShotButton\n"
      "wait 0.5\n"
      "click ShutterBar/BackButton\n"
      "wait 0.2\n"
      "click CommandPanelTab/GamePlayButton\n"
      "wait 1.5\n"
      "expect-active ShutterBar/ThumbnailBg\n";
  static constexpr const char* kButtons = "wait-until-active GameCompleteWindow/Horizontal/NextButton 30\n";
  // An exact count, so a clear that is reported twice fails as well as one that never comes.
  static constexpr const char* kCleared = "expect-log-count 1 成功\n";
  static constexpr const char* kEnded = "expect-log-count 1 execute end.\n";
};

// The wrong shot U brings balloon 8, which leads back to balloon 5 and a second try with R.
// Finishing the tutorial turns the first entry of the saved guide values to false.
TEST_F(TutorialRun, Sequence1LeadsThroughARetriedShotToTheWindowsButtons) {
  ScriptHarness harness;
  SeedOpened({Stage::SEQUENCE_1});
  // Balloons differ only in their ending, so b + "5" names the fifth one.
  const std::string b = "Sequence/Stage1/Stage_01_shot_comment";
  const ScriptOutcome run = harness.Play(
      Open("MarboIconContainer/StageIcon (1)") + kPlay + NextOf(b + "1") + NextOf(b + "2") +
      "wait 0.5\n"
      "tap 1280 720\n" +
      NextOf(b + "3") +
      "wait-until-active Container/ShotButton\n"
      "click Container/ShotButton\n" +
      NextOf(b + "5") + "# a wrong shot, retried\n" + ShootWith("U", "Container/ShutterButtonProgram") +
      NextOf(b + "8") + NextOf(b + "5") + ShootWith("R", "Container/ShutterButtonProgram") +
      "wait 1.5\n"
      "screenshot " + Shot("lifted.png") + "\n"
      "click Container/ThumbnailBg\n"
      "wait 1.2\n"
      "click Container/GamePlayButton\n"
      "wait-until-active " + b + "10 30\n" + kCleared + TapOn(b + "10") + TapOn(b + "11") + kButtons + kEnded +
      "expect-save _valueListGuide [false,true,true,true,true,true,true,true,true,true,true,true]\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  // On the way back the thumbnail is lifted above the dimming: the left edge of its white frame, at the bottom left,
  // keeps its full red, which the dimming would halve.
  const std::optional<Picture> lifted = LoadShot("lifted.png");
  ASSERT_TRUE(lifted);
  int bright = 0, counted = 0;
  // The bounds are given for a 1280 by 720 picture and scaled to the real size. Multiplying before
  // dividing matters, as 500 / 720 alone is zero in whole numbers. At that size the patch is 8
  // columns by 180 rows, 1440 pixels.
  for (int y = lifted->height * 500 / 720; y < lifted->height * 680 / 720; ++y) {
    for (int x = lifted->width * 21 / 1280; x < lifted->width * 29 / 1280; ++x) {
      // Each pixel takes four bytes, row after row, with red first.
      const uint8_t* px = &lifted->rgba[(static_cast<size_t>(y) * static_cast<size_t>(lifted->width) + x) * 4];
      // Full red of 255 passes, while the same red halved to about 127 does not.
      bright += px[0] > 240 ? 1 : 0;
      ++counted;
    }
  }
  // For 1440 pixels more than 1296 must be bright, which leaves room for a few edge pixels. An
  // empty patch fails too, since 0 is not greater than 0.
  EXPECT_GT(bright, counted * 9 / 10);
}

TEST_F(TutorialRun, Loop1DropsTheLateJumpAndGoesBackThroughItsClosingBalloons) {
  ScriptHarness harness;
  SeedOpened({Stage::SEQUENCE_1, Stage::LOOP_1});
  const std::string b = "Loop/Stage1/Stage_01_shot_comment";
  std::string closing;
  // The run starts at 11 although that balloon has been read once already: the back arrow on
  // balloon 12 returns to it, so the way forward begins there again.
  for (int n = 11; n <= 15; ++n) closing += NextOf(b + std::to_string(n) + "_prevnext");
  // In kCameraThenBackAndPlay the camera, back and play presses fall within 0.7 seconds. The 1.5
  // seconds after them let a step still pending from the camera press come due, and the thumbnail
  // must then still be in its own bar.
  const ScriptOutcome run = harness.Play(
      Open("DravoIconContainer/StageIcon (1)") + kPlay +
      "wait-until-active Loop/Stage1/Route\n"
      "tap 1280 720\n" +
      NextOf(b + "1_next") + "click ProgramColumn/GameButtons/ShotButton\n" + NextOf(b + "3_prevnext") +
      ShootWith("[ R ]", "Container/ShutterButtonProgram") +
      kLiftedBack + kCameraThenBackAndPlay + NextOf(b + "9_next") + NextOf(b + "10_prevnext") + NextOf(b + "11_prevnext") +
      "# the back arrow shows the balloon before it again\n" + PrevOf(b + "12_prevnext") + closing +
      TapOn(b + "16_hit") + kButtons + "expect-save _keyList [8]\n");
  ASSERT_EQ(run.status, 0) << run.errors;
}

// A practice guides less than a tutorial: one balloon before the shot and one after the clear,
// with the ordinary controls in between. That is why Run is used here and not the lifted back and
// play buttons.
TEST_F(TutorialRun, APracticeShowsItsClosingBalloonAfterTheClear) {
  ScriptHarness harness;
  SeedOpened({Stage::SEQUENCE_1, Stage::SEQUENCE_2, Stage::SEQUENCE_3});
  const std::string b = "Sequence/Stage3/Stage_03_shot_comment";
  // Twelve stages are in the saved guide list from the start; finishing this practice adds its own
  // number, 2, at the end.
  const ScriptOutcome run = harness.Play(
      Open("MarboIconContainer/StageIcon (3)") + kPlay + NextOf(b + "1") +
      "click ProgramColumn/GameButtons/ShotButton\n"
      "wait 0.5\n"
      "expect-active ShutterBar/RemoveButton/Attention\n" +
      ShootWith("R D R D", "ShutterButtons/ShutterButtonProgram") + Run() + "wait-until-active " + b + "2 30\n" +
      kCleared + TapOn(b + "2") + kButtons + kEnded +
      "expect-save _keyListGuide [0,1,3,5,8,10,12,14,16,19,22,23,2]\n");
  ASSERT_EQ(run.status, 0) << run.errors;
}

TEST_F(TutorialRun, If1TeachesTheAButtonDuringTheRun) {
  ScriptHarness harness;
  SeedOpened({Stage::SEQUENCE_1, Stage::IF_1});
  const std::string b = "If/Stage1/Stage_01_shot_comment";
  // The main program is shot once and the A program twice, as the wrong D leads back to balloon 5.
  // During the run the tutorial lifts the A button itself, so the press waits for the hint and not
  // for a fixed time. The ninth guide value, the one for stage 16, ends as false.
  const ScriptOutcome run = harness.Play(
      Open("TrindleIconContainer/StageIcon (1)") + kPlay +
      "wait-until-active If/Stage1/Route\n"
      "tap 1280 720\n" +
      NextOf(b + "1") + "click ProgramColumn/GameButtons/ShotButton\n" + NextOf(b + "3") +
      ShootWith("[ R ]", "Container/ShutterButtonProgram") +
      "wait-until-active Container/Tab\n"
      "wait 0.6\n"
      "click Container/Tab\n" +
      NextOf(b + "7") + "# a wrong A program, retried\n" + ShootWith("D", "Container/ShutterButtonA") +
      NextOf(b + "5") + ShootWith("U", "Container/ShutterButtonA") + kLiftedBack + kLiftedPlay +
      "wait-until-active Common/TutorialComment_TapA 30\n"
      "wait 0.2\n"
      "click Container/AButton\n"
      "wait-until-active " + b + "9 30\n" + kCleared + TapOn(b + "9") + TapOn(b + "10") + TapOn(b + "11") +
      kButtons + kEnded +
      "expect-save _keyList [16]\n"
      "expect-save _valueListGuide [true,true,true,true,true,true,true,true,false,true,true,true]\n");
  ASSERT_EQ(run.status, 0) << run.errors;
}

TEST_F(TutorialRun, Jump1GoesBackFromItsShotBalloonTwiceAndDropsTheLateJump) {
  ScriptHarness harness;
  SeedOpened({Stage::SEQUENCE_1, Stage::JUMP_1});
  const std::string b = "Jump/Stage1/Stage_01_shot_comment";
  std::string twiceBack;
  // Each round goes back from balloon 3, checks that neither it nor balloon 2 is left showing, and
  // presses the camera to bring balloon 3 up again. Ending on the camera press lets the next
  // round, or the NextOf after the loop, start from the same state. The second round catches
  // anything the first leaves behind.
  for (int i = 0; i < 2; ++i) {
    twiceBack += PrevOf(b + "3") +
                 "wait 1\n"
                 "expect-inactive " + b + "3\n"
                 "expect-inactive " + b + "2\n"
                 "click ProgramColumn/GameButtons/ShotButton\n";
  }
  const ScriptOutcome run = harness.Play(
      Open("JumpIconContainer/StageIcon (1)") + kPlay +
      "wait-until-active Jump/Stage1/Route\n"
      "tap 1280 720\n" +
      NextOf(b + "1") + "click ProgramColumn/GameButtons/ShotButton\n" + twiceBack + NextOf(b + "3") +
      ShootWith("D R D", "Container/ShutterButtonProgram") +
      kLiftedBack + kCameraThenBackAndPlay + "wait-until-active " + b + "8 30\n" + kCleared + TapOn(b + "8") + TapOn(b + "9") +
      kButtons + "expect-save _keyList [22]\n");
  ASSERT_EQ(run.status, 0) << run.errors;
}

TEST_F(TutorialRun, APracticeOfTheButtonsShowsItsClosingBalloonAfterTheClear) {
  ScriptHarness harness;
  SeedOpened({Stage::SEQUENCE_1, Stage::IF_1, Stage::IF_2});
  const std::string b = "If/Stage2/Stage_02_shot_comment";
  // Nothing lifts the A button in a practice, so the press is timed by hand: 10 seconds is the
  // middle of the span from 9 to 11 in which the step down leads to the goal. Stage 17 is then
  // added to both the cleared list and the guide list.
  const ScriptOutcome run = harness.Play(
      Open("TrindleIconContainer/StageIcon (2)") + kPlay + NextOf(b + "1") +
      "click ProgramColumn/GameButtons/ShotButton\n"
      "wait 0.5\n" +
      ShootWith("[ R ]", "ShutterButtons/ShutterButtonProgram") + "click AColumn/DeactiveTab/Tab\n" +
      ShootWith("D", "ShutterButtons/ShutterButtonA") + Run() +
      "# pressed while the loop walks right, A steps down towards the goal (from 9 to 11 s into the run)\n"
      "wait 10\n"
      "click ABButtons/AButton\n"
      "wait-until-active " + b + "2 30\n" +
      kCleared + TapOn(b + "2") + kButtons + kEnded +
      "expect-save _keyList [17]\n"
      "expect-save _keyListGuide [0,1,3,5,8,10,12,14,16,19,22,23,17]\n");
  ASSERT_EQ(run.status, 0) << run.errors;
}

TEST_F(TutorialRun, Mixed1StartsNoScript) {
  ScriptHarness harness;
  SeedOpened({Stage::SEQUENCE_1, Stage::MIXED_1});
  // Help stays on, so a script would have every chance to start. The overlay is checked twice,
  // after play and again after a shot, because a tutorial step could begin at either point. The
  // program is never run.
  const ScriptOutcome run = harness.Play(
      Open("MixIconContainer/StageIcon (1)") + kPlay +
      "wait 4\n"
      "expect-inactive Mixed/Stage1/Stage_01_shot_comment1\n"
      "expect-inactive Effect/TransparentOverlay\n"
      "click ProgramColumn/GameButtons/ShotButton\n"
      "wait 0.5\n" +
      ShootWith("[ U ]", "ShutterButtons/ShutterButtonProgram") +
      "wait 0.5\n"
      "expect-inactive Effect/TransparentOverlay\n");
  ASSERT_EQ(run.status, 0) << run.errors;
}

}  // namespace
