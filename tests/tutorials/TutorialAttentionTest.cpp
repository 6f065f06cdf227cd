// The attention markers' pulse and placing, the marker layer's scaler and the example picture's choice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/LaunchTest.h"
#include "core/audio/SoundManagerEntity.h"
#include "engine/input/Screen.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tutorials/TutorialAttention.h"

namespace {

using Stage = GameViewUtil::Stage;

// The cast is unchecked, so the object must be a UI object whose transform really is a
// RectTransform.
RectTransform* RectOf(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }
RectTransform* RectOf(const Ref<Image>& image) { return RectOf(image->gameObject()); }

// Each test here starts on a freshly built scene and reaches the markers through their instance()
// accessors, so Build must have run before any of them is read.
class TutorialAttentionTest : public LaunchTest {
 protected:
  void SetUp() override { Build(); }

  // Moves and resizes the scene's own play button instead of creating an object. Every call
  // returns that same button, so a second call in one test also changes what the first one
  // returned.
  static GameObject* Target(Vector2 position, Vector2 size) {
    GameObject* target = GameObject::Find("CommandPanelTab/GamePlayButton");
    RectOf(target)->SetAnchoredPosition(position);
    RectOf(target)->SetSizeDelta(size);
    return target;
  }
  // The count is a running total over the sound's life, so tests compare two readings and never
  // expect an absolute value. at() throws if the sound is not in the map.
  static int Plays() { return SoundManager::Instance().entity()->soundMap.at("circle_attention")->playCount(); }
};

TEST_F(TutorialAttentionTest, EveryMarkerRegistersAndStartsHidden) {
  std::vector<TutorialAttention*> markers = {TutorialAttentionCircle::instance(), TutorialAttentionRect::instance(),
                                             TutorialAttentionSlider::instance(), TutorialAttentionABtn::instance(),
                                             TutorialAttentionABBtn::instance()};
  for (TutorialAttention* marker : markers) {
    ASSERT_NE(marker, nullptr);
    // Fatal on purpose: later tests index circles[1] and circles[0] directly.
    ASSERT_EQ(marker->circles.size(), 3u);
    for (const Ref<Image>& circle : marker->circles) {
      ASSERT_NE(circle.get(), nullptr) << marker->gameObject()->name();
      EXPECT_FALSE(circle->gameObject()->activeSelf()) << marker->gameObject()->name();
    }
  }
}

TEST_F(TutorialAttentionTest, ThePulseSoundsEveryOneAndAHalfSecondsAndTheCirclesFollowEachOther) {
  TutorialAttentionCircle* marker = TutorialAttentionCircle::instance();
  // The second argument asks for the circles to take the target's size as well as its position.
  marker->Show(Target(Vector2(100, -200), Vector2(300, 180)), true);
  for (const Ref<Image>& circle : marker->circles) EXPECT_TRUE(circle->gameObject()->activeSelf());

  // Seconds after Show at which the sound started, and circle 2's alpha and scale by frame.
  std::vector<float> plays;
  // Both vectors get one entry per frame from frame 1 on, so index i holds the state after frame i
  // + 1.
  std::vector<float> circle2Alpha, circle2Scale;
  int played = Plays();
  // The run has to cover the plays at 0, 1.5 and 3 s but stop before the one at 4.5 s, or the
  // count of three below no longer holds. With frames of 1/30 s, 100 of them last about 3.3 s.
  for (int frame = 1; frame <= 100; ++frame) {
    Frames(1);
    // A changed count marks the frame in which the sound started. The reading is renewed on every
    // pass, so each start is listed once.
    if (Plays() != played) plays.push_back(static_cast<float>(frame) * kFrame);
    played = Plays();
    circle2Alpha.push_back(marker->circles[1]->color().a);
    circle2Scale.push_back(RectOf(marker->circles[1])->localScale().x);
  }
  ASSERT_EQ(plays.size(), 3u);
  // Starts can only be seen at frame ends, so each time is allowed one and a half frames of error.
  EXPECT_NEAR(plays[0], 0, 1.5f * kFrame);
  EXPECT_NEAR(plays[1] - plays[0], 1.5f, 1.5f * kFrame);
  // Measured from the first play, not the second, so that a small drift in each period would add
  // up and show.
  EXPECT_NEAR(plays[2] - plays[0], 3.0f, 1.5f * kFrame);

  // Circle 2 holds full alpha and size through its 0.15 s delay, then fades out and grows within its 0.4 s.
  const int first = static_cast<int>(plays[0] / kFrame + 0.5f) - 1;
  // first turns the time of the first play back into a frame number, rounding with the 0.5, and
  // then into a vector index with the - 1. A play seen in frame 1 gives index 0. With frames of
  // 1/30 s, three frames later is 0.1 s, still inside the delay.
  EXPECT_FLOAT_EQ(circle2Alpha[first + 3], 1);
  EXPECT_FLOAT_EQ(circle2Scale[first + 3], 1);
  // Eight frames of 1/30 s are about 0.27 s, some 0.12 s into the fade, so alpha must lie strictly
  // between its two ends and the scale must have left 1.
  EXPECT_LT(circle2Alpha[first + 8], 1);
  EXPECT_GT(circle2Alpha[first + 8], 0);
  EXPECT_GT(circle2Scale[first + 8], 1);
  // Twenty such frames are about 0.67 s, past the 0.55 s at which delay and fade are both over.
  // The circle must then rest at its end values until the next pulse.
  EXPECT_FLOAT_EQ(circle2Alpha[first + 20], 0);
  EXPECT_FLOAT_EQ(circle2Scale[first + 20], 1.4f);

  marker->Hide();
  // Read after Hide, so only plays that a still running pulse would add can change it. The 120
  // frames are longer than the run above, which held two full periods.
  const int afterHide = Plays();
  Frames(120);
  EXPECT_EQ(Plays(), afterHide);
  for (const Ref<Image>& circle : marker->circles) EXPECT_FALSE(circle->gameObject()->activeSelf());
}

TEST_F(TutorialAttentionTest, HideAllStopsEveryMarker) {
  // Two markers of different types are started through different calls, so that stopping only one
  // of them, or only one kind of Show, would be noticed.
  TutorialAttentionRect::instance()->Show(Target(Vector2(0, 0), Vector2(100, 100)), true);
  TutorialAttentionABBtn::instance()->ShowTab(Target(Vector2(0, 0), Vector2(100, 100)), true);
  Frames(2);
  HideAllTutorialAttentions();
  // The 60 frames that follow must outlast one 1.5 s period, otherwise a pulse left running might
  // not sound again in time to be counted.
  const int plays = Plays();
  Frames(60);
  EXPECT_EQ(Plays(), plays);
  // The casts give the braced list one element type. Two different marker pointer types would not
  // deduce.
  for (TutorialAttention* m : {static_cast<TutorialAttention*>(TutorialAttentionRect::instance()),
                               static_cast<TutorialAttention*>(TutorialAttentionABBtn::instance())})
    for (const Ref<Image>& circle : m->circles) EXPECT_FALSE(circle->gameObject()->activeSelf());
}

TEST_F(TutorialAttentionTest, TheCirclesAreLaidOnTheTargetAsEachShowAsks) {
  // One way of showing a marker, with the local position and size that all of its circles must
  // have afterwards.
  struct Case {
    const char* what;
    std::function<void(TutorialAttention*, GameObject*)> show;
    Vector2 position;
    Vector2 size;
  };
  // The circles' authored size, read before any case runs because a sized Show overwrites it.
  // Cases that do not ask for the target's size expect this one.
  const Vector2 own = RectOf(TutorialAttentionSlider::instance()->circles[0])->sizeDelta();
  // The target's pivot sits at local (100, -200); it is 300 x 180.
  const std::vector<Case> cases = {
      {"Show sized", [](TutorialAttention* m, GameObject* t) { m->Show(t, true); }, {100, -200}, {300, 180}},
      {"Show at forceX", [](TutorialAttention* m, GameObject* t) { m->Show(t, false, 80); }, {80, -200}, own},
      {"Show then UpdatePosition",
       [](TutorialAttention* m, GameObject* t) {
         // The offsets are added to the target's position: 100 - 5 = 95 and -200 + 5 = -195.
         m->Show(t, true);
         m->UpdatePosition(t, -5, 5);
       },
       {95, -195},
       {300, 180}},
      {"ShowTab", [](TutorialAttention* m, GameObject* t) { m->ShowTab(t, false); }, {245, -285}, {300, 180}},
      {"ShowTab for A and B", [](TutorialAttention* m, GameObject* t) { m->ShowTab(t, true); }, {245, -375}, own},
      {"ShowTabB", [](TutorialAttention* m, GameObject* t) { m->ShowTabB(t); }, {95, -195}, {300, 180}},
  };
  GameObject* parent = GameObject::Find("CommandPanelTab");
  // The tab cases are offsets from the same (100, -200): ShowTab lands 145 to the right and 85
  // down, at (245, -285). For A and B it goes 175 down to -375 and leaves the size alone.
  for (const Case& c : cases) {
    GameObject* target = Target(Vector2(0, 0), Vector2(300, 180));
    // Measured as a local position, whatever the anchors make of it.
    target->transform()->SetLocalPosition(Vector3(100, -200, 0));
    // The expected positions are written in the panel's local space, so the target has to be a
    // direct child of it.
    ASSERT_EQ(target->transform()->parent(), parent->transform());
    TutorialAttention* marker = TutorialAttentionSlider::instance();
    // Undoes the 300 x 180 a previous case may have left, so that an unsized case is judged
    // against the authored size.
    for (const Ref<Image>& circle : marker->circles) RectOf(circle)->SetSizeDelta(own);
    c.show(marker, target);
    for (const Ref<Image>& circle : marker->circles) {
      EXPECT_TRUE(circle->gameObject()->activeSelf()) << c.what;
      EXPECT_NEAR(circle->transform()->localPosition().x, c.position.x, 1e-3f) << c.what;
      EXPECT_NEAR(circle->transform()->localPosition().y, c.position.y, 1e-3f) << c.what;
      EXPECT_EQ(RectOf(circle)->sizeDelta(), c.size) << c.what;
    }
    // Hidden again so that the next case's active check proves its own Show call.
    marker->Hide();
  }
}

// Has no SetUp that builds, unlike the fixture above, because the screen size must be set before
// the scene is built.
class AttentionScalerTest : public LaunchTest {
 protected:
  // Sets the resolution, applies it and only then builds, so that the layer comes up for the
  // requested screen. Call it once per test, in place of Build.
  RectTransform* LayerOn(int width, int height) {
    Screen::SetResolution(width, height);
    Screen::ApplyPending();
    Build();
    return RectOf(GameObject::Find("TutorialUI/Attention"));
  }
};

TEST_F(AttentionScalerTest, AScreenWiderThanTwentyThreeByTwelveShrinksTheMarkerLayer) {
  // 2960 / 1440 is about 2.056, above 23 / 12, which is about 1.917, so the scaler has to act.
  RectTransform* layer = LayerOn(2960, 1440);
  auto* scaler = layer->gameObject()->GetComponent<TutorialAttentionScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->scaleTransf.get(), layer);
  EXPECT_EQ(scaler->transf.get(), layer);
  // The height at which a layer of this aspect is 2760 wide: 2760 / 2.0556 is about 1342.7. The
  // width check below therefore comes to 2760 again.
  const float c = 2760.0f / (2960.0f / 1440.0f);
  EXPECT_NEAR(c, 1342.7f, 0.05f);
  EXPECT_NEAR(layer->rect().height, c, 0.05f);
  EXPECT_NEAR(layer->rect().width, 2960.0f / 1440.0f * c, 0.05f);
  // The scale is the reduced height over the full one, 1342.7 / 1440, about 0.932. It must be the
  // same on both axes or the circles would turn into ovals.
  EXPECT_NEAR(layer->localScale().x, 0.932f, 0.001f);
  EXPECT_FLOAT_EQ(layer->localScale().x, layer->localScale().y);
}

