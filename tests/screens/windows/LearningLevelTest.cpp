// The learning level on the real scene: points clamped at 100, bars from 0 on the map and from the points last
// shown on the stage-complete panel, and a newly earned medal saved and celebrated once.
#include <gtest/gtest.h>

#include <string>

#include "WindowsFixture.h"
#include "core/catalogue/StageInfo.h"
#include "core/flow/StateManager.h"
#include "engine/ui/Image.h"
#include "screens/windows/LearningLevelGraphContent.h"

namespace {

using Content = LearningLevelGraphContent;

class LearningLevelWindow : public WindowsFixture {
 protected:
  // The map window and the stage-complete panel hold the same graph layout under Content, so one
  // helper reads both from a different starting path.
  static float Fill(const std::string& variant, const char* graph) {
    return GameObject::Find(variant + "/Content/" + graph + "/Bar")->GetComponent<Image>()->fillAmount();
  }
  static void StarCourse(GameViewUtil::SnackType course) {
    // Run while the save is being prepared, so the points are already there at launch.
    for (Stage stage : StageInfo::GetStageList(course)) {
      UserModel::OpenStage(stage);
      UserModel::CompleteStage(stage);
      UserModel::StarStage(stage);
    }
  }
};

constexpr const char* kMapWindow = "ModalWindow/LearningLevelWindow";
constexpr const char* kPanel = "GameCompleteWindow/LearningLevelAndStar";

TEST_F(LearningLevelWindow, PointsAreClampedAt100) {
  LaunchWithSave([] {
    for (Stage stage : StageInfo::GetStageList()) UserModel::StarStage(stage);
  });
  // Without a total above 100 the clamp would have nothing to do and the test would pass for the
  // wrong reason.
  ASSERT_GT(UserModel::GetLoopPoint(), 100) << "every loop star adds up to a little over 100";
  Modal()->Show(ModalWindow::LEARNINGLEVEL_WINDOW).Subscribe([](const Result&) {});
  EXPECT_FLOAT_EQ(Content::currentLoopPoint, 100);
  EXPECT_LE(Content::currentSequencePoint, 100);
  EXPECT_LE(Content::currentIfPoint, 100);
  // The last bar starts at 0.9 and grows for 0.6, so all of them have stopped by 1.5 seconds.
  headless->RunFor(2);
  EXPECT_FLOAT_EQ(Fill(kMapWindow, "LoopGraph"), 1) << "the bar ends exactly full";
  EXPECT_FLOAT_EQ(Fill(kMapWindow, "SequenceGraph"), Content::currentSequencePoint / 100);
}

TEST_F(LearningLevelWindow, BarsGrowFromZeroOnTheMapAndFromTheLastShownPointsOnThePanel) {
  struct Case {
    const char* variant;
    bool isMap;
    float start[3];
  };
  // Sequence points from the first course's stars (8 x 4.35 = 34.8), loop and conditional none.
  const Case cases[] = {{kMapWindow, true, {0, 0, 0}}, {kPanel, false, {0.2f, 0.1f, 0}}};
  const char* graphs[] = {"SequenceGraph", "LoopGraph", "IfGraph"};
  const float delays[] = {0.3f, 0.6f, 0.9f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
    LaunchWithSave([] { StarCourse(GameViewUtil::SnackType::SEQUENCE); });
    // The sequence bar ends at 34.8 / 100 = 0.348.
    const float end[3] = {UserModel::GetSequencePoint() / 100, 0, 0};
    Content::currentSequencePoint = 20;
    Content::currentLoopPoint = 10;
    if (c.isMap) {
      Modal()->Show(ModalWindow::LEARNINGLEVEL_WINDOW).Subscribe([](const Result&) {});
    } else {
      // The star and the stop before the buttons make the window leave the panel to its caller, so
      // the line below can open it at a known moment.
      Modal()->Show(ModalWindow::GAME_COMPLETE_CONFIRM,
                    ModalWindowOptions{{"opts", std::string()}, {"getStar", true}, {"stopBeforeButton", true}});
      Modal()->ShowLearningLevelAndStar(true, true, std::nullopt, {});
    }
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Fill(c.variant, graphs[i]), c.start[i]) << graphs[i];
    // Each bar holds its start until its own delay, then grows for 0.6 s.
    float seen = 0;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(graphs[i]);
      // The cast rounds down, so the reading falls on the last whole frame before the bar's delay
      // and never after it. Each round runs only the frames still needed, since seen carries the
      // time already spent.
      const int holdFrames = static_cast<int>((delays[i] - seen) / kFrame);
      Frames(holdFrames);
      seen += holdFrames * kFrame;
      EXPECT_FLOAT_EQ(Fill(c.variant, graphs[i]), c.start[i]) << "still at its start at " << seen << " s";
    }
    // About 0.9 seconds have gone by, so one more passes the end of the last bar at 1.5.
    headless->RunFor(1);
    // On the panel the loop bar shrinks from 0.1 to 0, so bars must be able to move down as well
    // as up.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Fill(c.variant, graphs[i]), end[i]) << graphs[i];
    EXPECT_FLOAT_EQ(Content::currentSequencePoint, end[0] * 100) << "the panel grows from here next time";
    EXPECT_FLOAT_EQ(Content::currentLoopPoint, 0);
  }
}

