// The stage-complete and retry windows on the real scene: their timelines with and without a star, the button
// layouts, the tutorial hand-over, the certificates offered once per save, the retry spotlight and the star's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowsFixture.h"
#include "core/catalogue/StageInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/windows/CompleteStar.h"

namespace {

// Ends in a slash, so a part's name is appended directly.
constexpr const char* kComplete = "UI/Common/ModalWindow/GameCompleteWindow/";
constexpr const char* kMask = "ModalWindow/FaceFocusMask/Mask";
// Events fall on frames, and a chained step may start one frame after the one before it.
constexpr float kSlack = 0.05f;

// Tests here follow one clock, elapsed, from the opening of the window. The At below takes a
// condition and hides the fixture's At that takes a path, which is why objects are fetched with
// GameObject::Find in this class.
class CompleteWindow : public WindowsFixture {
 protected:
  // With stopBeforeButton the window stops after its text and star and leaves the panel and
  // buttons to its caller, as the tutorial needs.
  static ModalWindowOptions Options(const std::string& opts, bool getStar, bool stopBeforeButton = false) {
    return {{"opts", opts}, {"getStar", getStar}, {"stopBeforeButton", stopBeforeButton}};
  }
  static bool Shown(const char* part) { return Active(std::string(kComplete) + part); }
  static BaseButton* Button(const char* part) {
    // Find also gives inactive objects, so a button can be read while the row that holds it is
    // still hidden.
    return GameObject::Find(std::string(kComplete) + part)->GetComponent<BaseButton>();
  }
  void Open(const ModalWindowOptions& options) {
    // Has to be cleared before Show, so that every later time counts from this opening.
    elapsed = 0;
    Record(Modal()->Show(ModalWindow::GAME_COMPLETE_CONFIRM, options));
  }
  // Runs on until pred holds and gives the seconds since the window opened, or -1.
  float At(const std::function<bool()>& pred, float maxSeconds = 8) {
    // Times add up over successive calls: the text at 0.5 and then the star 0.46 later gives 0.96.
    // A timeout gives -1 and leaves elapsed alone, and -1 is far enough from the expected times to
    // fail the comparison.
    const float took = SecondsUntil(pred, maxSeconds);
    if (took < 0) return -1;
    elapsed += took;
    return elapsed;
  }
  void Wait(float seconds) {
    // Rounds to whole frames, since the cast alone would turn 17.99 into 17. The clock then moves
    // by the frames really run and not by the seconds asked for, so it doesn't drift from the
    // engine.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    Frames(frames);
    elapsed += frames * kFrame;
  }
  void Tap(const std::string& path) {
    // Runs no frames of its own, unlike the Tap of the settings tests. The effect shows up in the
    // wait that follows, which is why the times after a tap allow two frames more.
    ASSERT_TRUE(headless->TapObject(path)) << path;
  }
  // Everything complete, and starred too when starred.
  static void SeedAllComplete(bool starred) {
    for (Stage stage : StageInfo::GetStageList()) {
      UserModel::OpenStage(stage);
      UserModel::CompleteStage(stage);
      if (starred) UserModel::StarStage(stage);
    }
  }

