// The intro and the ending on the real scene: their slide timelines, the intro's next swipe and the ending's three
// ends.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "FrontScreens.h"
#include "core/catalogue/StageInfo.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/userdata/UserModel.h"
#include "engine/input/InputInjector.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"

namespace {

constexpr float kParked = 2700;
constexpr float kIn = 0;
constexpr float kOut = -2700;

// Where the three slides should be at a moment of the timeline.
struct Sample {
  float at;
  std::array<float, 3> x;
};

class SlideScreens : public FrontScreens {
 protected:
  static std::array<float, 3> SlideX(const std::string& screen) {
    std::array<float, 3> x{};
    for (int i = 0; i < 3; ++i) x[i] = AnchorX("Views/2D/UI/" + screen + "/Slide" + std::to_string(i + 1));
    return x;
  }
  void ExpectTimeline(const std::string& screen, const std::vector<Sample>& samples) {
    for (const Sample& s : samples) {
      RunTo(s.at);
      SCOPED_TRACE(screen + " at " + std::to_string(s.at) + " s");
      const std::array<float, 3> x = SlideX(screen);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], s.x[i], 1) << "Slide" << i + 1;
    }
  }
  static float Alpha(const std::string& path) {
    GameObject* object = Object(path);
    Image* image = object ? object->GetComponent<Image>() : nullptr;
    return image ? image->color().a : -1;
  }
  // From the title on a fresh save into the intro; the clock starts at the intro's entry.
  void ToIntro() {
    ToTitle();
    Tap("Views/2D/UI/Title/GameStartButton");
    ASSERT_TRUE(RunUntilIn(State::Intro));
    StartClock();
  }
  // From the title straight into the ending; the clock starts at the ending's entry.
  void ToEnding() {
    ToTitle();
    Machine().Goto(State::Ending);
    ASSERT_TRUE(RunUntilIn(State::Ending));
    StartClock();
  }
  // A quick horizontal swipe across the middle of the screen.
  static void SwipeAcross(bool leftward) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vector2 right(w * 0.8f, h * 0.5f), left(w * 0.2f, h * 0.5f);
    InputInjector::Swipe(leftward ? right : left, leftward ? left : right);
  }
};

TEST_F(SlideScreens, TheIntroShowsItsSlidesEveryTwoAndAHalfSecondsThenTheMap) {
  ToIntro();
  EXPECT_EQ(ApplicationGlobal::tempStage, GameViewUtil::Stage::NONE);
  // The backdrop dims for 0.2 s first; each slide then takes 0.6 s to come in, 2.5 s after the one before.
  ExpectTimeline("Intro", {
                              {0.1f, {kParked, kParked, kParked}},
                              {0.9f, {kIn, kParked, kParked}},
                              {2.6f, {kIn, kParked, kParked}},
                              {3.4f, {kIn, kIn, kParked}},
                              {5.1f, {kIn, kIn, kParked}},
                              {5.9f, {kIn, kIn, kIn}},
                              {7.6f, {kIn, kIn, kIn}},
                          });
  EXPECT_NEAR(Alpha("Views/2D/UI/Intro/SlideBackdrop"), 0.5f, 0.01f);
  EXPECT_FALSE(UserModel::introWatched());
  // At 7.7 s the third slide's turn is over: they leave, the last first, each 0.1 s after the one before, in 0.7 s.
  RunTo(7.85f);
  const std::array<float, 3> leaving = SlideX("Intro");
  EXPECT_NEAR(leaving[0], kIn, 1) << "the first slide leaves last";
  EXPECT_LT(leaving[2], leaving[1]);
  EXPECT_LT(leaving[1], kIn);
  ExpectTimeline("Intro", {{8.65f, {kOut, kOut, kOut}}});
  // The backdrop then fades for 0.14 s and the switch to the map begins.
  ASSERT_TRUE(RunUntilSwitchTo(State::StageSelect, 1));
  EXPECT_NEAR(Now(), 8.74f, 0.05f);
  ASSERT_TRUE(RunUntilIn(State::StageSelect, 2));
  EXPECT_TRUE(UserModel::introWatched());
  Reload();
  EXPECT_TRUE(UserModel::introWatched()) << "saved when the intro is left";
}

