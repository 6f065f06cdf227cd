// The shot bar: its one-time set-up, the sensitivity slider and its saving, the column looks and the relayed clicks.
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "capture/panel/PlusButton.h"
#include "capture/panel/ShutterBar.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/UserModel.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"

namespace {

// Builds the panel afresh for each test but leaves Init to the test itself, since the first one
// must set the user's values before Init runs.
class ShutterBarTest : public PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    Build();
    bar = Get<ShutterBar>("UI/Game/ShutterBar");
    ASSERT_NE(bar, nullptr);
  }
  float BarY() const { return RectAt("UI/Game/ShutterBar")->anchoredPosition().y; }
  // Gives one flag per shutter button in the order of buttonList, so position i can be compared
  // with what column i should show.
  std::vector<bool> ShuttersActive() const {
    std::vector<bool> out;
    for (const Ref<BaseButton>& b : bar->buttonList) out.push_back(b->gameObject()->activeSelf());
    return out;
  }
  ShutterBar* bar = nullptr;
};

TEST_F(ShutterBarTest, InitHidesTheBarAndStartsTheSensitivityAtFiftyOncePerRun) {
  // With 73 saved beforehand, the 50 found after Init cannot be a value that was simply never
  // touched.
  UserModel::SetCvParam(73);
  UserModel::SaveCVParam();
  bar->Init();
  EXPECT_FLOAT_EQ(BarY(), ShutterBar::hideY);
  EXPECT_EQ(UserModel::cvParam(), 50);
  EXPECT_EQ(SavedCvParam(), 50);
  EXPECT_FLOAT_EQ(bar->cvSlider->value(), 50);
  EXPECT_FALSE(Active("ShutterBar/PlusButton")) << "the plus button hides itself";

  // 60 is not saved and the file still holds 50, so a repeated reset or a reload from the file
  // would both show as 50.
  UserModel::SetCvParam(60);
  bar->Init();
  bar->ChangeTab(1);
  bar->ChangeTab(0);
  EXPECT_EQ(UserModel::cvParam(), 60) << "neither a second Init nor a tab change resets the sensitivity";
}

TEST_F(ShutterBarTest, TheSliderSetsTheSensitivityAtOnceAndSavesItOnRelease) {
  bar->Init();
  auto* hooks = bar->cvSlider->gameObject()->GetComponent<PointerEvents>();
  ASSERT_NE(hooks, nullptr);
  PointerEventData data;
  hooks->OnPointerDown(data);
  EXPECT_TRUE(UserModel::isSliderPointerDown().Value());
  bar->cvSlider->SetValue(75);
  EXPECT_EQ(UserModel::cvParam(), 75);
  EXPECT_EQ(SavedCvParam(), 50) << "not saved while the pointer is down";

  // The number picture shows the offset from 50 and rides above the handle.
  const Image* number = bar->sliderTextImage.get();
  ASSERT_NE(number->sprite(), nullptr);
  EXPECT_EQ(number->sprite()->texture()->name(), "25");
  const RectTransform* slider = RectAt("ShutterBar/SliderGroup/Slider");
  // The number stands where the handle does: 75 is 0.75 of the way along, so a slider 400 wide
  // puts the number 300 to the right of the slider's own x.
  EXPECT_FLOAT_EQ(RectAt("ShutterBar/SliderGroup/SliderNumber")->anchoredPosition().x,
                  slider->anchoredPosition().x + slider->rect().width * 0.75f);

  hooks->OnPointerUp(data);
  EXPECT_FALSE(UserModel::isSliderPointerDown().Value());
  EXPECT_EQ(SavedCvParam(), 75);

  // No pointer is down here, yet the picture still follows the value: 20 - 50 = -30.
  bar->cvSlider->SetValue(20);
  EXPECT_EQ(bar->sliderTextImage->sprite()->texture()->name(), "-30");
}

TEST_F(ShutterBarTest, EachColumnShowsItsOwnLookAndOnlyItsShutterButton) {
  bar->Init();
  const std::vector<std::vector<bool>> shown = {{true, false, false}, {false, true, false}, {false, false, true}};
  for (int index = 0; index < 3; ++index) {
    bar->ChangeTab(index);
    EXPECT_EQ(ShuttersActive(), shown[index]) << index;
    EXPECT_EQ(bar->GetComponent<Image>()->sprite(), bar->barList[index]) << index;
    EXPECT_EQ(bar->cvSliderBg->sprite(), bar->sliderBgList[index]) << index;
    EXPECT_EQ(bar->plusButton->button->image->sprite(), bar->plusButton->buttonList[index]) << index;
  }

  // Showing with -1 keeps the column; the bar arrives after 0.4 s and calls back.
  int arrived = 0;
  bar->Show(-1, [&] { ++arrived; });
  EXPECT_EQ(ShuttersActive(), shown[2]);
  EXPECT_EQ(bar->GetComponent<Image>()->sprite(), bar->barList[2]);
  // 0.3 s falls short of the 0.4 s and 0.5 s is past it, so the checks catch a callback that comes
  // early, late or twice.
  Seconds(0.3f);
  EXPECT_EQ(arrived, 0);
  Seconds(0.2f);
  EXPECT_EQ(arrived, 1);
  EXPECT_FLOAT_EQ(BarY(), 0);
  bar->Hide();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(BarY(), ShutterBar::hideY);
}

TEST_F(ShutterBarTest, EnablingThePlusModeAndInteractionActOnAllThreeShutterButtons) {
  bar->Init();
  // The buttons of the columns not on show must change too, or a later ChangeTab would bring up
  // one in the old state.
  bar->DisableShutterButton();
  for (const Ref<BaseButton>& b : bar->buttonList) EXPECT_FALSE(b->interactable());
  bar->EnableShutterButton();
  for (const Ref<BaseButton>& b : bar->buttonList) EXPECT_TRUE(b->interactable());
  bar->SetPlusMode(true);
  for (const Ref<BaseButton>& b : bar->buttonList) EXPECT_TRUE(b->isTemp());
  bar->SetPlusMode(false);
  for (const Ref<BaseButton>& b : bar->buttonList) EXPECT_FALSE(b->isTemp());
}

TEST_F(ShutterBarTest, EveryButtonIsRelayedWithTheBarAsSender) {
  bar->Init();
  // Init hides the plus button, so it is shown again before it is pressed below.
  bar->ShowPlusButton();
  std::vector<std::string> heard;
  auto listen = [&](PanelEvent& event, const std::string& name) {
    // name is copied because the handler outlives this call and its argument; heard is taken by
    // reference, as it must collect the names from all five events.
    event.Add([&heard, name, this](Component* sender) {
      EXPECT_EQ(sender, bar);
      heard.push_back(name);
    });
  };
  listen(bar->OnShotShutterButtonClick, "shutter");
  listen(bar->OnShotBackButtonClick, "back");
  listen(bar->OnThumnbnailBgClick, "thumbnail");
  listen(bar->OnRemoveButtonClick, "remove");
  listen(bar->OnPlusButtonClick, "plus");
  for (const Ref<BaseButton>& b : bar->buttonList) {
    // Only one shutter button is on at a time, so each is switched on before its press.
    b->gameObject()->SetActive(true);
    b->Press();
  }
  bar->shotBackButton->Press();
  bar->thumbnailBgButton->Press();
  bar->removeButton->Press();
  bar->plusButton->button->Press();
  // The three shutter buttons share one event, hence the same name three times; the full list also
  // shows that no press sets off a second event.
  EXPECT_EQ(heard, (std::vector<std::string>{"shutter", "shutter", "shutter", "back", "thumbnail", "remove", "plus"}));
}

}  // namespace