  // Seconds since the window opened. Only At and Wait move it forward, so frames run in another
  // way between timed checks would be missing from it.
  float elapsed = 0;
};

TEST_F(CompleteWindow, TimelinesByOptionAndStar) {
  struct Case {
    const char* opts;
    bool star;
    float replayX, mapX;
    bool next;
  };
  // With a next button, replay and map stand at -720 and 0. Without one, the two keep their gap of
  // 720 and are centred at -360 and 360. The goEnding rows leave the loop before the layout is
  // checked, so their last three values aren't used.
  const Case cases[] = {
      {"", false, -720, 0, true},       {"", true, -720, 0, true},        {"noNext", false, -360, 360, false},
      {"noNext", true, -360, 360, false}, {"goEnding", false, -720, 0, true}, {"goEnding", true, -720, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.opts + "\"" + (c.star ? " with a star" : " without a star"));
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
    results.clear();
    completions = 0;
    LaunchWithSave();
    ApplicationGlobal::tempStage = Stage::LOOP_3;
    // Sounds are counted from here, so the checks don't depend on what was played earlier.
    const int starSounds = Plays("get_star");
    Open(Options(c.opts, c.star));
    EXPECT_FALSE(Shown("Horizontal"));
    EXPECT_FALSE(Shown("CompleteText"));
    EXPECT_TRUE(Active(kMask));

    EXPECT_NEAR(At([] { return Shown("CompleteText"); }), 0.5f, kSlack) << "the text after the mask";
    EXPECT_FLOAT_EQ(RectAt(kMask)->sizeDelta().x, 850);
    EXPECT_EQ(RectAt(kMask)->anchoredPosition(), Vector2(-20, 122));

    const bool ending = std::string(c.opts) == "goEnding";
    if (c.star) {
      EXPECT_NEAR(At([] { return Shown("CompleteStar"); }), 0.96f, kSlack);
      EXPECT_EQ(Plays("get_star"), starSounds + 1);
      // The star's parent sits lower while the star plays and is back at -65 by the time the
      // buttons show.
      EXPECT_FLOAT_EQ(RectAt(std::string(kComplete) + "StarConditional")->anchoredPosition().y, -200);
      EXPECT_NEAR(At([] { return Shown("LearningLevelAndStar"); }), 2.86f, kSlack) << "the panel after the star";
      EXPECT_FALSE(Shown("CompleteStar"));
      EXPECT_FALSE(Shown("CompleteText"));
      Wait(2);
      EXPECT_TRUE(Shown("LearningLevelAndStar")) << "the panel waits for a tap";
      // Copied before the call to At, which moves elapsed forward. The difference then gives the
      // time since the tap alone.
      const float tapped = elapsed;
      Tap(std::string(kComplete) + "LearningLevelAndStarHit");
      EXPECT_NEAR(At([] { return Shown("CompleteText"); }) - tapped, 0.1f + 2 * kFrame, kSlack);
      EXPECT_FALSE(Shown("LearningLevelAndStar"));
      EXPECT_FALSE(Shown("LearningLevelAndStarHit"));
    }
    if (ending) {
      // With a star the count starts at the text's return, which has just been seen. Without one
      // it starts at 1.5, when the buttons would otherwise have come, so the answer is due about 5
      // seconds after opening. That starting point is assumed and not measured, hence the doubled
      // slack.
      const float textBack = c.star ? elapsed : 1.5f;
      EXPECT_NEAR(At([this] { return !results.empty(); }) - textBack, 3.5f, kSlack + (c.star ? 0 : kSlack));
      EXPECT_EQ(results, std::vector<Result>{Result::GO_ENDING});
      EXPECT_EQ(completions, 1);
      EXPECT_FALSE(Shown("Horizontal")) << "no buttons on the way to the ending";
      EXPECT_TRUE(Shown("CompleteText"));
      continue;
    }
    const float buttons = At([] { return Shown("Horizontal"); });
    // With a star the time of the buttons depends on when the panel was tapped, so it is compared
    // only without one.
    if (!c.star) {
      EXPECT_NEAR(buttons, 1.5f, kSlack);
    }
    EXPECT_FLOAT_EQ(RectAt(std::string(kComplete) + "Horizontal/ReplayButton")->anchoredPosition().x, c.replayX);
    EXPECT_FLOAT_EQ(RectAt(std::string(kComplete) + "Horizontal/MapButton")->anchoredPosition().x, c.mapX);
    EXPECT_EQ(Shown("Horizontal/NextButton"), c.next);
    EXPECT_FALSE(Shown("Horizontal/NextButton_d"));
    EXPECT_FLOAT_EQ(RectAt(std::string(kComplete) + "CompleteText")->anchoredPosition().y, 240);
    EXPECT_FLOAT_EQ(RectAt(std::string(kComplete) + "StarConditional")->anchoredPosition().y, -65);

    Wait(1);
    Tap(std::string(kComplete) + "Horizontal/MapButton");
    Wait(0.3f);
    // A second tap while the mask is closing. The answer takes about 0.6 seconds from the first
    // tap and only 0.4 have gone by at the next check, so there must be no result yet.
    Tap(std::string(kComplete) + "Horizontal/ReplayButton");
    Wait(0.1f);
    EXPECT_TRUE(results.empty()) << "the answer waits for the mask to close";
    EXPECT_NEAR(At([this] { return !results.empty(); }) - buttons - 1 - 2 * kFrame, 0.6f, 2 * kSlack);
    // Runs on after the first answer, so that a late second one from the replay button would be
    // caught.
    Wait(0.5f);
    EXPECT_EQ(results, std::vector<Result>{Result::HOME}) << "one answer, the first button's";
    EXPECT_FALSE(Active(kMask));
    EXPECT_FLOAT_EQ(RectAt(kMask)->sizeDelta().x, 850) << "the mask keeps its size for the next opening";
    // The row's opacity must be back at 1 as well, or the next opening would show faded buttons.
    EXPECT_FLOAT_EQ(GameObject::Find(std::string(kComplete) + "Horizontal")->GetComponent<CanvasGroup>()->alpha(), 1);
  }
}

TEST_F(CompleteWindow, NoMixGreysTheNextButtonAndKelmoKeepsItUsableBesideTwoButtons) {
  LaunchWithSave();
  Modal()->Show(ModalWindow::GAME_COMPLETE_CONFIRM, Options("noMix", false)).Subscribe([](const Result&) {});
  // No frame has run since Show and the row is still hidden, so Shown would be false for anything
  // in it. The active flags of the buttons themselves carry the test.
  EXPECT_FALSE(Shown("Horizontal/NextButton") || GameObject::Find(std::string(kComplete) + "Horizontal/NextButton")->activeSelf());
  EXPECT_TRUE(GameObject::Find(std::string(kComplete) + "Horizontal/NextButton_d")->activeSelf());
  EXPECT_TRUE(GameObject::Find(std::string(kComplete) + "Horizontal/CannotNextStageBalloon")->activeSelf());
  Modal()->Hide();

  // Disabled by hand first, so that finding it usable below proves that this opening enabled it.
  Button("Horizontal/NextButton")->SetInteractable(false);
  Modal()->Show(ModalWindow::GAME_COMPLETE_CONFIRM, Options("kelmo", false)).Subscribe([](const Result&) {});
  EXPECT_FALSE(GameObject::Find(std::string(kComplete) + "Horizontal/NextButton")->activeSelf());
  EXPECT_FALSE(GameObject::Find(std::string(kComplete) + "Horizontal/NextButton_d")->activeSelf());
  EXPECT_TRUE(Button("Horizontal/NextButton")->IsInteractable());
  EXPECT_FLOAT_EQ(RectAt(std::string(kComplete) + "Horizontal/ReplayButton")->anchoredPosition().x, -360);
}

TEST_F(CompleteWindow, ATutorialGetsReadyButtonAtTheTextAndTheStarGoesLater) {
  LaunchWithSave();
  ApplicationGlobal::tempStage = Stage::SEQUENCE_1;
  std::vector<StateModel::ModalWindowContent> events;
  Modal()->contentEventObserver.Subscribe([&](const StateModel::ModalWindowContent& e) {
    // DEFAULT events are left out, so the counts below cover only the events that carry a signal.
    if (e != StateModel::ModalWindowContent::DEFAULT) events.push_back(e);
  });
  Open(Options("", true, true));
  EXPECT_NEAR(At([&] { return !events.empty(); }), 0.5f, kSlack);
  EXPECT_TRUE(Shown("CompleteText"));
  EXPECT_EQ(events, std::vector<StateModel::ModalWindowContent>{StateModel::ModalWindowContent::READY_BUTTON});
  EXPECT_NEAR(At([] { return Shown("CompleteStar"); }), 0.96f, kSlack);
  EXPECT_NEAR(At([] { return !Shown("CompleteStar"); }), 2.86f, kSlack);
  // Long enough for the panel or the buttons to appear if the window were still driving itself.
  Wait(3);
  EXPECT_FALSE(Shown("Horizontal"));
  EXPECT_FALSE(Shown("LearningLevelAndStar"));
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(events.size(), 1u);

  // The tutorial drives the rest.
  Modal()->ShowLearningLevelAndStar(true, true, std::nullopt, {});
  EXPECT_TRUE(Shown("LearningLevelAndStar"));
  EXPECT_FALSE(Shown("LearningLevelAndStarHit")) << "the tutorial closes the panel itself";
  Modal()->HideLearningLevelAndStar();
  EXPECT_FALSE(Shown("LearningLevelAndStar"));
  // A delay of 0 shows the row within the call, with no frame run in between.
  Modal()->ShowGameCompleteButtons(0);
  EXPECT_TRUE(Shown("Horizontal"));
}

TEST_F(CompleteWindow, CertificatesComeOncePerSaveTheAnnouncementBeforeTheMaster) {
  struct Case {
    const char* name;
    bool allStarred;
    bool star;
    float certificateAt;
  };
  // The -1 is never compared: with a star, the announcement's time depends on the tap that closes
  // the panel.
  const Case cases[] = {{"every stage cleared", false, false, 1.54f},
                        {"every stage cleared and starred", true, false, 1.54f},
                        {"every stage starred, with a star in this run", true, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
    results.clear();
    LaunchWithSave([&] { SeedAllComplete(c.allStarred); });
    ApplicationGlobal::tempStage = Stage::MIXED_15;
    Open(Options("", c.star));
    At([] { return Shown("CompleteText"); });
    // The flag is set while only the text is up, about a second before the announcement at 1.54. A
    // window closed in between would not offer it again.
    EXPECT_TRUE(UserModel::mixCertificateShown()) << "saved the moment it is scheduled";
    EXPECT_FALSE(UserModel::masterCertificateShown()) << "the master waits for the announcement";

    if (c.star) {
      EXPECT_NEAR(At([] { return Shown("LearningLevelAndStar"); }), 2.9f, kSlack);
      Wait(0.6f);
      Tap(std::string(kComplete) + "LearningLevelAndStarHit");
      EXPECT_NE(At([] { return Shown("Announcement"); }, 1), -1) << "the announcement follows the panel";
    } else {
      EXPECT_NEAR(At([] { return Shown("Announcement"); }), c.certificateAt, kSlack);
      EXPECT_FALSE(Shown("CompleteText"));
    }
    EXPECT_TRUE(Shown("SkipButton"));
    EXPECT_FALSE(Shown("Horizontal"));
    Wait(0.6f);
    Tap(std::string(kComplete) + "SkipButton");
    // The second certificate is due only when all stages are starred. Otherwise skipping the
    // announcement leads straight to the buttons.
    if (c.allStarred) {
      EXPECT_NE(At([] { return Shown("Master"); }, 1), -1);
      EXPECT_TRUE(UserModel::masterCertificateShown());
      Wait(0.5f);
      EXPECT_FALSE(Shown("Announcement"));
      EXPECT_FALSE(Shown("Horizontal")) << "the buttons wait for the certificate";
      Tap(std::string(kComplete) + "Master/SkipButton");
    }
    EXPECT_NE(At([] { return Shown("Horizontal"); }, 1), -1);
    EXPECT_TRUE(Shown("CompleteText"));
    EXPECT_FALSE(Shown("Announcement"));
    EXPECT_FALSE(Shown("Master"));
    EXPECT_EQ(UserModel::masterCertificateShown(), c.allStarred);

    // A second clear on the same save goes straight to the buttons.
    Modal()->Hide();
    // Open starts the clock again, so the 1.5 seconds count from this second opening and match a
    // run with no certificate due.
    Open(Options("", false));
    EXPECT_NEAR(At([] { return Shown("Horizontal"); }), 1.5f, kSlack);
    EXPECT_FALSE(Shown("Announcement"));
    EXPECT_FALSE(Shown("Master"));
  }
}

TEST_F(CompleteWindow, ATutorialShowsTheDueCertificatesThenRunsItsAction) {
  LaunchWithSave([] { SeedAllComplete(true); });
  // The tutorial's stage-complete window, stopped after its text.
  Open(Options("", false, true));
  At([] { return Shown("CompleteText"); });
  int ran = 0;
  Modal()->ShowAllClearOrMaster([&] { ++ran; });
  // The lines are copied into a local, so that begin and end belong to the same vector.
  const std::vector<LogLine> lines = LogSink::Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& line) {
    return line.text == ">>>>> ShowAllClearOrMaster:True:False";
  }));
  EXPECT_TRUE(Shown("Announcement"));
  EXPECT_TRUE(UserModel::mixCertificateShown());
  Wait(0.6f);
  Tap(std::string(kComplete) + "SkipButton");
  EXPECT_NE(At([] { return Shown("Master"); }, 1), -1);
  EXPECT_TRUE(UserModel::masterCertificateShown());
  // The papers take turns every second while the certificate is up.
  Wait(0.1f);
  // Which paper comes first isn't fixed here. The test notes it and expects the other one after a
  // second and the same one after two. The 0.1 seconds before keep the readings away from the
  // moment of the swap.
  const bool first = Shown("Master/Paper1");
  EXPECT_NE(first, Shown("Master/Paper2"));
  Wait(1);
  EXPECT_NE(Shown("Master/Paper1"), first);
  Wait(1);
  EXPECT_EQ(Shown("Master/Paper1"), first);
  EXPECT_EQ(ran, 0);
  Tap(std::string(kComplete) + "Master/SkipButton");
  Frames(2);
  EXPECT_FALSE(Shown("Master"));
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(Shown("Horizontal")) << "the tutorial shows the buttons itself";

  Modal()->ShowAllClearOrMaster([&] { ++ran; });
  // No frame has run since the call, so the action was run inside it and not on a later frame.
  EXPECT_EQ(ran, 2) << "nothing due any more: the action runs at once";
  EXPECT_FALSE(Shown("Announcement"));
}

