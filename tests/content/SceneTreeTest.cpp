// The authored scene: the names and paths the game looks up, the draw layers, touch targets and resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LaunchTest.h"
#include "capture/panel/HintContent.h"
#include "capture/panel/PlayPauseIndicator.h"
#include "core/audio/SoundManagerEntity.h"
#include "core/overlays/Effect.h"
#include "core/overlays/TempRootGuard.h"
#include "core/ui/AsyncLoadImage.h"
#include "core/ui/BaseButton.h"
#include "devtools/DebugInfo.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Resources.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "gameplay/GameState.h"
#include "screens/windows/Master.h"
#include "screens/windows/ModalWindow.h"

namespace {

// Goes depth first: an object is visited before its children, and the children in sibling order.
// The transform is read after the visit, so a visitor must not destroy the object it is given.
void Walk(GameObject* object, const std::function<void(GameObject*)>& visit) {
  visit(object);
  Transform* t = object->transform();
  for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i)->gameObject(), visit);
}

// Starts a walk at each root in turn. A return inside a visitor ends the visit to that one object,
// not the walk.
void WalkScene(const std::function<void(GameObject*)>& visit) {
  for (int i = 0; i < Scene::Instance().rootCount(); ++i) Walk(Scene::Instance().GetRoot(i), visit);
}