TEST_F(SlideScreens, ALeftwardSwipeBringsTheNextSlideAtOnceAndARightwardOneNothing) {
  struct Case {
    bool leftward;
    std::vector<Sample> samples;
  };
  const Case cases[] = {
      // The second slide comes at the swipe, and the third a full 2.5 s after it instead of at 5.2 s.
      {true, {{1.9f, {kIn, kIn, kParked}}, {3.4f, {kIn, kIn, kParked}}, {4.4f, {kIn, kIn, kIn}}}},
      {false, {{1.9f, {kIn, kParked, kParked}}, {3.4f, {kIn, kIn, kParked}}, {4.4f, {kIn, kIn, kParked}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftward ? "leftward" : "rightward");
    Relaunch();
    ToIntro();
    RunTo(1.0f);
    SwipeAcross(c.leftward);
    ExpectTimeline("Intro", c.samples);
  }
}

TEST_F(SlideScreens, SkippingDuringTheFirstSlideMovesTheParkedThirdOutFirst) {
  ToIntro();
  RunTo(1.0f);
  Tap("Views/2D/UI/Intro/SkipButton");
  // The third slide, still parked, leaves first; the second 0.1 s and the first 0.2 s after it.
  ASSERT_TRUE(RunWhile([] { return SlideX("Intro")[2] == kParked; }, 1));
  const float start = Now();
  EXPECT_EQ(SlideX("Intro")[1], kParked);
  EXPECT_EQ(SlideX("Intro")[0], kIn);
  RunTo(start + 0.15f);
  EXPECT_LT(SlideX("Intro")[1], kParked);
  EXPECT_EQ(SlideX("Intro")[0], kIn);
  ExpectTimeline("Intro", {{start + 0.95f, {kOut, kOut, kOut}}});
  EXPECT_TRUE(RunUntilIn(State::StageSelect, 2));
  EXPECT_TRUE(UserModel::introWatched());
}

// The whole game's progress: every stage opened and cleared, and starred when asked.
void Progress(bool cleared, bool starred) {
  if (!cleared && !starred) return;
  UserModel::OpenAllStage();
  for (GameViewUtil::Stage stage : StageInfo::GetStageList()) {
    if (stage == GameViewUtil::Stage::NONE) continue;
    if (cleared) UserModel::CompleteStage(stage);
    if (starred) UserModel::StarStage(stage);
  }
}

TEST_F(SlideScreens, TheEndingEndsWithTheCertificatesThatAreDueOrWithTheMap) {
  struct Case {
    const char* name;
    bool cleared;
    bool starred;
    bool announcement;
    bool master;
  };
  const Case cases[] = {
      {"every stage cleared and starred", true, true, true, true},
      {"every stage cleared", true, false, true, false},
      {"neither", false, false, false, false},
  };
  constexpr const char* kAnnouncement = "Views/2D/UI/Ending/Announcement";
  constexpr const char* kMaster = "Views/2D/UI/Ending/Master";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    SeedSave([&c] { Progress(c.cleared, c.starred); });
    ToEnding();
    ApplicationGlobal::tempStage = GameViewUtil::Stage::MIXED_10;
    // The slides come in at 0.2, 3.2 and 6.2 s and leave from 9.2 s, all gone at 10.1 s.
    ExpectTimeline("Ending", {{1.0f, {kIn, kParked, kParked}}, {7.0f, {kIn, kIn, kIn}}, {10.15f, {kOut, kOut, kOut}}});
    EXPECT_FALSE(Active(kAnnouncement));
    EXPECT_FALSE(Active("Views/2D/UI/Ending/SkipButton")) << "the skip button waits for the announcement";
    if (!c.announcement) {
      // 0.4 s later the backdrop fades out for 0.3 s, then the map; the stage handed over stays.
      RunTo(10.75f);
      EXPECT_EQ(Machine().currentStateKey, State::Ending);
      ASSERT_TRUE(RunUntilSwitchTo(State::StageSelect, 0.1f));
      ASSERT_TRUE(RunUntilIn(State::StageSelect, 2));
      EXPECT_EQ(ApplicationGlobal::tempStage, GameViewUtil::Stage::MIXED_10);
      EXPECT_FALSE(UserModel::mixCertificateShown());
      EXPECT_FALSE(UserModel::masterCertificateShown());
      continue;
    }
    EXPECT_TRUE(UserModel::mixCertificateShown()) << "set when the announcement is scheduled";
    // The backdrop covers the screen from 10.8 s to 11.8 s, then the announcement pops in.
    RunTo(11.7f);
    EXPECT_FALSE(Active(kAnnouncement));
    RunTo(12.2f);
    EXPECT_TRUE(Active(kAnnouncement));
    EXPECT_NEAR(Alpha("Views/2D/UI/Ending/SlideBackdrop"), 1, 0.01f);
    EXPECT_TRUE(Active("Views/2D/UI/Ending/SkipButton"));
    Tap("Views/2D/UI/Ending/SkipButton");
    RunTo(12.8f);
    EXPECT_EQ(Active(kMaster), c.master);
    EXPECT_EQ(UserModel::masterCertificateShown(), c.master);
    if (c.master) {
      RunTo(14);
      EXPECT_TRUE(In(State::Ending)) << "the certificate stays until its skip button";
      Tap("Views/2D/UI/Ending/Master/SkipButton");
    }
    ASSERT_TRUE(RunUntilIn(State::StageSelect, 3));
    EXPECT_FALSE(Active(kMaster));
    EXPECT_EQ(ApplicationGlobal::tempStage, GameViewUtil::Stage::NONE) << "the ending's own return forgets it";
    Reload();
    EXPECT_TRUE(UserModel::mixCertificateShown());
    EXPECT_EQ(UserModel::masterCertificateShown(), c.master);
  }
}

}  // namespace