TEST_F(CompleteWindow, TheRetryWindowCentresItsSpotlightOnTheCharacterAndAnswersAfterItCloses) {
  struct Case {
    const char* button;
    Result result;
  };
  // The map button answers MAP here, while the one in the stage-complete window answers HOME.
  const Case cases[] = {{"ReplayButton", Result::CANCEL}, {"MapButton", Result::MAP}};
  LaunchWithSave();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    results.clear();
    completions = 0;
    // Show is called directly here and not through Open, so the clock is cleared by hand.
    elapsed = 0;
    // A 1280 x 720 screen under a 2560 x 1440 canvas: pixel (960, 540) is 640 right and 360 up of the centre.
    Record(Modal()->Show(ModalWindow::RETRY_NOTIFICATION, Vector2(960, 540)));
    EXPECT_FALSE(Active("RetryWindow/FailureText"));
    EXPECT_FALSE(Active("RetryWindow/CanvasGroup/MapButton"));
    EXPECT_EQ(RectAt(kMask)->anchoredPosition(), Vector2(640, 360));
    // The image is a child of the mask and is moved by the opposite amount. The two add up to 0,
    // so the picture stays still while the hole in it moves to the character.
    EXPECT_EQ(RectAt("FaceFocusMask/Mask/Image")->anchoredPosition(), Vector2(-640, -360));
    EXPECT_NEAR(At([] { return Active("RetryWindow/FailureText"); }), 0.45f, kSlack);
    EXPECT_TRUE(Active("RetryWindow/CanvasGroup/ReplayButton"));
    EXPECT_TRUE(Active("RetryWindow/CanvasGroup/MapButton"));
    EXPECT_FLOAT_EQ(RectAt(kMask)->sizeDelta().x, 370);
    Wait(0.5f);
    Tap(std::string("RetryWindow/CanvasGroup/") + c.button);
    const float tapped = elapsed;
    EXPECT_NEAR(At([this] { return !results.empty(); }) - tapped, 0.4f + 2 * kFrame, kSlack);
    EXPECT_EQ(results, std::vector<Result>{c.result});
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Active(kMask));
    // Closes the window for the next case, whose first checks expect the text and the map button
    // to be hidden again.
    Modal()->Hide();
  }
}