// Builds the path from the leaf up by putting each parent's name in front: DebugText becomes
// DebugInfo/DebugText and ends as Views/2D/Overlay/Debug/DebugInfo/DebugText. There is no leading
// slash, and a root's path is just its name. Siblings that share a name get the same path.
std::string PathOf(const GameObject* object) {
  std::string path = object->name();
  for (const Transform* t = object->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

using SceneTree = LaunchTest;

TEST_F(SceneTree, RootsComeInTheirAuthoredOrder) {
  Build();
  std::vector<std::string> roots;
  for (int i = 0; i < Scene::Instance().rootCount(); ++i) roots.push_back(Scene::Instance().GetRoot(i)->name());
  // The whole list is compared, so an added, missing or moved root fails here as well as a renamed
  // one.
  EXPECT_EQ(roots, (std::vector<std::string>{"Initializer", "EventSystem", "ApplicationEventManager", "SoundManager",
                                             "States", "Views"}));
}

TEST_F(SceneTree, NamesTheGameFindsBareAreUniqueAndPathsLeadWhereTheyShould) {
  Build();
  // A lookup by bare name gives back a single object, so a second one of the same name could be
  // taken in its place. Adding an object with one of these names anywhere in the tree breaks that.
  for (const char* name : {"ApplicationEventManager", "NoticeState", "TitleState", "StageSelectState", "GameState",
                           "IntroState", "EndingState", "UI", "_GameView", "Initializer", "SoundManager"}) {
    int count = 0;
    // The comparison yields 0 or 1, so the sum is the number of objects with exactly this name. A
    // count of 0 fails too.
    WalkScene([&](GameObject* o) { count += o->name() == name; });
    EXPECT_EQ(count, 1) << name;
  }
  // Pairs the string handed to Find with the full path of the object it must reach.
  struct Lookup {
    const char* lookup;
    const char* path;
  };
  // The rows mix bare names, paths that start partway down the tree and full paths.
  // GameViewController has to land on the object whose own name is _GameView, so the lookup string
  // and the name found may differ.
  const Lookup lookups[] = {
      {"UI", "Views/2D/UI"},
      {"Views/2D/UI", "Views/2D/UI"},
      {"UI/Common", "Views/2D/UI/Common"},
      {"GameViewController", "Views/3D/_GameView"},
      {"Views/3D/_GameView", "Views/3D/_GameView"},
      {"_GameView/zub", "Views/3D/_GameView/zub"},
      {"UI/Notice", "Views/2D/UI/Notice"},
      {"UI/Game/BgThumbnail", "Views/2D/UI/Game/BgThumbnail"},
      {"PreviewUI/PlayButton", "Views/2D/UI/Game/PreviewUI/PlayButton"},
      {"PreviewUI/HelpToggle/Bg", "Views/2D/UI/Game/PreviewUI/HelpToggle/Bg"},
      {BaseState::kSettingButtonPath, "Views/2D/Overlay/Common/SettingButton"},
      {BaseState::kTimeButtonPath, "Views/2D/MenuOverlay/MenuOverlay/TimeButton"},
      {BaseState::kHintButtonPath, "Views/2D/MenuOverlay/MenuOverlay/HintButton"},
      {"Views/2D/Overlay/Effect", "Views/2D/Overlay/Effect"},
      {"Views/2D/Overlay/UserCameraOverlay", "Views/2D/Overlay/UserCameraOverlay"},
      {"Overlay/Debug/DebugInfo/DebugText", "Views/2D/Overlay/Debug/DebugInfo/DebugText"},
      {"Overlay/Debug/DebugInfo/ShowMemory", "Views/2D/Overlay/Debug/DebugInfo/ShowMemory"},
      {"DebugWindow/StageButtonContainer", "Views/2D/UI/Common/ModalWindow/DebugWindow/StageButtonContainer"},
      {"Views/2D/TutorialUI/Container", "Views/2D/TutorialUI/Container"},
      {"Views/2D/TutorialUI/Container2", "Views/2D/TutorialUI/Container2"},
      {"Explanation/Common/TutorialComment_seq04_Tap",
       "Views/2D/TutorialUI/Explanation/Common/TutorialComment_seq04_Tap"},
      {"Views/2D/TutorialUI/Explanation/Routes/SEQ_6", "Views/2D/TutorialUI/Explanation/Routes/SEQ_6"},
  };
  for (const Lookup& l : lookups) {
    GameObject* found = GameObject::Find(l.lookup);
    // Stops the test at a failed lookup, because PathOf reads through the pointer.
    ASSERT_NE(found, nullptr) << l.lookup;
    EXPECT_EQ(PathOf(found), l.path) << l.lookup;
  }
}

// The depths are sorting orders, so a higher number draws later: TutorialUI at 4 lies over Overlay
// at 3, MenuOverlay at 2 and UI at 0. Equal scaler settings keep sizes and positions comparable
// from one layer to the next.
TEST_F(SceneTree, TheFourLayersAreRootCanvasesAtTheirDepthsWithTheSharedScaler) {
  Build();
  struct Layer {
    const char* path;
    int depth;
  };
  for (const Layer& layer : {Layer{"Views/2D/UI", 0}, Layer{"Views/2D/MenuOverlay", 2}, Layer{"Views/2D/Overlay", 3},
                             Layer{"Views/2D/TutorialUI", 4}}) {
    GameObject* object = GameObject::Find(layer.path);
    ASSERT_NE(object, nullptr) << layer.path;
    auto* canvas = object->GetComponent<Canvas>();
    auto* scaler = object->GetComponent<CanvasScaler>();
    ASSERT_TRUE(canvas && scaler) << layer.path;
    EXPECT_TRUE(canvas->isRootCanvas()) << layer.path;
    EXPECT_EQ(canvas->sortingOrder(), layer.depth) << layer.path;
    EXPECT_EQ(scaler->uiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution(), Vector2(2560, 1440));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1);
  }
  // Each screen carries a canvas of its own inside the UI layer. It must not count as a root
  // canvas, or it would no longer be part of the layer whose depth was checked above.
  for (const char* screen : {"Notice", "Title", "Intro", "StageSelect", "Game", "Ending"}) {
    GameObject* root = GameObject::Find(std::string("UI/") + screen);
    ASSERT_NE(root, nullptr) << screen;
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr) << screen << " is a nested canvas";
    EXPECT_FALSE(canvas->isRootCanvas()) << screen;
  }
}

// Looks at each graphic that is a raycast target and accepts it for one of four reasons: it is a
// control or scroll view, it carries a Master, its direct parent is a ModalWindow, or its full
// path is listed in catchers. Anything else would swallow touches meant for what lies beneath it.
TEST_F(SceneTree, OnlyControlsAndTouchCatchersTakeTouches) {
  Build();
  // These are compared as whole strings with PathOf, so moving or renaming one of the objects
  // means changing its entry here.
  const std::vector<std::string> catchers = {
      "Views/2D/Overlay/Effect/BlackOverlay", "Views/2D/Overlay/Effect/WhiteOverlay",
      "Views/2D/Overlay/UserCameraOverlay", "Views/2D/TutorialUI/TempRootGuard/Image"};
  // Counts the controls met, so that a walk that finds none cannot pass by having nothing to
  // object to.
  int controls = 0;
  WalkScene([&](GameObject* o) {
    auto* graphic = o->GetComponent<Graphic>();
    if (!graphic || !graphic->raycastTarget()) return;
    const std::string path = PathOf(o);
    if (o->GetComponent<Selectable>() || o->GetComponent<ScrollRect>()) {
      ++controls;
      return;
    }
    // Scroll views take drags; window backdrops and the certificates keep touches off the screen below.
    if (o->GetComponent<ScrollRect>() || o->GetComponent<Master>()) return;
    // Looks one level up and no further. A graphic deeper inside a window has to be a control,
    // carry a Master or be listed.
    const Transform* parent = o->transform()->parent();
    if (parent && parent->gameObject()->GetComponent<ModalWindow>()) return;
    EXPECT_NE(std::find(catchers.begin(), catchers.end(), path), catchers.end()) << path << " takes touches";
  });
  EXPECT_GT(controls, 0);
}