// 16 / 9 is about 1.78, below the 1.917 limit. The layer must keep its stretched anchors with no
// size offset, which means it simply fills its parent.
TEST_F(AttentionScalerTest, ASixteenByNineScreenLeavesTheLayerAlone) {
  RectTransform* layer = LayerOn(1920, 1080);
  EXPECT_EQ(layer->sizeDelta(), Vector2(0, 0));
  EXPECT_EQ(layer->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(layer->anchorMax(), Vector2(1, 1));
  EXPECT_EQ(layer->localScale(), Vector3(1, 1, 1));
}

using ExampleImageTest = LaunchTest;

TEST_F(ExampleImageTest, EachGuidedStageShowsItsPictureWhereItBelongs) {
  Build();
  GameObject* object = GameObject::Find("CommandPanelTab/TutorialExampleImage");
  auto* example = object->GetComponent<TutorialExampleImage>();
  ASSERT_NE(example, nullptr);
  // The two places a picture can take: most cases expect home, while SEQUENCE_4, LOOP_7 and JUMP_2
  // expect wide.
  const Vector2 home(611, -160), wide(384, -329);
  struct Case {
    Stage stage;
    int type;
    const char* picture;
    Vector2 position;
  };
  // The type picks between pictures only on some stages: IF_4 has one for each of 0, 1 and 2,
  // while LOOP_7 shows the same picture for 0 and 1. The last entry matters, since the check on
  // unguided stages expects its picture and place to remain.
  const Case cases[] = {
      {Stage::SEQUENCE_1, 0, "SEQUENCE_1", home},   {Stage::SEQUENCE_2, 1, "SEQUENCE_2", home},
      {Stage::SEQUENCE_4, 0, "SEQUENCE_4_1", wide}, {Stage::SEQUENCE_4, 1, "SEQUENCE_4_2", wide},
      {Stage::SEQUENCE_6, 0, "SEQUENCE_6", home},   {Stage::LOOP_1, 0, "LOOP_1", home},
      {Stage::LOOP_3, 1, "LOOP_3", home},           {Stage::LOOP_5, 2, "LOOP_5", home},
      {Stage::LOOP_7, 0, "LOOP_7", wide},           {Stage::LOOP_7, 1, "LOOP_7", wide},
      {Stage::IF_1, 0, "IF_1_1", home},             {Stage::IF_1, 2, "IF_1_2", home},
      {Stage::IF_4, 0, "IF_4_1", home},             {Stage::IF_4, 1, "IF_4_2", home},
      {Stage::IF_4, 2, "IF_4_3", home},             {Stage::JUMP_1, 0, "JUMP_1", home},
      {Stage::JUMP_2, 0, "JUMP_2", wide},           {Stage::JUMP_2, 2, "JUMP_2", wide},
  };
  RectTransform* rt = RectOf(object);
  Image* image = object->GetComponent<Image>();
  for (const Case& c : cases) {
    // Size and position are spoiled before each call, so values left by the previous case cannot
    // pass for the ones SetSprite must write.
    rt->SetSizeDelta(Vector2(10, 10));
    rt->SetAnchoredPosition(Vector2(0, 0));
    example->SetSprite(object, c.stage, c.type);
    ASSERT_NE(image->sprite(), nullptr) << c.picture;
    EXPECT_EQ(image->sprite()->name(), c.picture);
    EXPECT_EQ(rt->sizeDelta(), Vector2(560, 420)) << c.picture;
    EXPECT_EQ(rt->anchoredPosition(), c.position) << c.picture;
  }

  // Stages without a guided tutorial leave the picture as it stands.
  for (Stage stage : {Stage::SEQUENCE_3, Stage::LOOP_2, Stage::IF_2, Stage::MIXED_1}) {
    example->SetSprite(object, stage, 0);
    // JUMP_2 and wide are what the last case above left behind. Appending a case to that list
    // means changing these two lines as well.
    EXPECT_EQ(image->sprite()->name(), "JUMP_2");
    EXPECT_EQ(rt->anchoredPosition(), wide);
  }

  example->Show();
  EXPECT_TRUE(object->activeSelf());
  example->Hide();
  EXPECT_FALSE(object->activeSelf());
}

}  // namespace
