// The notice and the title screens on the real scene: how the notice leaves, where the start button leads and
// the logo's hidden unlock confirm.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FrontScreens.h"
#include "screens/TitleState.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/userdata/UserModel.h"
#include "engine/log/Log.h"

namespace {

// Plays the notice and the title through taps on scene paths, then checks the result by the clock,
// the log and the saved progress. Each case relaunches on a new save folder, so a save has to be
// seeded after the relaunch and before the game is launched. Taps are queued and need frames to
// take effect, so the tests run frames between a tap and the check that depends on it.
constexpr const char* kNotice = "Views/2D/UI/Notice/NoticeContainer";
constexpr const char* kStart = "Views/2D/UI/Title/GameStartButton";
constexpr const char* kLogo = "Views/2D/UI/Title/Logo";
constexpr const char* kConfirm = "UI/Common/ModalWindow/ConfirmWindow";
// A child of the confirm window: when it is active the window is too, so opening is checked here
// and closing on the parent.
constexpr const char* kUnlock = "UI/Common/ModalWindow/ConfirmWindow/confirmUnlock";

TEST_F(FrontScreens, TheNoticeLeavesForTheTitleAfterTwoSecondsOrAtATap) {
  struct Case {
    const char* name;
    std::optional<float> tapAt;
    // Bounds on the clock when the title is settled: the 2 s timer or the tap time plus the 0.14 s
    // fade, so 0.5 + 0.14 = 0.64. The latest time adds 0.16 s for the tap's frames and the switch
    // itself.
    float earliest;
    float latest;
  };
  // The tap's click lands two frames after it is queued, and the notice fades for 0.14 s before the switch.
  const Case cases[] = {
      {"no tap", std::nullopt, 2.14f, 2.3f},
      {"a tap at 0.5 s", 0.5f, 0.64f, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    Launch();
    StartClock();
    ASSERT_TRUE(In(State::Notice));
    if (c.tapAt) {
      RunTo(*c.tapAt);
      Tap(kNotice);
    }
    ASSERT_TRUE(RunUntilIn(State::Title, 5));
    EXPECT_GE(Now(), c.earliest);
    EXPECT_LE(Now(), c.latest);
    EXPECT_FALSE(Active("Views/2D/UI/Notice"));
    EXPECT_TRUE(Active("Views/2D/UI/Title"));

    // The 2 s timer was cancelled by the tap: nothing asks for the title a second time.
    RunTo(4);
    // A count of 1 in each case relies on the log starting empty after a relaunch.
    EXPECT_EQ(LogSink::Count("[Title] EnterComplete"), 1);
    EXPECT_FALSE(LogSink::Contains("you are already in Title."));
    EXPECT_FALSE(LogSink::Contains("now processing."));
  }
}

TEST_F(FrontScreens, TheStartButtonLeadsToTheIntroUntilItHasBeenWatched) {
  struct Case {
    bool watched;
    State target;
  };
  for (const Case c : {Case{false, State::Intro}, Case{true, State::StageSelect}}) {
    SCOPED_TRACE(c.watched ? "watched save" : "fresh save");
    Relaunch();
    // Has to come before ToTitle, which launches the game.
    if (c.watched) SeedSave([] { UserModel::SetIntroWatched(true); });
    ToTitle();
    EXPECT_EQ(ApplicationGlobal::tempStage, GameViewUtil::Stage::NONE) << "the title forgets the stage handed over";
    EXPECT_TRUE(Active(BaseState::kSettingButtonPath)) << "the title shows the settings button";

    Tap(kStart);
    ASSERT_TRUE(RunUntilIn(c.target));
    EXPECT_FALSE(Active("Views/2D/UI/Title"));
    EXPECT_EQ(LogSink::Count("[Intro] EnterComplete"), c.target == State::Intro ? 1 : 0);
  }
}

TEST_F(FrontScreens, ThreeQuickLogoTapsOfferToOpenEveryStage) {
  struct Case {
    const char* name;
    std::vector<float> taps;
    bool opens;
  };
  // The 0.5 s limit runs from the last tap, not the first: 0, 0.3, 0.6 spans 0.6 s but has gaps of
  // 0.3 and still opens. In 0, 0.3, 1.0 the 0.7 s gap clears the count, so the last tap counts as
  // a first one.
  const Case cases[] = {
      {"0, 0.3, 0.6 s", {0, 0.3f, 0.6f}, true},
      {"0, 0.3, 1.0 s", {0, 0.3f, 1.0f}, false},
      // The confirm opens on the third tap and covers the logo, so the fourth opens nothing more.
      {"four quick taps", {0, 0.2f, 0.4f, 0.6f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    ToTitle();
    // Looked up again in each case, since the relaunch destroys the previous scene with its
    // components.
    auto* title = Object("TitleState")->GetComponent<TitleState>();
    StartClock();
    for (float at : c.taps) {
      RunTo(at);
      Tap(kLogo);
    }
    RunTo(c.taps.back() + 0.3f);
    EXPECT_EQ(Active(kUnlock), c.opens);
    if (c.opens) {
      Tap(std::string(kUnlock) + "/NoButton");
      RunTo(c.taps.back() + 1.5f);
      EXPECT_FALSE(Active(kConfirm)) << "the answer closes the confirm and nothing opens it again";
    }
    RunTo(c.taps.back() + 2);
    EXPECT_EQ(title->clickCount, 0) << "the count starts again 0.5 s after the last tap";
    EXPECT_EQ(UserModel::GetOpenedStageList().size(), 1u) << "nothing is opened without a yes";
  }
}

TEST_F(FrontScreens, AYesToTheUnlockConfirmOpensEveryStageAndANoNothing) {
  for (const char* answer : {"YesButton", "NoButton"}) {
    SCOPED_TRACE(answer);
    Relaunch();
    ToTitle();
    for (int i = 0; i < 3; ++i) {
      Tap(kLogo);
      // Lets the click land before the next tap is queued; the wait must stay under the 0.5 s
      // after which the count restarts.
      Frames(6);
    }
    Frames(10);
    ASSERT_TRUE(Active(kUnlock));
    Tap(std::string(kUnlock) + "/" + answer);
    Frames(10);
    EXPECT_FALSE(Active(kConfirm)) << "any answer closes the confirm";
    // A fresh save has one stage open, so a no leaves 1.
    const size_t opened = std::string(answer) == "YesButton" ? static_cast<size_t>(GameViewUtil::kStageCount) : 1u;
    EXPECT_EQ(UserModel::GetOpenedStageList().size(), opened);
    Reload();
    EXPECT_EQ(UserModel::GetOpenedStageList().size(), opened) << "the answer is saved";
  }
}

}  // namespace
