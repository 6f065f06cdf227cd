/*
 * Checks the tween helpers of ViewUtils by recomputing, at every frame, the value that a fade,
 * move or scale should have and comparing it with the scene. Progress and Done model a tween's
 * timing in whole clock ticks; the tests combine them with EaseValue and also expect the callback
 * and the tween's active flag to change on the very frame where Done turns true. Tables of cases
 * run many helpers through one loop, which steps a frame after its checks and goes on a little
 * past the end to catch repeated callbacks. The last test covers targets that lack the part to
 * animate.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "OverlayScene.h"
#include "core/ui/BaseButton.h"
#include "engine/loop/GameClock.h"
#include "engine/tween/Ease.h"

namespace {

// A frame of 1/30 s is 100 ticks, which makes 3000 ticks a second; a fade of 0.6 s is 1800 ticks
// or 18 frames.
constexpr int kTicksPerFrame = 100;

int Ticks(float seconds) { return static_cast<int>(SecondsToTicks(seconds)); }

// Linear progress of a tween of the given length after delay, f frames after it was made.
float Progress(int frame, float delay, float seconds) {
  // Whole ticks keep the frame on which a delay ends exact. With a delay of 0.2 s and a length of
  // 0.6 s, frame 9 gives 900 - 600 = 300 ticks of 1800, a progress of 1/6.
  const int t = frame * kTicksPerFrame - Ticks(delay);
  if (t < 0) return 0;
  // A zero-length tween jumps to its end as soon as its delay is over; this also keeps the
  // division below from being by zero.
  if (Ticks(seconds) == 0) return 1;
  return std::min(1.0f, static_cast<float>(t) / static_cast<float>(Ticks(seconds)));
}

// True once a tween made f frames ago has completed; even a zero-length one completes in a frame's tween pass.
bool Done(int frame, float delay, float seconds) {
  // The frame >= 1 part matters for zero length without delay: the value may already be final when
  // the tween is made, but the callback waits for the first frame.
  return frame >= 1 && frame * kTicksPerFrame >= Ticks(delay) + Ticks(seconds);
}

// Holds the animated panel and one callback counter. Tests that loop over cases must set calls
// back to zero before each one.
class Animations : public OverlayScene {
 protected:
  Animations() { target = Panel("Target", ui)->gameObject(); }

  Image* image() { return target->GetComponent<Image>(); }
  CanvasGroup* AddGroup(float alpha) {
    auto* group = target->AddComponent<CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
  }
  ViewUtils::Callback Count() {
    // Captures the fixture, so the callback must not outlive it; the engine that runs the tweens
    // is a member of the same fixture.
    return [this] { ++calls; };
  }

  GameObject* target = nullptr;
  int calls = 0;
};

// before is the alpha planted on the target, start the alpha expected as soon as the helper
// returns. They differ where the helper resets the alpha: "FadeOutImage from one" plants 0.2 and
// must start at 1.
struct FadeCase {
  const char* name;
  bool group;
  float before;
  float start;
  float end;
  float delay;
  float seconds;
  std::function<Tween(GameObject*, ViewUtils::Callback)> run;
};

TEST_F(Animations, FadesAreLinearWaitForTheirDelayAndCallBackOnceAtTheEnd) {
  const FadeCase cases[] = {
      {"FadeImage", false, 1, 1, 0.3f, 0, 0.6f,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::FadeImage(g, 0.3f, 0.6f, 0, cb); }},
      {"FadeInImage from zero", false, 0.5f, 0, 1, 0.2f, 0.6f,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::FadeInImage(g, 0.6f, 0.2f, cb, true); }},
      {"FadeInImage from its alpha", false, 0.5f, 0.5f, 1, 0, 0.6f,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::FadeInImage(g, 0.6f, 0, cb, false); }},
      {"FadeOutImage from one", false, 0.2f, 1, 0, 0.1f, 0.5f,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::FadeOutImage(g, 0.5f, 0.1f, cb, true); }},
      {"FadeOutImage from its alpha", false, 0.6f, 0.6f, 0, 0, 0.5f,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::FadeOutImage(g, 0.5f, 0, cb, false); }},
      {"FadeCanvasGroup", true, 1, 1, 0.5f, 0.2f, 0.6f,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::FadeCanvasGroup(g, 0.5f, 0.6f, 0.2f, cb); }},
      {"FadeInCanvasGroup", true, 0, 0, 1, 0, 0.3f,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::FadeInCanvasGroup(g, 0.3f, 0, cb); }},
      {"FadeOutCanvasGroup", true, 1, 1, 0, 0.1f, 0.3f,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::FadeOutCanvasGroup(g, 0.3f, 0.1f, cb); }},
      {"FadeIn", true, 0.7f, 0, 1, 0.2f, 0.14f,
       [](GameObject* g, ViewUtils::Callback cb) {
         // FadeIn takes no length, so the 0.14 s in this row is the one it applies itself: 600
         // ticks of delay and 420 of fade end on frame 11.
         return ViewUtils::FadeIn(g->GetComponent<CanvasGroup>(), 0.2f, cb);
       }},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh panel for each case keeps a canvas group or colour from an earlier case out of the
    // next one.
    target->SetActive(false);
    target = Panel(c.name, ui)->gameObject();
    // The channels differ from each other so that a fade which disturbs the colour is noticed;
    // with a group the image starts opaque and has to stay so.
    image()->SetColor(Color{0.2f, 0.4f, 0.6f, c.group ? 1 : c.before});
    CanvasGroup* group = c.group ? AddGroup(c.before) : nullptr;
    auto alpha = [&] { return group ? group->alpha() : image()->color().a; };
    calls = 0;
    Tween tween = c.run(target, Count());
    // Runs one frame beyond the completing one: an 18-frame fade is checked from frame 0 to 19, so
    // the callback count is read again after the end.
    for (int frame = 0; !Done(frame - 2, c.delay, c.seconds); ++frame) {
      SCOPED_TRACE(frame);
      // During the delay Progress is 0, so the alpha must already hold the start value and not the
      // one planted before the call.
      EXPECT_NEAR(alpha(), c.start + (c.end - c.start) * Progress(frame, c.delay, c.seconds), 1e-4f);
      EXPECT_EQ(calls, Done(frame, c.delay, c.seconds) ? 1 : 0);
      EXPECT_EQ(tween.IsActive(), !Done(frame, c.delay, c.seconds));
      Frames();
    }
    EXPECT_EQ(image()->color().r, 0.2f);
    EXPECT_EQ(image()->color().b, 0.6f);
    if (group) {
      EXPECT_EQ(image()->color().a, 1);
    }
  }
}

// end is the whole expected position, including the coordinate that the helper must leave alone.
struct MoveCase {
  const char* name;
  Vector2 end;
  Ease ease;
  std::function<Tween(GameObject*, ViewUtils::Callback)> run;
};

TEST_F(Animations, MovesChangeOneAnchoredCoordinateWithTheirEase) {
  const Vector2 home{100, -50};
  const MoveCase cases[] = {
      {"MoveX", {400, -50}, kDefaultEase,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::MoveX(g, 400, 0.5f, 0.1f, cb); }},
      {"MoveY default", {100, 250}, kDefaultEase,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::MoveY(g, 250, 0.5f, 0.1f, cb); }},
      {"MoveY linear", {100, 250}, Ease::Linear,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::MoveY(g, 250, 0.5f, 0.1f, cb, Ease::Linear); }},
      {"MoveY out back", {100, -350}, Ease::OutBack,
       [](GameObject* g, ViewUtils::Callback cb) {
         return ViewUtils::MoveY(g, -350, 0.5f, 0.1f, cb, Ease::OutBack);
       }},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = RectOf(target);
    // Each case starts from the same place, because the one before left the target at its own end.
    rt->SetAnchoredPosition(home);
    calls = 0;
    c.run(target, Count());
    // The delay of 0.1 s and the move of 0.5 s end on frame 18; the last passes check that the
    // target rests there.
    for (int frame = 0; frame <= 20; ++frame) {
      SCOPED_TRACE(frame);
      const float eased = EaseValue(c.ease, Progress(frame, 0.1f, 0.5f));
      // For the coordinate that is not moved, end equals home, so the expected value stays
      // constant whatever the ease gives.
      EXPECT_NEAR(rt->anchoredPosition().x, home.x + (c.end.x - home.x) * eased, 1e-2f);
      EXPECT_NEAR(rt->anchoredPosition().y, home.y + (c.end.y - home.y) * eased, 1e-2f);
      Frames();
    }
    EXPECT_EQ(rt->anchoredPosition(), c.end);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(Animations, AnchorSettersKeepTheOtherCoordinate) {
  RectTransform* rt = RectOf(target);
  rt->SetAnchoredPosition({10, 20});
  ViewUtils::SetRectAnchorX(target, -300);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(-300, 20));
  // The setters take a component as well as a scene object; here the image stands for the object
  // it sits on.
  ViewUtils::SetRectAnchorY(image(), 75);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(-300, 75));
}

TEST_F(Animations, FadeSlideImageSlidesBackHomeWhileTheImageFadesInOverTheFirstHalf) {
  RectTransform* rt = RectOf(target);
  rt->SetAnchoredPosition({200, 100});
  image()->SetAlpha(0.9f);
  // The offsets are subtracted from home to get the start: (200, 100) less (60, -40) is (140,
  // 140), and the slide then ends where the target was placed.
  Tween slide = ViewUtils::FadeSlideImage(target, 60, -40, 0.6f, 0.2f, Count());
  for (int frame = 0; frame <= 26; ++frame) {
    SCOPED_TRACE(frame);
    const float eased = EaseValue(kDefaultEase, Progress(frame, 0.2f, 0.6f));
    EXPECT_NEAR(rt->anchoredPosition().x, 140 + 60 * eased, 1e-2f);
    EXPECT_NEAR(rt->anchoredPosition().y, 140 - 40 * eased, 1e-2f);
    // The fade shares the delay but lasts 0.3 s, half of the slide, and starts from zero although
    // the image had 0.9. It is eased, unlike the plain fades above.
    EXPECT_NEAR(image()->color().a, EaseValue(kDefaultEase, Progress(frame, 0.2f, 0.3f)), 1e-4f);
    EXPECT_EQ(calls, Done(frame, 0.2f, 0.6f) ? 1 : 0);
    EXPECT_EQ(slide.IsActive(), !Done(frame, 0.2f, 0.6f));
    Frames();
  }
  EXPECT_EQ(rt->anchoredPosition(), Vector2(200, 100));
}

// firstScale is the scale expected at once and held through the delay.
struct ScaleCase {
  const char* name;
  float firstScale;
  std::function<Tween(GameObject*, ViewUtils::Callback)> run;
};

TEST_F(Animations, ScaleAnimationsStartAtTheirFirstScaleAndBounceToOne) {
  const ScaleCase cases[] = {
      {"ScaleAnimation", 0.4f,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::ScaleAnimation(g, 0.2f, 0.5f, 0.4f, cb); }},
      {"ShowAnimation", 0,
       [](GameObject* g, ViewUtils::Callback cb) { return ViewUtils::ShowAnimation(g, 0.2f, 0.5f, cb); }},
      {"AttentionToCodeAnimation", 0.7f,
       [](GameObject* g, ViewUtils::Callback cb) {
         return ViewUtils::AttentionToCodeAnimation(g->transform(), 0.2f, 0.5f, cb);
       }},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A scale of 2 is planted so that the first scale, and a z of 1, have to be written by the
    // call and cannot be left over.
    target->transform()->SetLocalScale({2, 2, 2});
    calls = 0;
    c.run(target, Count());
    // Keeps the largest scale seen: OutBack overshoots its end, so the peak must pass 1 before the
    // target settles there.
    float most = 0;
    for (int frame = 0; frame <= 24; ++frame) {
      SCOPED_TRACE(frame);
      const Vector3 scale = target->transform()->localScale();
      const float expected = c.firstScale + (1 - c.firstScale) * EaseValue(Ease::OutBack, Progress(frame, 0.2f, 0.5f));
      EXPECT_NEAR(scale.x, expected, 1e-4f);
      EXPECT_NEAR(scale.y, expected, 1e-4f);
      EXPECT_EQ(scale.z, 1);
      EXPECT_EQ(calls, Done(frame, 0.2f, 0.5f) ? 1 : 0);
      most = std::max(most, scale.x);
      Frames();
    }
    EXPECT_GT(most, 1);
    EXPECT_EQ(target->transform()->localScale(), Vector3(1, 1, 1));
  }
}

TEST_F(Animations, AnimateRectScaleIsInOutCubicAndSetRectScaleIsFlat) {
  ViewUtils::SetRectScale(target, 1);
  EXPECT_EQ(target->transform()->localScale(), Vector3(1, 1, 1));
  Tween tween = ViewUtils::AnimateRectScale(target, 0.5f, 0.4f, 0, Count());
  // The 0.4 s take 12 frames, so the checks fall at 1/2, 3/4 and the end. InOutCubic gives 0.5 and
  // 0.9375 there, hence scales of 0.75 and 0.53125.
  Frames(6);
  EXPECT_NEAR(target->transform()->localScale().x, 1 - 0.5f * EaseValue(Ease::InOutCubic, 0.5f), 1e-4f);
  Frames(3);
  EXPECT_NEAR(target->transform()->localScale().x, 1 - 0.5f * EaseValue(Ease::InOutCubic, 0.75f), 1e-4f);
  Frames(3);
  // Flat means that z keeps 1 while x and y shrink.
  EXPECT_EQ(target->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(tween.IsActive());
}

struct CommonCase {
  float duration;
  float delay;
};

// The fade of the common show and hide ends 0.06 s before the scale; a duration shorter than that fades in no time.
TEST_F(Animations, CommonShowFadesOverTheDurationLessSixHundredthsAndScalesOverTheDuration) {
  // The lengths lie on both sides of 0.06 s: 0.3 s leaves a fade of 0.24 s, while 0.06 s and less
  // leave none. The 0.04 s case with a delay must still stay transparent until frame 3.
  const CommonCase cases[] = {{0.3f, 0}, {0.5f, 0.2f}, {0.06f, 0}, {0.05f, 0}, {0.04f, 0.1f}, {0, 0}};
  for (const CommonCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "duration " << c.duration << " delay " << c.delay);
    const float fade = std::max(0.0f, c.duration - 0.06f);
    target->transform()->SetLocalScale({1, 1, 1});
    image()->SetAlpha(1);
    calls = 0;
    Tween scale = ViewUtils::ShowCommonAnimation(target, c.duration, c.delay, Count());
    // The end is set by the scale and not by the shorter fade, so the callback must wait for the
    // scale.
    for (int frame = 0; !Done(frame - 2, c.delay, c.duration); ++frame) {
      SCOPED_TRACE(frame);
      EXPECT_NEAR(image()->color().a, Progress(frame, c.delay, fade), 1e-4f);
      const float expected = 0.9f + 0.1f * EaseValue(Ease::InOutCubic, Progress(frame, c.delay, c.duration));
      EXPECT_NEAR(target->transform()->localScale().x, expected, 1e-5f);
      EXPECT_EQ(calls, Done(frame, c.delay, c.duration) ? 1 : 0);
      EXPECT_EQ(scale.IsActive(), !Done(frame, c.delay, c.duration));
      Frames();
    }
  }
}

TEST_F(Animations, CommonHideFadesTheImageOutAndShrinksToNineTenthsLeavingTheObjectOn) {
  // One length above the 0.06 s margin and one below it, where the image must vanish at once while
  // the scale still takes its time.
  const float durations[] = {0.3f, 0.04f};
  for (float duration : durations) {
    SCOPED_TRACE(duration);
    const float fade = std::max(0.0f, duration - 0.06f);
    target->transform()->SetLocalScale({1, 1, 1});
    image()->SetAlpha(0.8f);
    calls = 0;
    ViewUtils::HideCommonAnimation(target, duration, Count());
    for (int frame = 0; !Done(frame - 2, 0, duration); ++frame) {
      SCOPED_TRACE(frame);
      // The hide fades from the alpha the image has, here 0.8, whereas the show starts from zero.
      EXPECT_NEAR(image()->color().a, 0.8f * (1 - Progress(frame, 0, fade)), 1e-4f);
      const float expected = 1 - 0.1f * EaseValue(Ease::InOutCubic, Progress(frame, 0, duration));
      EXPECT_NEAR(target->transform()->localScale().x, expected, 1e-5f);
      EXPECT_EQ(calls, Done(frame, 0, duration) ? 1 : 0);
      Frames();
    }
    // The hide changes looks only, so switching the object off is left to the caller, for example
    // in the callback.
    EXPECT_TRUE(target->activeSelf());
  }
}

// Given the scene object, the common show fades its canvas group; given a component, the image of its object.
TEST_F(Animations, CommonShowFadesTheGroupOfASceneObjectAndTheImageOfAComponent) {
  CanvasGroup* group = AddGroup(1);
  // An alpha that the group's fade must not touch; the second half plants 0.5 on the group for the
  // same reason.
  image()->SetAlpha(0.8f);
  ViewUtils::ShowCommonAnimation(target, 0.3f);
  EXPECT_EQ(group->alpha(), 0);
  Frames(10);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_FLOAT_EQ(image()->color().a, 0.8f);

  group->SetAlpha(0.5f);
  auto* button = target->AddComponent<BaseButton>();
  // The same object passed through its button now has its image faded, although it still has a
  // canvas group: the argument's type decides, not the parts present.
  ViewUtils::ShowCommonAnimation(button, 0.3f);
  EXPECT_EQ(image()->color().a, 0);
  Frames(10);
  EXPECT_EQ(image()->color().a, 1);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

// An animation whose target lacks the part it moves is skipped with a warning; its callback still comes on time.
TEST_F(Animations, AMissingPartIsReportedAndTheCallbackStillComesOnTime) {
  GameObject* bare = CreateUiObject("Bare", ui);
  // This list hides the fixture's counter of the same name, because the order of the callbacks
  // matters here.
  std::vector<std::string> calls;
  ViewUtils::FadeImage(bare, 1, 0.2f, 0.1f, [&] { calls.push_back("image"); });
  ViewUtils::FadeIn(bare, 0, [&] { calls.push_back("group"); });
  ViewUtils::ShowCommonAnimation(bare, 0.3f, 0, [&] { calls.push_back("common"); });
  // A null target is accepted too, and named "no object" in the warning.
  ViewUtils::MoveX(nullptr, 5, 0.5f, 0, [&] { calls.push_back("move"); });
  EXPECT_TRUE(LogSink::Contains("ViewUtils: FadeImage finds no image on \"Bare\""));
  EXPECT_TRUE(LogSink::Contains("ViewUtils: FadeIn finds no canvas group on \"Bare\""));
  EXPECT_TRUE(LogSink::Contains("ViewUtils: MoveX finds no rectangle on no object"));
  // The group's callback is due on frame 5 (0.14 s), those of the image and the common show on
  // frame 9 (0.3 s each) and that of the move on frame 15. The two that fall on the same frame
  // come in the order they were requested.
  Frames(5);
  EXPECT_EQ(calls, std::vector<std::string>{"group"});
  Frames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"group", "image", "common"}));
  Frames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"group", "image", "common", "move"}));
}

}  // namespace