TEST_F(SceneTree, EveryPictureAndSoundTheSceneNamesIsRegistered) {
  Build();
  int loaders = 0;
  WalkScene([&](GameObject* o) {
    if (auto* loader = o->GetComponent<AsyncLoadImage>()) {
      ++loaders;
      // The resource key is the two strings joined with nothing between them, so any separator
      // must already be in one of them.
      EXPECT_TRUE(Resources::Contains<Texture2D>(loader->basePath + loader->resoucePath)) << PathOf(o);
    }
  });
  // An exact count, so adding or removing a loader in the scene means changing this number too.
  EXPECT_EQ(loaders, 11) << "five backgrounds and the intro and ending slides";

  auto* sound = GameObject::Find("SoundManager")->GetComponent<SoundManagerEntity>();
  // Slots() is a table that pairs a slot's name with a pointer to the member holding its clip and
  // with the asset name. The loop reads each member through that pointer, so a new row is covered
  // without a change here.
  for (const SoundManagerEntity::ClipSlot& slot : SoundManagerEntity::Slots()) {
    const std::shared_ptr<AudioClip>& clip = sound->*slot.field;
    // The clip's name is read next, so an empty slot has to end the test at this point.
    ASSERT_NE(clip, nullptr) << slot.slot;
    EXPECT_EQ(clip->name(), slot.asset);
  }
  for (const char* effect : {"NORMAL_WALK", "NORMAL_JUMP", "SKATE_MOVE", "SKATE_MOVE_START_A", "SKATE_MOVE_STOP_A",
                             "SKATE_JUMP", "SKATE_DOWN", "SKATE_STAY", "SKATE_STAR", "SCALE_UP", "SCALE_DOWN",
                             "GAME_OVER", "STONE_BREAK"})
    EXPECT_TRUE(Resources::Contains<AudioClip>(std::string("Audio/Games/") + effect)) << effect;

  // The ends of each numbered texture family, where an off-by-one would show.
  for (const char* path : {"Texture/SliderNumber/-50", "Texture/SliderNumber/50", "Texture/MapStateNumber/1",
                           "Texture/MapStateNumber/8", "Texture/MapStateNumber/hyphen",
                           "Texture/UserStatusNumberNumerator/0", "Texture/UserStatusNumberNumerator/39",
                           "Texture/StageNumber/SEQUENCE_1", "Texture/StageNumber/MIXED_15",
                           "Texture/StarText/MIXED_15_comp", "Texture/PreviewTitle/SEQUENCE_1_o"})
    EXPECT_TRUE(Resources::Contains<Texture2D>(path)) << path;
  // The numbers here lie one past the ends checked above: 51 after 50 and 40 after 39. NONE must
  // have no stage picture.
  for (const char* path :
       {"Texture/SliderNumber/51", "Texture/StageNumber/NONE", "Texture/UserStatusNumberNumerator/40"})
    EXPECT_FALSE(Resources::Contains<Texture2D>(path)) << path;
  EXPECT_TRUE(Resources::Contains<Prefab>(BaseButton::kClickAreaPrefab));
}

// Uses Launch because the effect pool looked up at the end comes into being only during start-up.
TEST_F(SceneTree, SceneSingletonsWakeOnActiveObjectsAndHideWhatTheyMustAtFirst) {
  Launch();
  EXPECT_NE(Effect::instance(), nullptr);
  EXPECT_NE(TempRootGuard::Instance(), nullptr);
  EXPECT_NE(DebugInfo::Instance(), nullptr);
  EXPECT_NE(SoundManager::Instance().entity(), nullptr);
  // The lookups depend on Find reaching objects that are switched off, since each result is
  // expected to be inactive.
  for (const char* hidden : {"Effect/CircleMask", "Effect/BlackOverlay", "Effect/WhiteOverlay",
                             "Effect/TransparentOverlay", "Views/2D/Overlay/UserCameraOverlay",
                             "TempRootGuard/Image", "UI/Game/BgThumbnail", "UI/Ending/Announcement"})
    EXPECT_FALSE(GameObject::Find(hidden)->activeSelf()) << hidden;
  // The in-game effect pool made at launch sits below the game view.
  GameObject* pool = GameObject::Find("Game.AudioManager");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(PathOf(pool), "Views/3D/_GameView/Game.AudioManager");
}