TEST_F(CompleteWindow, TheStarStandsFurtherLeftOnTheStagesWhoseCaptionIsLonger) {
  struct Case {
    Stage stage;
    float x;
  };
  // The two places are 276 apart. The list takes stages from both groups, with MIXED_3 and MIXED_8
  // between stages of the other, so a rule based on a simple range of stages would fail.
  const Case cases[] = {{Stage::SEQUENCE_1, -431}, {Stage::IF_6, -431},    {Stage::MIXED_1, -707},
                        {Stage::MIXED_2, -707},    {Stage::MIXED_3, -431}, {Stage::MIXED_6, -707},
                        {Stage::MIXED_7, -707},    {Stage::MIXED_8, -431}, {Stage::MIXED_9, -707},
                        {Stage::MIXED_12, -707},   {Stage::MIXED_14, -707}, {Stage::MIXED_15, -431}};
  LaunchWithSave();
  auto* star = GameObject::Find(std::string(kComplete) + "CompleteStar")->GetComponent<CompleteStar>();
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumCommon::Name(c.stage));
    ApplicationGlobal::tempStage = c.stage;
    // The position is read with no frame run, so Show must place the star at once from the current
    // tempStage. That is also why one launch serves all the cases.
    star->Show(true, 0.1f);
    EXPECT_FLOAT_EQ(RectAt(std::string(kComplete) + "CompleteStar")->anchoredPosition().x, c.x);
  }
}

}  // namespace
