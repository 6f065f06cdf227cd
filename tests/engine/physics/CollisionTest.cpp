/*
 * Checks when collision-enter messages are sent and to whom. Each test places boxes, attaches
 * listeners that append to one shared list, and runs frames on an engine whose physics phase steps
 * the world. Contacts are found during a frame, so a move or a change of state shows in the list
 * after the next Frame call. The order of entries matters in several checks, and the list is
 * cleared between phases of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Writes down every collision its object hears, as "<own object> hit <other object>".
struct CollisionLog : Component {
  // Not owned; it must be set before the first contact, because the handler writes through it
  // unchecked.
  std::vector<std::string>* out = nullptr;
  void OnCollisionEnter(const Collision& c) override {
    out->push_back(gameObject()->name() + " hit " + c.gameObject->name());
    EXPECT_EQ(c.transform, c.gameObject->transform());
    EXPECT_EQ(c.collider->gameObject(), c.gameObject);
  }
};

class CollisionTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    // A bare engine with the physics phase alone: the contacts are all these tests watch.
    engine.SetHook(FramePhase::Physics, [] { Physics::Step(); });
  }
  void Frame() { engine.RunFrame(1.0f / 30); }
  // Each call adds another listener, so an object passed in twice writes two entries per contact.
  CollisionLog* Listen(Component* c) {
    auto* log = c->gameObject()->AddComponent<CollisionLog>();
    log->out = &heard;
    return log;
  }
  // The character: collider 1.8 x 1.6 x 1.8 over its feet, kinematic body.
  BoxCollider* Zub(Vector3 pos) {
    // The centre is half the height above the root, so the box stands on y = 0 and reaches 0.9 to
    // each side.
    BoxCollider* box = Box("zub", pos, {1.8f, 1.6f, 1.8f}, 0, nullptr, {0, 0.8f, 0});
    box->gameObject()->SetTag("Game_Player");
    box->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return box;
  }

  Engine engine;
  std::vector<std::string> heard;
};

TEST_F(CollisionTest, BumpingIntoAStoneIsHeardOnceOnBothObjectsPerContactStart) {
  // The stone spans x from 1 to 3 and the character ends at 0.9. Their heights overlap, so x alone
  // decides the contact.
  BoxCollider* stone = Tile("Stone", 2, 0, 0);
  BoxCollider* zub = Zub({0, 0, 0});  // clear of the stone by 0.1
  Listen(stone);
  Listen(stone);  // every component of the object hears it
  Listen(zub);
  Frame();
  EXPECT_TRUE(heard.empty());

  // The cannot-move nudge: 0.15 forward reaches 0.05 into the stone.
  zub->transform()->SetPosition({0.15f, 0, 0});
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"Stone hit zub", "Stone hit zub", "zub hit Stone"}));
  heard.clear();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(heard.empty()) << "staying in contact is not a new contact";

  zub->transform()->SetPosition({0, 0, 0});
  // This frame lets the physics step see the two apart; without it the move away and back would go
  // unnoticed.
  Frame();
  zub->transform()->SetPosition({0.15f, 0, 0});
  Frame();
  EXPECT_EQ(heard.size(), 3u) << "touching again after parting starts a new contact";
}

TEST_F(CollisionTest, ContactNeedsABodyAndTwoLiveColliders) {
  BoxCollider* a = Box("A", {0, 0, 0}, {2, 2, 2});
  // A ends at x = 1 and B begins at 0.5, so they overlap throughout and the body and the enabled
  // state decide.
  BoxCollider* b = Box("B", {1.5f, 0, 0}, {2, 2, 2});
  Listen(a);
  Listen(b);
  Frame();
  EXPECT_TRUE(heard.empty()) << "two static colliders never collide";

  b->gameObject()->AddComponent<Rigidbody>();
  a->SetEnabled(false);
  Frame();
  EXPECT_TRUE(heard.empty()) << "a disabled collider touches nothing";
  a->SetEnabled(true);
  Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"A hit B", "B hit A"}));
  heard.clear();
  a->gameObject()->SetActive(false);
  // The contact has to be missing for one step before it can start again.
  Frame();
  a->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(heard.size(), 2u) << "hiding and showing one side starts the contact again";
}

TEST_F(CollisionTest, TouchingCountsButTrueShapesDecide) {
  struct Case {
    const char* what;
    Vector3 otherPos;
    float otherYaw;
    bool contact;
  };
  // The turned cube reaches 1.41 along x and z. In "corner gap" its bounding box starts at 2.35 -
  // 1.41 = 0.94, inside the body's edge at 1. Along the diagonal its face lies 3.32 - 1 = 2.32
  // from the origin, well past the body's corner at 1.41.
  const Case cases[] = {
      {"apart", {2.1f, 0, 0}, 0, false},
      {"faces touching", {2, 0, 0}, 0, true},
      {"overlapping", {1, 0, 0}, 0, true},
      // A cube turned 45 degrees near a corner: the bounding boxes overlap, the cubes do not.
      {"corner gap", {2.35f, 0, 2.35f}, 45, false},
      {"corner overlap", {1.9f, 0, 0}, 45, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case needs an empty world, since gtest runs SetUp once per test and not per table row.
    SetUp();
    heard.clear();
    BoxCollider* body = Box("Body", {}, {2, 2, 2});
    body->gameObject()->AddComponent<Rigidbody>();
    BoxCollider* other = Box("Other", c.otherPos, {2, 2, 2});
    other->transform()->SetLocalEulerAngles({0, c.otherYaw, 0});
    Listen(body);
    Frame();
    EXPECT_EQ(!heard.empty(), c.contact);
  }
}

// A piece of a broken stone: its own body and collider, made inside the stone's collision handler.
struct BurstOnTouch : Component {
  void OnCollisionEnter(const Collision& c) override {
    // The piece made below is a body inside the stone and touches it too; without this test it
    // would set off another burst.
    if (!c.gameObject->CompareTag("Game_Player")) return;
    ++bursts;
    GameObject* piece = GameObject::Create("Piece1", transform());
    piece->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    piece->AddComponent<Rigidbody>()->AddForce({-80, 100, 0}, ForceMode::Force);
    // Destroys the other party while its own message for this contact is still due.
    Destroy(c.gameObject);
  }
  int bursts = 0;
};

TEST_F(CollisionTest, HandlersMayCreateAndDestroyObjects) {
  BoxCollider* stone = Tile("Stone", 2, 0, 0);
  auto* burst = stone->gameObject()->AddComponent<BurstOnTouch>();
  // At 0.2 the character reaches 1.1, which is 0.1 into the stone.
  BoxCollider* zub = Zub({0.2f, 0, 0});
  Listen(zub);
  // The reference turns false once its object is destroyed, so it can be tested where the raw
  // pointer no longer may be used.
  auto zubRef = MakeRef(zub->gameObject());
  Frame();
  EXPECT_EQ(burst->bursts, 1);
  EXPECT_FALSE(zubRef);
  EXPECT_TRUE(heard.empty()) << "the character was destroyed before its turn";
  // Two more frames give the new piece time to touch the stone around it.
  Frame();
  Frame();
  GameObject* piece = stone->transform()->Find("Piece1")->gameObject();
  ASSERT_NE(piece, nullptr);
  auto* body = piece->GetComponent<Rigidbody>();
  ASSERT_EQ(body->forces().size(), 1u);
  EXPECT_EQ(body->forces()[0].force, (Vector3{-80, 100, 0}));
  // The force carries the number of the frame in which the handler added it, the first one run.
  EXPECT_EQ(body->forces()[0].frame, 1);
  EXPECT_EQ(burst->bursts, 1) << "the piece inside the stone does not count as the character";
}

}  // namespace
