// The stage-select screen around the map: its buttons on entry and exit, and the small overlay it holds.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "screens/OpenSnackOverlay.h"

namespace {

TEST_F(MapFixture, TheTitleAndLearningButtonsComeWithTheScreenAndGoWithIt) {
  LaunchWithSave([] { UserModel::OpenAllStage(); });
  // Both buttons are looked up once, while still hidden, and the pointers are used through two
  // entries: the screen switches its objects on and off and does not create them anew.
  GameObject* title = GameObject::Find("StageSelect/TitleButton");
  GameObject* learning = GameObject::Find("StageSelect/LearningLevelButton");
  EXPECT_FALSE(title->activeSelf()) << "hidden from the start";
  EXPECT_FALSE(learning->activeSelf());
  EnterMap();
  EXPECT_TRUE(title->activeSelf());
  EXPECT_TRUE(learning->activeSelf());

  // No extra wait is needed here, since the entry is reported only after the first rows are in.
  ASSERT_TRUE(headless->TapObject("MarboIconContainer/StageIcon (1)/IconBg"));
  ASSERT_TRUE(headless->RunUntil([this] { return !game->entries.empty(); }, 1));
  EXPECT_FALSE(title->activeSelf());
  EXPECT_FALSE(learning->activeSelf());
  EXPECT_FALSE(GameObject::Find("UI/StageSelect/Background")->activeSelf());

  // The second entry comes from the game screen, so the title button must return after having been
  // hidden by an exit.
  EnterMap();
  headless->RunFor(0.5f);
  ASSERT_TRUE(headless->TapObject("StageSelect/TitleButton"));
  Frames(2);
  EXPECT_EQ(StateManager::Instance().currentStateKey, State::Title);
}

TEST_F(MapFixture, ATapOnTheSnackOverlayHidesIt) {
  LaunchWithSave();
  EnterMap();
  // The component sits on the holder object, while the part that appears and disappears is its
  // child Overlay; the checks therefore look at the child.
  auto* snack = GameObject::Find("StageSelect/OpenSnackOverlay")->GetComponent<OpenSnackOverlay>();
  EXPECT_FALSE(snack->overlay->gameObject()->activeSelf()) << "never shown unless the scene starts it";
  snack->Show();
  // The observer holds the last value, so it can be read right after the call without a
  // subscription or a frame in between.
  EXPECT_EQ(snack->observer.Value(), "show");
  headless->RunFor(0.3f);
  ASSERT_TRUE(headless->TapObject("OpenSnackOverlay/Overlay"));
  Frames(2);
  EXPECT_FALSE(snack->overlay->gameObject()->activeSelf());
  EXPECT_EQ(snack->observer.Value(), "hide");
}

}  // namespace
