/*
 * Tests the tweens that move, turn, scale and hop a transform, by stepping a hand-driven clock and
 * comparing the transform with worked-out values. Frames are 100 ticks and a second is 3000, so a
 * tween of one second takes 30 frames and Frames(15) lands halfway. Linear easing is set where a
 * midpoint is checked against a fraction of the path. End values are compared exactly where the
 * tween writes them directly, and with a tolerance where a parent or a rotation adds arithmetic.
 */
#include <cmath>

#include "engine/math/support/NearExpect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenFixture.h"
#include "engine/tween/transform/TransformTweens.h"

namespace {
class TransformTweens : public TweenFixture {
 protected:
  // Also called by hand inside a test to start over: it resets clock, tweens and scene, and points
  // object and t at a new object, so pointers taken before the call must not be reused.
  void SetUp() override {
    TweenFixture::SetUp();
    Scene::Instance().Reset();
    object = GameObject::Create("zub");
    t = object->transform();
  }
  void TearDown() override {
    TweenFixture::TearDown();
    Scene::Instance().Reset();
  }
  GameObject* object = nullptr;
  Transform* t = nullptr;
};
}  // namespace

TEST_F(TransformTweens, MovesInWorldAndLocalSpaceEndExactly) {
  const Vector3 end{0.1f, 0.7f, -0.3f};
  tw::Move(t, end, 1);
  Frames(30);
  EXPECT_EQ(t->position(), end);

  // Under a moved parent the world end holds up to the parent's own arithmetic.
  Transform* parent = GameObject::Create("parent")->transform();
  parent->SetPosition({10, 0, 0});
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  // The child starts at world (10, 0, 0) through its parent, so halfway to x 0.1 is (10 + 0.1) / 2
  // = 5.05. A tween that mixed up local and world space would miss this.
  tw::Move(t, end, 1).SetEase(Ease::Linear);
  Frames(15);
  ExpectNear(t->position(), {5.05f, 0.35f, -0.15f}, "halfway in world space");
  Frames(15);
  ExpectNear(t->position(), end, "world end under a parent", 1e-6f);

  tw::LocalMove(t, {1, 2, 3}, 0.5f).SetRelative();
  // Reading the position after making the tween is fine: without a delay it takes its start in the
  // first pass, which has not run yet.
  const Vector3 local = t->localPosition();
  Frames(15);
  EXPECT_EQ(t->localPosition(), local + Vector3(1, 2, 3));
}

// Three tweens of different lengths share one position. They end in frames 5, 15 and 8, and y goes
// from 5 to 5 + 0.75. If one of them wrote the whole vector from its own start, it would undo the
// others' axes.
TEST_F(TransformTweens, SingleAxisMovesLeaveTheOtherAxesToOtherTweens) {
  t->SetPosition({0, 5, 0});
  tw::MoveX(t, 1, 0.15f).SetEase(Ease::Linear);
  tw::MoveZ(t, 2, 0.5f).SetEase(Ease::Linear);
  tw::LocalMoveY(t, 0.75f, 0.25f).SetRelative();
  Frames(15);
  EXPECT_EQ(t->position(), Vector3(1, 5.75f, 2));
}

namespace {
struct RotateCase {
  const char* what;
  Vector3 startEuler;
  Vector3 end;
  RotateMode mode;
  Quaternion atHalf;
  Quaternion atEnd;
};
}  // namespace

