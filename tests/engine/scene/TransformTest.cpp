/*
 * Checks how a transform turns local values into world values and back under a parent that is
 * moved, turned and scaled. The fixture makes a fresh parent and child for each test, both roots
 * at first, and a test links them itself where it needs a hierarchy. Many expected numbers rest on
 * one rule: a turn of 90 degrees about y takes (x, y, z) to (z, y, -x). The last test swaps an
 * object's plain transform for a subclass and follows the links and the hooks across the swap.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/math/support/NearExpect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/HeadlessEngine.h"

namespace {
class Transforms : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = GameObject::Create("P")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    // One factor for all axes, so a turned child gets no shear and its world scale is a plain
    // product.
    parent->SetLocalScale({2, 2, 2});
    child = GameObject::Create("C")->transform();
    child->SetPosition({1, 2, 3});
    child->SetRotation(Quaternion::Euler(0, 30, 0));
  }
  HeadlessEngine engine;
  Transform* parent = nullptr;
  Transform* child = nullptr;
};

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
  // The local values are worked out from the world pose: the turn is 30 - 90 = -60, read back as
  // 300, and the scale is 1 / 2 = 0.5.
  child->SetParent(parent, true);
  ExpectNear(child->position(), {1, 2, 3}, "world position kept");
  ExpectSameRotation(child->rotation(), Quaternion::Euler(0, 30, 0), "world rotation kept");
  ExpectNear(child->lossyScale(), {1, 1, 1}, "world scale kept");
  ExpectNear(child->localScale(), {0.5f, 0.5f, 0.5f}, "local scale compensates");
  ExpectNear(child->localEulerAngles(), {0, 300, 0}, "local turn relative to the parent");

  child->SetParent(nullptr, false);
  ExpectNear(child->localPosition(), child->position(), "a root's local pose is its world pose");
  child->SetLocalPosition({1, 2, 3});
  child->SetLocalScale({1, 1, 1});
  // The local offset (1, 2, 3) is scaled to (2, 4, 6), turned to (6, 4, -2) and moved by the
  // parent's x of 10, which gives (16, 4, -2).
  child->SetParent(parent, false);
  ExpectNear(child->localPosition(), {1, 2, 3}, "local values kept");
  ExpectNear(child->position(), {16, 4, -2}, "world follows the parent: 10 + turn(2, 4, 6)");
  ExpectNear(child->lossyScale(), {2, 2, 2}, "scale follows the parent");

  child->SetParent(nullptr, true);
  ExpectNear(child->position(), {16, 4, -2}, "back to a root keeping the world position");
  ExpectNear(child->localScale(), {2, 2, 2}, "and the world scale");
}

TEST_F(Transforms, PointsRoundTripThroughNestedTurnsAndMirroringScales) {
  Transform* mid = GameObject::Create("M", parent)->transform();
  mid->SetLocalPosition({0, 1, -2});
  mid->SetLocalEulerAngles({30, 45, 10});
  // Mirroring and unequal factors on top of a turn: the inverse must undo move, turn and scale in
  // exactly the opposite order, or the round trip misses.
  mid->SetLocalScale({-1, 0.5f, 3});
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {-3, 2.5f, 7}, {100, -50, 0.25f}};
  for (Vector3 p : points) {
    Vector3 world = mid->TransformPoint(p);
    ExpectNear(mid->InverseTransformPoint(world), p, "round trip", 1e-3f);
    ExpectNear(mid->localToWorldMatrix().MultiplyPoint3x4(p), world, "matrix agrees", 1e-3f);
  }
  ExpectNear(mid->TransformPoint({0, 0, 0}), mid->position(), "the pivot");

  Transform* flat = GameObject::Create("Flat")->transform();
  flat->SetLocalScale({1, 0, 1});
  // Dividing by the scale would make y 5 / 0, so that axis has to be handled apart from x and z.
  Vector3 back = flat->InverseTransformPoint({1, 5, 1});
  EXPECT_EQ(back, Vector3(1, 0, 1)) << "a zero scale axis reads 0, never inf or NaN";
}

TEST_F(Transforms, DirectionsLookAtAndRotate) {
  Transform* t = GameObject::Create("T")->transform();
  t->SetEulerAngles({0, 90, 0});
  ExpectNear(t->forward(), {1, 0, 0}, "forward");
  ExpectNear(t->right(), {0, 0, -1}, "right");
  ExpectNear(t->up(), {0, 1, 0}, "up");

  t->SetRotation(Quaternion::identity());
  t->SetPosition({0, 0, 0});
  t->LookAt(Vector3{5, 0, 0});
  ExpectNear(t->eulerAngles(), {0, 90, 0}, "look east");
  t->LookAt(Vector3{0, -5, 0});
  ExpectNear(t->forward(), {0, -1, 0}, "look straight down");
  Quaternion before = t->rotation();
  // The direction to the target has zero length here, so there is no rotation to derive and the
  // old one must stay.
  t->LookAt(Vector3{0, 0, 0});
  EXPECT_EQ(t->rotation(), before) << "a target at the pivot changes nothing";

  Transform* c = GameObject::Create("Child", parent)->transform();
  c->Rotate({90, 0, 0}, Space::Self);
  ExpectNear(c->forward(), {0, -1, 0}, "pitch about its own x, under a parent turned east");
  c->SetLocalRotation(Quaternion::identity());
  // Under the parent the child starts out facing (1, 0, 0), and a quarter turn about the world z
  // lifts that to (0, 1, 0).
  c->Rotate({0, 0, 90}, Space::World);
  ExpectNear(c->forward(), {0, 1, 0}, "roll about the world z");
  c->SetLocalRotation(Quaternion::identity());
  c->Rotate({0, 1, 0}, -90, Space::Self);
  ExpectNear(c->forward(), {0, 0, 1}, "angle-axis undoes the parent's turn");
}

TEST_F(Transforms, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 set, read;
  };
  // Each pitch lies within 90 degrees of level, where a rotation reads back as one definite set of
  // angles.
  const Case cases[] = {
      {{-10, 0, 0}, {350, 0, 0}}, {{0, -90, 0}, {0, 270, 0}}, {{0, 0, 370}, {0, 0, 10}},
      {{0, 360, 0}, {0, 0, 0}},   {{20, 45, 300}, {20, 45, 300}},
  };
  for (const auto& c : cases) {
    child->SetLocalEulerAngles(c.set);
    ExpectNear(child->localEulerAngles(), c.read, "euler read back", 1e-3f);
  }
}

TEST_F(Transforms, AParentInsideTheSubtreeIsRefused) {
  child->SetParent(parent);
  // Accepting this would close a loop of parents, and a walk up to the root would never end.
  parent->SetParent(child);
  EXPECT_EQ(parent->parent(), nullptr);
  child->SetParent(child);
  EXPECT_EQ(child->parent(), parent);
  EXPECT_TRUE(LogSink::Contains("SetParent of \"P\" under its own subtree ignored"));
  EXPECT_TRUE(child->IsChildOf(parent));
  EXPECT_TRUE(child->IsChildOf(child));
  EXPECT_FALSE(parent->IsChildOf(child));
  EXPECT_EQ(child->root(), parent);
}

// A transform subclass as the UI's rect transform is: it hears re-parenting and child changes.
class HookedTransform : public Transform {
 public:
  int parentChanges = 0;
  int childChanges = 0;
  int wakes = 0;
  void Wake() override { ++wakes; }

 protected:
  void OnTransformParentChanged() override { ++parentChanges; }
  void OnTransformChildrenChanged() override { ++childChanges; }
};

TEST_F(Transforms, ADerivedTransformReplacesThePlainOneInPlace) {
  child->SetParent(parent);
  GameObject* kid = GameObject::Create("Kid", child);
  child->SetLocalPosition({4, 5, 6});
  GameObject* obj = child->gameObject();

  // The test goes on with obj and hooked from here, because child points at the transform that was
  // replaced.
  auto* hooked = obj->AddComponent<HookedTransform>();
  EXPECT_EQ(obj->transform(), hooked);
  EXPECT_EQ(obj->GetComponent<Transform>(), hooked);
  EXPECT_EQ(obj->AddComponent<HookedTransform>(), hooked) << "only one transform";
  EXPECT_EQ(hooked->wakes, 1) << "it wakes like any component added to an active object";
  EXPECT_TRUE(hooked->isActiveAndEnabled());
  EXPECT_EQ(hooked->localPosition(), Vector3(4, 5, 6));
  EXPECT_EQ(hooked->parent(), parent);
  EXPECT_EQ(parent->GetChild(0), hooked);
  EXPECT_EQ(kid->transform()->parent(), hooked);
  EXPECT_EQ(parent->Find("C/Kid"), kid->transform());

  GameObject::Create("Second", hooked);
  // Second sits at index 1 behind Kid, so this is a real move. It is the second change counted:
  // taking over Kid in the swap raised no call.
  hooked->GetChild(1)->SetAsFirstSibling();
  EXPECT_EQ(hooked->childChanges, 2);
  hooked->SetParent(nullptr);
  EXPECT_EQ(hooked->parentChanges, 1);
  Destroy(kid);
  EXPECT_EQ(hooked->childChanges, 3);
}
}  // namespace
