// The play/pause indicator's two timelines and the hint panel's sizing.
#include "PanelFixture.h"
#include "capture/panel/HintContent.h"
#include "capture/panel/PlayPauseIndicator.h"
#include "engine/ui/Image.h"

namespace {

// These tests start either symbol, let time pass and sample the object's scale, opacity and active
// flag along the way. Both symbols share one image object, so starting one must stop whatever the
// other still has running; the later tests interrupt a fade to prove it.
class IndicatorTest : public PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    Build();
    // The instance is a component in the scene, so it can be asked for only after Build.
    indicator = PlayPauseIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    image = indicator->GetComponent<Image>();
  }
  float Scale() const { return indicator->transform()->localScale().x; }
  bool Shown() const { return indicator->gameObject()->activeSelf(); }
  PlayPauseIndicator* indicator = nullptr;
  Image* image = nullptr;
};

TEST_F(IndicatorTest, StartsInvisibleAndThePauseSymbolPopsInAndStays) {
  EXPECT_TRUE(Shown());
  // Hidden by opacity alone: the object itself is active from the start.
  EXPECT_FLOAT_EQ(image->color().a, 0);
  indicator->ToPause();
  EXPECT_EQ(image->sprite(), indicator->pauseSprite);
  EXPECT_FLOAT_EQ(image->color().a, 1);
  // No time has passed, so this is the scale the pop starts from.
  EXPECT_FLOAT_EQ(Scale(), 0.9f);
  Seconds(2);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(image->color().a, 1);
}

TEST_F(IndicatorTest, ThePlaySymbolSwellsFadesAndHides) {
  indicator->ToResume();
  EXPECT_EQ(image->sprite(), indicator->playSprite);
  Seconds(0.3f);
  EXPECT_GT(Scale(), 1);
  EXPECT_LT(image->color().a, 1);
  // 0.7 s in total, by which time the fade has ended and switched the object off.
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(Scale(), 1.3f);
  EXPECT_FALSE(Shown());
}

TEST_F(IndicatorTest, APauseRightAfterAResumeStopsTheFade) {
  indicator->ToResume();
  Seconds(0.3f);
  indicator->ToPause();
  // Runs to 1.3 s after the resume, well past the moment the fade would have hidden the object.
  Seconds(1);
  EXPECT_TRUE(Shown()) << "the stopped fade never hides the pause symbol";
  EXPECT_FLOAT_EQ(image->color().a, 1);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(IndicatorTest, ASecondResumeRestartsFromFullSizeAndOpacity) {
  indicator->ToResume();
  Seconds(0.5f);
  indicator->ToResume();
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FLOAT_EQ(image->color().a, 1);
  // A full second after the first resume but only 0.5 s into the second, so a surviving first fade
  // would show up here.
  Seconds(0.5f);
  EXPECT_TRUE(Shown()) << "the first fade's end no longer hides it";
  // Now 0.7 s into the second fade, enough for it to end by itself.
  Seconds(0.2f);
  EXPECT_FALSE(Shown());
}

TEST_F(PanelScene, TheHintPanelShowsTheSliderPictureAtItsHeight) {
  engine_->LoadScene([&] {
    GameObject* window = UiParts::Full("HintWindow", nullptr);
    GameObject* panel = UiParts::Placed("HintContent", window->transform(), Vector2(0.5f, 0.5f),
                                        Vector2(0.5f, 0.5f), Vector2(0, 60), Vector2(1800, 1000));
    UiParts::Placed("SliderImage", panel->transform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 300),
                    Vector2(1600, 300), false);
    UiParts::Placed("HintImage", panel->transform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, -150),
                    Vector2(1600, 560));
    // Comes last because it receives no objects and has to find the window and pictures already in
    // the scene.
    AttachHintContent();
  });
  auto* content = Get<HintContent>("HintWindow/HintContent");
  ASSERT_NE(content, nullptr);
  ASSERT_TRUE(content->sliderImage && content->hintImage);
  content->ShowContent();
  EXPECT_TRUE(content->sliderImage->activeSelf());
  EXPECT_FALSE(content->hintImage->activeSelf());
  ASSERT_NE(content->rect, nullptr);
  // The width stays at 1800, and the height shrinks from 1000 to the slider picture's 300.
  EXPECT_EQ(content->rect->sizeDelta(), Vector2(1800, 300));
  // The panel was placed at y = 60; showing the content centres it.
  EXPECT_FLOAT_EQ(content->rect->anchoredPosition().y, 0);
}

}  // namespace
