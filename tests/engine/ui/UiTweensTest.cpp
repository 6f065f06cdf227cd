/*
 * Runs tweens on rectangles, graphics and canvas groups for a counted number of frames and checks
 * the values they leave behind. The expectations rest on frames of 1/30 s, so 0.2 s is six frames.
 */
#include "UiFixture.h"

#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

class UiTweensTest : public UiFixture {};

TEST_F(UiTweensTest, AnchorAndSizeTweensEndExactlyAndAxesCompose) {
  RectTransform* rt = Box("Panel", RootCanvas("UI"), {0, 0}, {100, 100});
  int done = 0;
  tw::AnchorPosX(rt, -920, 0.3f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  tw::AnchorPosY(rt, 400, 0.2f).SetEase(Ease::Linear);
  tw::SizeDelta(rt, {804, 1440}, 0.4f);
  // Six frames are two thirds of the 0.3 s x tween and the end of the y tween. Both write the same
  // anchored position, so each has to leave the other's axis alone.
  Frames(6);
  ExpectNear(rt->anchoredPosition(), {-920 * 2 / 3.0f, 400}, "x two thirds of the way, y done");
  Frames(6);
  ExpectNear(rt->anchoredPosition(), {-920, 400});
  ExpectNear(rt->sizeDelta(), {804, 1440});
  EXPECT_EQ(done, 1);
  tw::AnchorPos(rt, {0, 0}, 0);
  ExpectNear(rt->anchoredPosition(), {0, 0}, "a zero-length tween writes at once");
}

TEST_F(UiTweensTest, FadesChangeOnlyTheAlphaAndDieWithTheirObject) {
  RectTransform* ui = RootCanvas("UI");
  Image* image = Panel("Image", ui, {0, 0}, {10, 10})->gameObject()->GetComponent<Image>();
  image->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
  Text* text = Box("Label", ui, {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
  CanvasGroup* group = ui->gameObject()->AddComponent<CanvasGroup>();
  tw::Fade(image, 0, 0.2f);
  tw::Fade(text, 0.5f, 0.2f);
  tw::Fade(group, 0.25f, 0.2f);
  Frames(6);
  EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0));
  EXPECT_FLOAT_EQ(text->color().a, 0.5f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);

  int done = 0;
  tw::Fade(image, 1, 0.5f).OnComplete([&] { ++done; });
  Frames(2);
  // The tween has 13 of its 15 frames left. Thirty more would finish it, so a count of 0 shows
  // that it ended with its object and skipped OnComplete.
  Destroy(image->gameObject());
  Frames(30);
  EXPECT_EQ(done, 0);

  EXPECT_FALSE(tw::Fade(static_cast<Graphic*>(nullptr), 1, 1).IsActive());
  EXPECT_TRUE(LogSink::Contains("tw::Fade: no target"));
}

}  // namespace