TEST_F(TransformTweens, RotateModesTurnTheShortWayLiterallyOrAboutOwnAxes) {
  const Quaternion pitched = Quaternion::Euler(30, 0, 0);
  // Shortest turns 0 to 270 as -90, so half is -45. Beyond360 keeps the literal angle: 90 to 450
  // passes 270 halfway and ends looking like 90. LocalAxisAdd multiplies the turn on the right of
  // the start rotation, so the 30 degree pitch survives.
  const RotateCase cases[] = {
      {"shortest", {0, 0, 0}, {0, 270, 0}, RotateMode::Shortest, Quaternion::Euler(0, -45, 0),
       Quaternion::Euler(0, 270, 0)},
      {"beyond 360", {0, 0, 0}, {0, -360, 0}, RotateMode::Beyond360, Quaternion::Euler(0, 180, 0),
       Quaternion::identity()},
      {"own axes", {30, 0, 0}, {0, -360, 0}, RotateMode::LocalAxisAdd, pitched * Quaternion::Euler(0, -180, 0),
       pitched},
      {"beyond 360 past a turn", {0, 90, 0}, {0, 450, 0}, RotateMode::Beyond360, Quaternion::Euler(0, 270, 0),
       Quaternion::Euler(0, 90, 0)},
  };
  for (const auto& c : cases) {
    SetUp();
    t->SetEulerAngles(c.startEuler);
    tw::Rotate(t, c.end, 1, c.mode).SetEase(Ease::Linear);
    Frames(15);
    ExpectSameRotation(t->rotation(), c.atHalf, c.what);
    Frames(15);
    ExpectSameRotation(t->rotation(), c.atEnd, c.what);
  }

  // Local turns keep the parent's rotation out of it.
  SetUp();
  Transform* parent = GameObject::Create("axis parent")->transform();
  parent->SetEulerAngles({0, 90, 0});
  t->SetParent(parent, false);
  tw::LocalRotate(t, {0, -360, 0}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
  // 800 of 3000 ticks times -360 gives -96 degrees. The parent's 90 must not show up in the local
  // rotation.
  Frames(8);  // 0.2667 of a turn, about own y
  ExpectSameRotation(t->localRotation(), Quaternion::Euler(0, -96, 0), "local, a quarter-ish turn");
  Frames(22);
  ExpectSameRotation(t->localRotation(), Quaternion::identity(), "local, full turn");
}

TEST_F(TransformTweens, LookAtTurnsToFaceThePointReadAtStart) {
  t->SetPosition({0, 1, 0});
  tw::LookAt(t, {0, 1, -10}, 0.15f).SetEase(Ease::Linear);
  t->SetPosition({0, 1, 0});
  Frames(5);
  ExpectNear(t->forward(), {0, 0, -1}, "faces the viewer");

  // A point at the pivot leaves the rotation alone.
  t->SetEulerAngles({0, 45, 0});
  // The direction to the point has zero length here, so there is nothing to face.
  tw::LookAt(t, t->position(), 0.1f);
  Frames(3);
  ExpectSameRotation(t->rotation(), Quaternion::Euler(0, 45, 0), "no turn");
}

TEST_F(TransformTweens, ScaleUniformOrPerAxis) {
  t->SetLocalScale({0.75f, 0.75f, 1});
  tw::Scale(t, {1, 1, 1}, 0.42f).SetEase(Ease::OutBack);
  // 0.42 s is 1260 ticks, which ends in frame 13. OutBack overshoots on the way, yet the last
  // write must be exactly the end.
  Frames(13);
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
  tw::Scale(t, 0.0f, 0.25f);
  Frames(8);
  EXPECT_EQ(t->localScale(), Vector3(0, 0, 0));
}

TEST_F(TransformTweens, JumpArcsAboveTheStraightLineAndLandsExactly) {
  t->SetPosition({0, 0, 0});
  const Vector3 target{2, -1, 0.3f};
  tw::Jump(t, target, 1.5f, 1, 0.5f).SetEase(Ease::Linear);
  Frames(3);  // a fifth of the way
  // The height is the straight line plus an arc of 4 * t * (1 - t) * 1.5. At t = 0.2 that is -0.2
  // + 0.96 = 0.76.
  ExpectNear(t->position(), {0.4f, -0.2f + 4 * 0.2f * 0.8f * 1.5f, 0.06f}, "rising");
  Frames(12);
  EXPECT_EQ(t->position(), target);

  // Two hops touch down halfway.
  tw::Jump(t, {4, -1, 0.3f}, 1, 2, 1);
  Frames(15);
  EXPECT_NEAR(t->position().y, -1, 1e-4f);
  Frames(15);
  EXPECT_EQ(t->position(), Vector3(4, -1, 0.3f));
}

TEST_F(TransformTweens, ADestroyedObjectEndsItsTweensSilentlyAnInactiveOneKeepsThem) {
  GameObject* kid = GameObject::Create("KID");
  int kidDone = 0, zubDone = 0;
  tw::LocalMove(kid->transform(), {0, 0, 0}, 1.5f).OnComplete([&] { ++kidDone; });
  kid->transform()->SetLocalPosition({0, 3, 0});
  object->SetActive(false);
  tw::Move(t, {2, 0, 0}, 0.5f).OnComplete([&] { ++zubDone; });
  // The kid's tween needs 45 frames, so it is cut off in the middle, and the 60 frames that follow
  // would reveal a late completion.
  Frames(10);
  Destroy(kid);
  Frames(60);
  EXPECT_EQ(kidDone, 0);
  EXPECT_EQ(zubDone, 1);
  EXPECT_EQ(t->position(), Vector3(2, 0, 0));
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TransformTweens, NoTransformGivesAnInactiveHandle) {
  Tween none = tw::Move(nullptr, {1, 1, 1}, 1);
  EXPECT_FALSE(none.IsActive());
  EXPECT_TRUE(LogSink::Contains("tw::Move: no transform"));
  // Chained calls on an inactive handle must do nothing, even a kill that asks for completion.
  none.SetDelay(1).Kill(true);
  Frames(40);
}
