// The debug window's stage picker on the real scene: the 40 buttons, their places and looks, and apply and close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LaunchTest.h"
#include "core/channels/EnumCommon.h"
#include "core/ui/BaseButton.h"
#include "devtools/DebugWindowContainer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/windows/ModalWindow.h"

namespace {

using Stage = GameViewUtil::Stage;

// Seeds a save with chosen stages open, goes to the map and opens the debug window, whose buttons
// the tests then inspect or tap. A button's place among the container's children is also the
// number of its stage, and this ties positions, labels and pressed states together. Taps change
// only the buttons at first; the apply button turns their states into the opened stages and has
// the map drawn again. OpenOnTheMap has to run before the other helpers are of use.
class StagePicker : public LaunchTest {
 protected:
  // Launches on the map with the given stages opened, then opens the debug window.
  void OpenOnTheMap(const std::vector<Stage>& opened) {
    ApplicationGlobal::IsDebug = true;
    SeedSave([&] {
      for (Stage stage : opened) UserModel::OpenStage(stage);
      // Seeded together with the stages, before Launch, so that the game starts from a save that
      // already holds both.
      UserModel::SetIntroWatched(true);
    });
    Launch();
    StateManager::Instance().Goto(StateModel::State::StageSelect);
    Frames(60);
    ASSERT_EQ(StateManager::Instance().currentStateKey, StateModel::State::StageSelect);
    ModalWindow::instance()->Show(ModalWindow::DEBUG_WINDOW);
    Frames(2);
    picker = GameObject::Find("DebugWindow")->GetComponent<DebugWindowContainer>();
  }
  std::vector<GameObject*> Buttons() const {
    std::vector<GameObject*> out;
    Transform* container = GameObject::Find("DebugWindow/StageButtonContainer")->transform();
    for (int i = 0; i < container->childCount(); ++i) out.push_back(container->GetChild(i)->gameObject());
    return out;
  }
  // The centre of button i in canvas units from the bottom-left corner, where a finger taps it.
  static Vector2 Centre(int i) { return Vector2(500.0f + 250.0f * (i % 6), 1230.0f - 150.0f * (i / 6)); }

  DebugWindowContainer* picker = nullptr;
};

TEST_F(StagePicker, FortyButtonsInRowsOfSixPressedForTheOpenedStages) {
  OpenOnTheMap({Stage::SEQUENCE_2, Stage::LOOP_1});
  const std::vector<GameObject*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    GameObject* b = buttons[i];
    const auto stage = static_cast<Stage>(i);
    EXPECT_EQ(b->name(), "DebugStageButton(Clone)");
    auto* rect = dynamic_cast<RectTransform*>(b->transform());
    // Rows go downwards, so y is negative: button 8 sits at (500, -170) and the last one, 39, in
    // column 3 of row 6 at (750, -920).
    EXPECT_EQ(rect->anchoredPosition(), Vector2(250.0f * (i % 6), -(150.0f * (i / 6) + 20)));
    EXPECT_EQ(rect->sizeDelta(), Vector2(200, 100));
    EXPECT_FALSE(b->transform()->Find("Complete")->gameObject()->activeSelf());
    EXPECT_EQ(b->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), EnumCommon::Name(stage));
    auto* button = b->GetComponent<BaseButton>();
    EXPECT_TRUE(button->toggleButton);
    // SEQUENCE_1 is expected as opened although the test did not ask for it, because it is open
    // from the start.
    const bool opened = stage == Stage::SEQUENCE_1 || stage == Stage::SEQUENCE_2 || stage == Stage::LOOP_1;
    EXPECT_EQ(button->isPressed(), opened);
    // Compares two truths: the tint must equal the pressed colour for opened stages and must
    // differ from it for the others.
    EXPECT_EQ(button->GetComponent<Image>()->tintColor() == button->colors().pressedColor, opened) << "the pressed look";
  }
}

TEST_F(StagePicker, ApplyOpensOnlyThePressedStagesAndRedrawsTheMapWithTheWindowLeftOpen) {
  OpenOnTheMap({Stage::SEQUENCE_2});
  // SEQUENCE_1 and SEQUENCE_2 off, LOOP_1 (column 2, row 1) on: tapped by place, as a finger finds them.
  for (int i : {0, 1, 8}) {
    headless->TapCanvas(Centre(i));
    // Lets each tap be handled before the next one begins.
    Frames(3);
  }
  ASSERT_TRUE(headless->TapObject("DebugWindow/ApplyButton"));
  Frames(3);
  EXPECT_EQ(UserModel::GetOpenedStageList(), (UserModel::StageList{Stage::LOOP_1}))
      << "the first stage is closed too";
  Frames(60);
  EXPECT_EQ(StateManager::Instance().currentStateKey, StateModel::State::StageSelect);
  EXPECT_FALSE(LogSink::Contains("you are already in")) << "the map is entered again, forced";
  EXPECT_FALSE(GameObject::Find("MarboIconContainer/StageIcon (1)/NumBg")->activeInHierarchy())
      << "SEQUENCE_1 shows locked on the redrawn map";
  // The counterpart to the locked icon above: the stage switched on by its button must show as
  // open on the same redrawn map.
  EXPECT_TRUE(GameObject::Find("DravoIconContainer/StageIcon (1)/NumBg")->activeInHierarchy());
  EXPECT_TRUE(GameObject::Find("DebugWindow")->activeInHierarchy());

  ASSERT_TRUE(headless->TapObject("DebugWindow/CloseButton"));
  Frames(3);
  EXPECT_FALSE(GameObject::Find("DebugWindow")->activeInHierarchy());
}

}  // namespace