TEST_F(SceneTree, ThePanelPartsAreInPlaceAndTheBackTabHandlesLieOutsideTheFrontColumn) {
  Launch();
  std::vector<std::string> game;
  Transform* root = GameObject::Find("UI/Game")->transform();
  // Child order is sibling order, which is also the draw order the search below is about.
  for (int i = 0; i < root->childCount(); ++i) game.push_back(root->GetChild(i)->gameObject()->name());
  const std::vector<std::string> panel = {"CommandPanelTab",  "ShutterBar", "ShotShutterButton", "ShotOkButton",
                                          "ShotCancelButton", "ABButtons",  "PlayPauseIndicator"};
  // Finds the seven names as one unbroken run. Other children may come before or after it, but one
  // inserted between two of these names fails the test.
  auto at = std::search(game.begin(), game.end(), panel.begin(), panel.end());
  EXPECT_NE(at, game.end()) << "in draw order after the camera column";

  auto* hint = GameObject::Find("HintWindow/HintContent")->GetComponent<HintContent>();
  ASSERT_NE(hint, nullptr);
  // Compares the wired references with the objects found by path, so a reference to some other
  // image fails even if it is not null.
  EXPECT_EQ(hint->sliderImage.get(), GameObject::Find("HintContent/SliderImage"));
  EXPECT_EQ(hint->hintImage.get(), GameObject::Find("HintContent/HintImage"));

  ASSERT_NE(PlayPauseIndicator::Instance(), nullptr);
  EXPECT_TRUE(PlayPauseIndicator::Instance()->gameObject()->activeSelf());
  // The indicator stays active and is hidden by an alpha of 0 instead, so code that shows it has
  // to change the colour and not the active flag.
  EXPECT_FLOAT_EQ(PlayPauseIndicator::Instance()->GetComponent<Image>()->color().a, 0);

  // Screen rectangles as (left, bottom, right, top).
  auto box = [](const char* path) {
    Vector3 c[4];
    // The cast is unchecked, so a path given here must name a UI object. Corner 0 is the bottom
    // left and corner 2 the top right, which together fix the rectangle.
    static_cast<RectTransform*>(GameObject::Find(path)->transform())->GetWorldCorners(c);
    return std::vector<float>{c[0].x, c[0].y, c[2].x, c[2].y};
  };
  auto overlaps = [](const std::vector<float>& a, const std::vector<float>& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: with (0,
    // 0, 10, 10) and (10, 0, 20, 10) the test 10 < 10 is false.
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
  };
  for (const char* handle : {"AColumn/DeactiveTab/Tab", "BColumn/DeactiveTab/Tab"}) {
    // Each handle is tested against the column and against the scroll view inside it, as the two
    // rectangles may differ.
    EXPECT_FALSE(overlaps(box(handle), box("Columns/ProgramColumn"))) << handle;
    EXPECT_FALSE(overlaps(box(handle), box("ProgramColumn/Scroll View"))) << handle;
  }
  EXPECT_FALSE(overlaps(box("AColumn/DeactiveTab/Tab"), box("BColumn/DeactiveTab/Tab")));
}

TEST_F(SceneTree, TheGameScreenHasItsParts) {
  Build();
  auto* game = GameObject::Find("GameState")->GetComponent<GameState>();
  ASSERT_NE(game, nullptr);
  // Checks that the references are set, in one expression, so a failure does not tell which of the
  // six is empty.
  EXPECT_TRUE(game->webCamController && game->commandPanel && game->previewUI && game->stageName &&
              game->hintContent && game->backToTopButton);
  // The button that leads back to the top is the shared time button itself and not a second
  // object, so a change to one is a change to the other.
  EXPECT_EQ(game->backToTopButton->gameObject(), GameObject::Find(BaseState::kTimeButtonPath));
  EXPECT_FALSE(GameObject::Find("CommandPanelTab/TutorialExampleImage")->activeSelf());
}

}  // namespace