TEST_F(LearningLevelWindow, AFirstEarnedMedalIsSavedAtOnceAndCelebratedOnlyOnce) {
  LaunchWithSave([] { StarCourse(GameViewUtil::SnackType::SEQUENCE); });
  // The points must lie between bronze and silver, so that exactly one medal is due.
  ASSERT_TRUE(UserModel::HasBronzeSequence());
  ASSERT_FALSE(UserModel::HasSilverSequence());
  const std::string graph = std::string(kMapWindow) + "/Content/SequenceGraph/";
  const std::string loop = std::string(kMapWindow) + "/Content/LoopGraph/";
  const int sounds = Plays("get_star");

  StateManager::Instance().Goto(StateModel::State::StageSelect);
  ASSERT_TRUE(headless->RunUntil([] { return !StateManager::Instance().isProcessing; }, 3));
  headless->RunFor(0.5f);
  ASSERT_TRUE(headless->TapObject("StageSelect/LearningLevelButton"));
  // Only two frames after the tap, so the saved flag can't have come from the end of the
  // celebration.
  Frames(2);
  ASSERT_TRUE(Active(kMapWindow));
  EXPECT_TRUE(UserModel::sequenceBronzeMedal()) << "saved before the celebration";
  EXPECT_FALSE(UserModel::sequenceSilverMedal());
  EXPECT_FALSE(UserModel::loopBronzeMedal());
  for (const char* empty : {"SilverOff", "GoldOff"}) EXPECT_TRUE(Active(graph + empty)) << empty;
  for (const char* earned : {"Silver", "Gold"}) EXPECT_FALSE(Active(graph + earned)) << earned;
  // The loop course has no stars and serves as the contrast: all its slots stay empty.
  for (const char* empty : {"BronzOff", "SilverOff", "GoldOff"}) EXPECT_TRUE(Active(loop + empty)) << empty;
  for (const char* earned : {"Bronz", "Silver", "Gold"}) EXPECT_FALSE(Active(loop + earned)) << earned;

  headless->RunFor(1.2f);
  EXPECT_FALSE(Active(graph + "Bronz")) << "the celebration comes at 1.3 s";
  EXPECT_EQ(Plays("get_star"), sounds);
  // Brings the time since the tap to just over 1.35 seconds, shortly after the medal appears and
  // while it is still large.
  headless->RunFor(0.15f);
  EXPECT_TRUE(Active(graph + "Bronz"));
  // The empty slot stays under the medal while it lands. At the next opening, where nothing is
  // celebrated, it is hidden.
  EXPECT_TRUE(Active(graph + "BronzOff"));
  EXPECT_GT(RectAt(graph + "Bronz")->localScale().x, 2) << "the medal lands from 2.5 times its size";
  EXPECT_EQ(Plays("get_star"), sounds + 1);
  headless->RunFor(0.7f);
  EXPECT_TRUE(Active(graph + "MedalGet")) << "the sparkle follows";
  EXPECT_EQ(RectAt(graph + "MedalGet")->anchoredPosition(), RectAt(graph + "Bronz")->anchoredPosition());
  headless->RunFor(1.5f);
  EXPECT_FLOAT_EQ(RectAt(graph + "Bronz")->localScale().x, 1);
  EXPECT_EQ(Plays("get_star"), sounds + 1) << "one sound for the one medal";

  ASSERT_TRUE(headless->TapObject("LearningLevelWindow/CloseButton"));
  Frames(2);
  ASSERT_FALSE(Active(kMapWindow));
  ASSERT_TRUE(headless->TapObject("StageSelect/LearningLevelButton"));
  // Runs well past 1.3 seconds, so a second celebration would have had time to play its sound.
  headless->RunFor(3);
  EXPECT_TRUE(Active(graph + "Bronz")) << "shown as earned";
  EXPECT_FALSE(Active(graph + "BronzOff"));
  EXPECT_FALSE(Active(graph + "MedalGet"));
  EXPECT_EQ(Plays("get_star"), sounds + 1) << "never celebrated again";
}

}  // namespace
