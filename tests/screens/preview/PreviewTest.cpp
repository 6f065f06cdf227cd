// The stage preview on the real scene: paging by drag and swipe, the help toggle's writes, and back and play
// taken during a page turn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/LaunchTest.h"
#include "core/channels/EnumCommon.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/ui/BaseButton.h"
#include "core/ui/ToggleButton.h"
#include "core/userdata/PersistentData.h"
#include "core/userdata/UserModel.h"
#include "engine/input/InputInjector.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "gameplay/GameViewController.h"
#include "gameplay/StageViewCamera.h"
#include "screens/preview/PreviewUI.h"

namespace {

using Stage = GameViewUtil::Stage;

// The preview of a stage on the real scene, with the game screen's part played by the test: it adopts the stage
// of every finished page turn and records the preview's events in order.
class PreviewFixture : public LaunchTest {
 protected:
  // Launches on a save where SEQUENCE_1 to SEQUENCE_3 are open and the help setting is off, then shows the stage.
  void Show(Stage stage, const std::function<void()>& seed = {}) {
    UserModel::ClearStage(Stage::SEQUENCE_1);
    UserModel::ClearStage(Stage::SEQUENCE_2);
    UserModel::SetHelp(false);
    if (seed) seed();
    PersistentData::Reset();
    Launch();
    GameObject::Find("Views/2D/UI/Game")->SetActive(true);
    GameObject* gameView = GameObject::Find("Views/3D/_GameView");
    gameView->SetActive(true);
    view = gameView->GetComponent<GameViewController>();
    view->SetIsCanRotateCam(false);  // as on the game screen's entry, so a drag pages and never turns the stage
    pager = GameObject::Find("UI/Game/PreviewUI")->GetComponent<PreviewUI>();
    pager->Init();
    ASSERT_EQ(PreviewUI::Instance(), pager);

    ApplicationGlobal::tempStage = stage;
    view->SetStage(stage);
    pager->currentStage = stage;
    pager->UpdateUI(stage);
    pager->Hide();
    pager->ShowUI(stage, 0.2f);
    pager->swipeDisabled = false;
    pager->changeObserver.Subscribe([this](StateModel::PreviewUI e) {
      if (e == StateModel::PreviewUI::NONE) return;
      ApplicationGlobal::tempStage = pager->currentStage;
      events.push_back(std::string(EnumCommon::Name(e)));
    }).AddTo(pager->lifetime());
    pager->OnPreviewBackButtonClick.Add([this](PreviewUI*) { events.push_back("back " + Current()); });
    pager->OnPreviewPlayButtonClick.Add([this](PreviewUI*, const PreviewEventArgs& args) {
      events.push_back(std::string("play help ") + (args.useHelp ? "on " : "off ") + Current());
    });
    headless->RunFor(0.5f);
  }

  // A fresh process for the next case of a table.
  void Relaunch() {
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
    events.clear();
  }
  static std::string Current() { return std::string(EnumCommon::Name(ApplicationGlobal::tempStage)); }
  float Panning() const { return view->stageCamera->CameraPanning(); }
  // Runs frames until the injected gestures are over, returning the largest pan seen on the way.
  float PlayGesture() {
    float widest = 0;
    for (int frame = 0; frame < 300 && InputInjector::busy(); ++frame) {
      Frames(1);
      widest = std::max(widest, std::fabs(Panning()));
    }
    return widest;
  }
  static std::string PictureOf(const char* path) {
    Image* image = GameObject::Find(path)->GetComponent<Image>();
    return image && image->sprite() ? image->sprite()->texture()->name() : "";
  }
  static float AlphaOf(const char* path) { return GameObject::Find(path)->GetComponent<Image>()->color().a; }

