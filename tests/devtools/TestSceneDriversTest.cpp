// The drivers of the developers' test scenes: the game view driver and the map-icon preview, on a small scene of
// their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/UiParts.h"
#include "content/gameview/GameView3D.h"
#include "core/catalogue/StageInfo.h"
#include "core/channels/EnumCommon.h"
#include "core/channels/VexbitLetters.h"
#include "core/flow/GameReset.h"
#include "devtools/GameDebugScript.h"
#include "devtools/MapIconTest.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/media/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameViewController.h"
#include "screens/map/ChildIconSprite.h"
#include "screens/map/MapIcon.h"
#include "support/HeadlessEngine.h"

namespace {

using Stage = GameViewUtil::Stage;
using State = GameViewUtil::GameState;

// Builds a small scene by hand, runs it for a frame and checks what the two drivers did with the
// parts they were given. Load creates the game view, its driver with programs read from letters,
// and one map icon, and leaves pointers to the driver and the icon for the tests. The first test
// then plays the driver's programs and follows them through the log, the game's state and the two
// texts. The second only reads the look the preview gave the icon, so it needs no frames beyond
// those of Load.
std::vector<GameViewUtil::Vexbit> Program(const char* letters) { return VexbitLetters::Read(letters).value(); }

// The test scene: the game view with its driver and two texts, and one map icon with its preview.
class TestSceneDrivers : public ::testing::Test {
 protected:
  // The member initializer of engine_ has already run when this body starts, so the reset happens
  // with the engine in place.
  TestSceneDrivers() { GameReset::ResetAll(); }
  ~TestSceneDrivers() override {
    // Ends the engine by hand, since members are otherwise destroyed only after this body, which
    // would be after the reset.
    engine_.reset();
    GameReset::ResetAll();
  }

  void Load(float timescale = 1) {
    engine_->LoadScene([&] {
      RegisterPlaceholderResources();
      GameObject* view = BuildGameView3D(nullptr);
      GameObject* canvas = UiParts::RootCanvas("Canvas", nullptr, 0);
      GameObject* driverObject = UiParts::Full("GameDebug", canvas->transform());
      driver = driverObject->AddComponent<GameDebugScript>();
      driver->timescale = timescale;
      driver->gameViewController = MakeRef(view->GetComponent<GameViewController>());
      // Differs on purpose from the stage the first test expects: the driver starts with JUMP_2
      // whatever is set here.
      driver->stage = Stage::LOOP_1;
      driver->vexbits = Program("R R R U U U L L L");
      driver->vexbitsButtonA = Program("U");
      driver->vexbitsButtonB = Program("D");
      driver->StateText = MakeRef(UiParts::Full("StateText", driverObject->transform())->AddComponent<Text>());
      driver->SeqenceText = MakeRef(UiParts::Full("SeqenceText", driverObject->transform())->AddComponent<Text>());
      icon = BuildIcon(canvas->transform());
    });
    // One frame lets the components start, so the tests find the stage built and the icon drawn.
    engine_->RunFrames(1);
  }

  // A map icon as the map authors it, with the parts the preview looks at.
  static MapIcon* BuildIcon(Transform* parent) {
    using namespace UiParts;
    // Built inactive and switched on at the end, so that the icon and its preview begin with all
    // their references and sprites filled in.
    GameObject* root = Full("StageIcon", parent, false);
    auto* map = root->AddComponent<MapIcon>();
    map->IconBase = MakeRef(Picture("IconBase", root->transform()));
    GameObject* child = Picture("ChildIcon", root->transform());
    auto* face = child->AddComponent<ChildIconSprite>();
    // Each face has a sprite of its own, so comparing sprites can tell a crying face from a
    // smiling one and one child from the other.
    face->girl1 = FlatSprite("girl1", Color32(255, 0, 0, 255));
    face->girlCry = FlatSprite("girlCry", Color32(0, 0, 255, 255));
    face->boy1 = FlatSprite("boy1", Color32(0, 255, 0, 255));
    face->boyCry = FlatSprite("boyCry", Color32(0, 255, 255, 255));
    face->lockIcon = FlatSprite("lock", Color32(0, 0, 0, 255));
    map->childIcon = MakeRef(face);
    map->StageNumber1 = MakeRef(Picture("StageNumber1", root->transform()));
    map->StageHyphen = MakeRef(Picture("StageHyphen", root->transform()));
    map->StageNumber2 = MakeRef(Picture("StageNumber2", root->transform()));
    root->AddComponent<MapIconTest>();
    root->SetActive(true);
    return map;
  }

  // An empty reference gives a text of its own, so the check fails with a readable value instead
  // of a crash.
  std::string TextOf(const Ref<Text>& text) const { return text ? text->text() : "<none>"; }

  std::unique_ptr<HeadlessEngine> engine_ = std::make_unique<HeadlessEngine>();
  // Not owned: this and icon point into the scene, so they are valid only after Load and until
  // engine_ is reset.
  GameDebugScript* driver = nullptr;
  MapIcon* icon = nullptr;
};

TEST_F(TestSceneDrivers, TheGameDriverBuildsJumpTwoRunsItsProgramsAndReportsTheirSteps) {
  Load(2);
  GameViewController* game = driver->gameViewController.get();
  EXPECT_EQ(game->CurrentStage, Stage::JUMP_2);
  EXPECT_EQ(Time::timeScale(), 2);
  EXPECT_EQ(TextOf(driver->StateText), "WAITING");

  driver->Build();
  driver->OnClickA();
  // The end of the A program is waited for first, so the log already holds the steps of both
  // programs when it is searched.
  ASSERT_TRUE(engine_->RunUntil([] { return LogSink::Contains("CallbackA"); }, 60)) << "the A program ends";
  EXPECT_TRUE(LogSink::Contains("button:0"));
  EXPECT_TRUE(LogSink::Contains("main:0"));
  // Waits for any state other than PLAYING, as the outcome itself is not under test; the text is
  // compared with whichever state was reached.
  ASSERT_TRUE(engine_->RunUntil([&] { return game->CurrentState.Value() != State::PLAYING; }, 120));
  EXPECT_EQ(TextOf(driver->StateText), EnumCommon::Name(game->CurrentState.Value()));
  EXPECT_EQ(TextOf(driver->SeqenceText), "現在: " + std::to_string(game->CurrentSequence.Value()) + "\n");
}

TEST_F(TestSceneDrivers, TheIconPreviewShowsIfOneOpenedAndNotCleared) {
  Load();
  const Color expected = StageInfo::GetStageColor(Stage::IF_1, false, false);
  EXPECT_EQ(icon->IconBase->GetComponent<Image>()->color(), expected);
  // Guards the check above: if both looks had the same colour, it could not tell an opened icon
  // from a locked one.
  EXPECT_NE(expected, StageInfo::GetStageColor(Stage::IF_1, false, true)) << "the locked look differs";
  const auto& face = icon->childIcon->GetComponent<Image>()->sprite();
  ASSERT_TRUE(face);
  EXPECT_EQ(face, icon->childIcon->CryOf(Stage::IF_1)) << "not cleared: the stage's child cries";
  const auto& course = icon->StageNumber1->GetComponent<Image>()->sprite();
  const auto& number = icon->StageNumber2->GetComponent<Image>()->sprite();
  // The textures are read through these sprites below, so a missing one must end the test here.
  ASSERT_TRUE(course && number);
  EXPECT_EQ(course->texture()->name(), "3") << "the conditional course";
  EXPECT_EQ(number->texture()->name(), "1");
  EXPECT_TRUE(icon->StageHyphen->activeSelf());
}

}  // namespace