  GameViewController* view = nullptr;
  PreviewUI* pager = nullptr;
  std::vector<std::string> events;
};

TEST_F(PreviewFixture, ADragPastHalfTheWidthOrASwipePagesToThePlayableNeighbourAndAnythingElseSpringsBack) {
  // The screen is 1280 px wide; drags take 0.5 s, so only the swipes are read as swipes.
  struct Case {
    const char* name;
    Stage from;
    float dx;
    bool swipe;
    std::vector<std::string> events;
    Stage shown;
  };
  const std::vector<Case> cases = {
      {"drag left", Stage::SEQUENCE_2, -700, false, {"NEXT"}, Stage::SEQUENCE_3},
      {"drag right", Stage::SEQUENCE_2, 700, false, {"PREV"}, Stage::SEQUENCE_1},
      {"drag exactly half", Stage::SEQUENCE_2, -640, false, {}, Stage::SEQUENCE_2},
      {"drag right on the first stage", Stage::SEQUENCE_1, 700, false, {}, Stage::SEQUENCE_1},
      {"swipe left", Stage::SEQUENCE_2, -300, true, {"NEXT"}, Stage::SEQUENCE_3},
      {"swipe right", Stage::SEQUENCE_2, 300, true, {"PREV"}, Stage::SEQUENCE_1},
      {"swipe left on the last open stage", Stage::SEQUENCE_3, -300, true, {}, Stage::SEQUENCE_3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    Show(c.from);
    const Vector2 from(c.dx < 0 ? 1000.0f : 280.0f, 400);
    if (c.swipe) {
      InputInjector::Swipe(from, from + Vector2(c.dx, 0));
    } else {
      InputInjector::Drag(from, from + Vector2(c.dx, 0), 0.5f);
    }
    EXPECT_GT(PlayGesture(), 0) << "the stage moved with the finger or the page";
    headless->RunFor(0.6f);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(pager->currentStage, c.shown);
    EXPECT_EQ(view->CurrentStage, c.shown);
    EXPECT_FLOAT_EQ(Panning(), 0) << "the camera is centred again";
    EXPECT_FALSE(pager->_isPlaying);
    EXPECT_EQ(PictureOf("PreviewUI/StageNum"), EnumCommon::Name(c.shown));
    EXPECT_EQ(PictureOf("PreviewUI/Title"), EnumCommon::Name(c.shown));
    EXPECT_EQ(PictureOf("PreviewUI/StarConditional/Txt"), EnumCommon::Name(c.shown));
    EXPECT_FLOAT_EQ(AlphaOf("PreviewUI/Title"), 1) << "the texts are back";
    EXPECT_EQ(pager->previewPrevButton->IsInteractable(), c.shown != Stage::SEQUENCE_1);
    EXPECT_EQ(pager->previewNextButton->IsInteractable(), c.shown != Stage::SEQUENCE_3);
  }
}

TEST_F(PreviewFixture, WithNoNeighbourOnThatSideTheStageFollowsTheFingerAtHalfSpeed) {
  Show(Stage::SEQUENCE_1);
  // Twice the distance towards the missing neighbour pans as far as once the distance towards the open one.
  InputInjector::Drag(Vector2(800, 400), Vector2(400, 400), 0.5f);
  const float towardsNext = PlayGesture();
  headless->RunFor(0.6f);
  InputInjector::Drag(Vector2(240, 400), Vector2(1040, 400), 0.5f);
  const float towardsNothing = PlayGesture();
  headless->RunFor(0.6f);
  ASSERT_GT(towardsNext, 1);
  EXPECT_NEAR(towardsNothing, towardsNext, towardsNext * 0.01f);
  EXPECT_TRUE(events.empty()) << "the first drag stayed under half the width and the second had nowhere to go";
  EXPECT_EQ(pager->currentStage, Stage::SEQUENCE_1);
}

TEST_F(PreviewFixture, TheHelpToggleWritesTheSavedHelpSettingAndAClickAlsoTheStagesGuideFlag) {
  Show(Stage::SEQUENCE_2, [] { UserModel::SetGuide(Stage::SEQUENCE_2, true); });
  ToggleButton* toggle = pager->helpToggleButton.get();
  EXPECT_TRUE(toggle->gameObject()->activeSelf());
  EXPECT_TRUE(toggle->isOn.Value());
  PersistentData::Reset();
  EXPECT_TRUE(UserModel::help()) << "showing a guided stage saved its guide flag as the help setting";

  ASSERT_TRUE(headless->TapObject("PreviewUI/HelpToggle/Bg"));
  Frames(3);
  EXPECT_FALSE(toggle->isOn.Value());
  EXPECT_TRUE(GameObject::Find("PreviewUI/HelpToggle/Off")->activeSelf());
  PersistentData::Reset();
  EXPECT_FALSE(UserModel::help());
  EXPECT_FALSE(UserModel::IsGuideOn(Stage::SEQUENCE_2));

  pager->Next();
  headless->RunFor(0.6f);
  EXPECT_FALSE(toggle->gameObject()->activeSelf()) << "the practice stage offers no help";
  pager->previewPlayButton->Press();
  pager->Prev();
  headless->RunFor(0.6f);
  EXPECT_FALSE(toggle->isOn.Value()) << "back on the guided stage, whose flag the click turned off";
  EXPECT_TRUE(GameObject::Find("PreviewUI/HelpToggle/Off")->activeSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"NEXT", "play help off SEQUENCE_3", "PREV"}));
}

TEST_F(PreviewFixture, BackOrPlayDuringAPageTurnWaitsForTheTurnAndSpeaksForTheStageItAdopted) {
  for (const bool play : {true, false}) {
    SCOPED_TRACE(play ? "play" : "back");
    Relaunch();
    // SEQUENCE_3 is a practice stage; SEQUENCE_2 before it has its guide on while the help setting is off.
    Show(Stage::SEQUENCE_3, [] { UserModel::SetGuide(Stage::SEQUENCE_2, true); });
    ASSERT_FALSE(pager->helpToggleButton->isOn.Value());
    pager->Prev();
    headless->RunFor(0.1f);
    (play ? pager->previewPlayButton : pager->previewBackButton)->Press();
    pager->previewBackButton->Press();  // a second press in the same turn is dropped
    EXPECT_TRUE(events.empty()) << "nothing is raised before the turn has adopted its stage";
    headless->RunFor(0.25f);
    ASSERT_TRUE(pager->_isPlaying) << "the turn is still running";
    EXPECT_FLOAT_EQ(AlphaOf("PreviewUI/Title"), 0) << "the texts' return was cancelled by the press";
    headless->RunFor(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"PREV", play ? "play help on SEQUENCE_2" : "back SEQUENCE_2"}));
    headless->RunFor(0.5f);
    EXPECT_FLOAT_EQ(AlphaOf("PreviewUI/Title"), 0);
    EXPECT_EQ(events.size(), 2u);
  }
}

}  // namespace
