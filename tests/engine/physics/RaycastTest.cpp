#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/math/Quaternion.h"

namespace {

using RaycastTest = PhysicsFixture;

TEST_F(RaycastTest, DownwardProbeFindsTheTopTileOfEachStackAtExactDistances) {
  GameObject* stage = GameObject::Create("Stage");
  // Columns of tiles as the stage builder stacks them: base, fillers and the top tile.
  const int heights[] = {0, 7, 3, 1};
  for (int c = 0; c < 4; ++c)
    for (int a = 0; a <= heights[c]; ++a)
      Tile("T" + std::to_string(c) + "_" + std::to_string(a), c * 2.0f, static_cast<float>(a), 0, stage->transform());
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    RaycastHit hit;
    ASSERT_TRUE(Probe(c * 2.0f, 0, hit));
    EXPECT_EQ(hit.distance, 8.75f - heights[c]) << "exact, so 9 minus the distance truncates to the level";
    EXPECT_EQ(std::trunc(9 - hit.distance), static_cast<float>(heights[c]));
    EXPECT_EQ(hit.gameObject()->name(), "T" + std::to_string(c) + "_" + std::to_string(heights[c]));
    EXPECT_EQ(hit.point, (Vector3{c * 2.0f, heights[c] + 0.25f, 0}));
    EXPECT_EQ(hit.normal, Vector3::up());
  }
  RaycastHit hit;
  // On the edge between two columns the ray grazes both; the higher top is nearer, on either side.
  ASSERT_TRUE(Probe(1, 0, hit));
  EXPECT_EQ(hit.gameObject()->name(), "T1_7");
  ASSERT_TRUE(Probe(3, 0.999f, hit));
  EXPECT_EQ(hit.gameObject()->name(), "T1_7");
  ASSERT_TRUE(Probe(5, -1, hit));
  EXPECT_EQ(hit.gameObject()->name(), "T2_3");
  // Beside the stage, over a gap or out of reach, nothing is found.
  EXPECT_FALSE(Probe(-2, 0, hit));
  EXPECT_FALSE(Probe(0, 3, hit));
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_FALSE(Physics::Raycast({0, 30, 0}, Vector3::down(), 10, kCubeMask, hit));
}

TEST_F(RaycastTest, OnlyEnabledCollidersOnActiveObjectsInTheMaskAreHit) {
  BoxCollider* tile = Tile("Tile", 0, 0, 0);
  BoxCollider* above = Box("zub", {0, 1, 0}, {1.8f, 1.6f, 1.8f});  // layer 0, above the tile
  RaycastHit hit;
  struct Case {
    const char* what;
    int mask;
    const char* want;  // null: no hit
  };
  const Case masks[] = {
      {"tile layer only", kCubeMask, "Tile"},
      {"every layer", Physics::AllLayers, "zub"},
      {"default layers", Physics::DefaultRaycastLayers, "zub"},
      {"layer 0 only", 1, "zub"},
      {"no layer", 0, nullptr},
      {"layers 5 and 31", (1 << 5) | (1 << 31), nullptr},
  };
  for (const Case& c : masks) {
    SCOPED_TRACE(c.what);
    bool got = Physics::Raycast({0, 9, 0}, Vector3::down(), hit, 10, c.mask);
    EXPECT_EQ(got, c.want != nullptr);
    if (c.want) {
      EXPECT_EQ(hit.gameObject()->name(), c.want);
    }
  }

  // Disabling, deactivating and destroying take effect at once, without a frame in between.
  above->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 9, 0}, Vector3::down(), hit, 10, Physics::AllLayers));
  EXPECT_EQ(hit.gameObject()->name(), "Tile");
  above->SetEnabled(true);
  above->gameObject()->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 9, 0}, Vector3::down(), hit, 10, Physics::AllLayers));
  EXPECT_EQ(hit.gameObject()->name(), "Tile");
  above->gameObject()->SetActive(true);
  Destroy(above->gameObject());
  ASSERT_TRUE(Physics::Raycast({0, 9, 0}, Vector3::down(), hit, 10, Physics::AllLayers));
  EXPECT_EQ(hit.gameObject()->name(), "Tile");
  // A tile under an inactive pool is gone until the pool hands it out again.
  GameObject* pool = GameObject::Create("Pool");
  tile->transform()->SetParent(pool->transform());
  pool->SetActive(false);
  EXPECT_FALSE(Probe(0, 0, hit));
  pool->SetActive(true);
  EXPECT_TRUE(Probe(0, 0, hit));
  EXPECT_TRUE(Physics::Raycast({0, 9, 0}, Vector3::down()));
}

TEST_F(RaycastTest, DistanceLimitsOriginInsideAndBadRays) {
  Tile("Low", 0, 0, 0);
  Tile("High", 0, 3, 0);
  RaycastHit hit;
  // The high tile's top is 5.75 below the origin.
  EXPECT_TRUE(Physics::Raycast({0, 9, 0}, Vector3::down(), 5.75f, kCubeMask, hit));
  EXPECT_FALSE(Physics::Raycast({0, 9, 0}, Vector3::down(), 5.74f, kCubeMask, hit));
  // Any length of direction: the distance is in world units.
  ASSERT_TRUE(Physics::Raycast({0, 9, 0}, {0, -7, 0}, 10, kCubeMask, hit));
  EXPECT_EQ(hit.distance, 5.75f);
  // A ray that starts inside a box passes through it and finds the next one.
  ASSERT_TRUE(Physics::Raycast({0, 3, 0}, Vector3::down(), 10, kCubeMask, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Low");
  EXPECT_EQ(hit.distance, 2.75f);
  // Upwards from below the stage, the bottom face is met.
  ASSERT_TRUE(Physics::Raycast({0, -5, 0}, Vector3::up(), 10, kCubeMask, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Low");
  EXPECT_EQ(hit.distance, 4.25f);
  EXPECT_EQ(hit.normal, Vector3::down());

  const float nan = std::nanf("");
  const float inf = Physics::Infinity;
  struct Bad {
    const char* what;
    Vector3 origin, dir;
    float maxDistance;
  };
  const Bad bad[] = {
      {"zero direction", {0, 9, 0}, {0, 0, 0}, 10},
      {"not-a-number direction", {0, 9, 0}, {nan, -1, 0}, 10},
      {"infinite origin", {inf, 9, 0}, {0, -1, 0}, 10},
      {"negative distance", {0, 9, 0}, {0, -1, 0}, -1},
      {"not-a-number distance", {0, 9, 0}, {0, -1, 0}, nan},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    EXPECT_FALSE(Physics::Raycast(b.origin, b.dir, b.maxDistance, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider, nullptr);
  }
  EXPECT_TRUE(Physics::Raycast({0, 9, 0}, Vector3::down(), inf, kCubeMask, hit)) << "no limit";
}

TEST_F(RaycastTest, QuarterTurnsAndMirroringGiveExactBoxes) {
  struct Case {
    const char* what;
    Vector3 parentEuler, parentScale;
    Vector3 euler, scale, center, size;
    float x, z;        // where the ray comes down
    bool hits;
    float distance;    // from height 9
  };
  const Case cases[] = {
      // A 4 x 1 x 2 box turned a quarter about y spans 2 in x and 4 in z.
      {"turned, inside", {}, {1, 1, 1}, {0, 90, 0}, {1, 1, 1}, {}, {4, 1, 2}, 0.9f, 1.9f, true, 8.5f},
      {"turned, outside its new width", {}, {1, 1, 1}, {0, 90, 0}, {1, 1, 1}, {}, {4, 1, 2}, 1.5f, 0, false, 0},
      {"three quarters", {}, {1, 1, 1}, {0, 270, 0}, {1, 1, 1}, {}, {4, 1, 2}, -0.9f, -1.9f, true, 8.5f},
      // Upside down, the centre's offset flips, so the box's top lies 0.75 above the root.
      {"upside down", {}, {1, 1, 1}, {180, 0, 0}, {1, 1, 1}, {0, -0.25f, 0}, {2, 1, 2}, 0, 0, true, 8.25f},
      {"mirrored in x", {}, {1, 1, 1}, {}, {-1, 1, 1}, {3, 0, 0}, {2, 1, 2}, -3, 0, true, 8.5f},
      {"mirrored, old side empty", {}, {1, 1, 1}, {}, {-1, 1, 1}, {3, 0, 0}, {2, 1, 2}, 3, 0, false, 0},
      {"mirrored in y", {}, {1, 1, 1}, {}, {1, -2, 1}, {0, 1, 0}, {2, 1, 2}, 0, 0, true, 10.0f},
      // A turned, mirrored parent moves and turns its child box with it.
      {"under a turned parent", {0, 90, 0}, {1, 1, 1}, {}, {1, 1, 1}, {2, 0, 0}, {2, 1, 2}, 0, -2, true, 8.5f},
      {"under a mirrored parent", {}, {2, 1, -1}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {2, 1, 2}, 2, 0, true, 8.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalEulerAngles(c.parentEuler);
    parent->transform()->SetLocalScale(c.parentScale);
    BoxCollider* box = Box("Box", {}, c.size, 0, parent->transform(), c.center);
    box->transform()->SetLocalEulerAngles(c.euler);
    box->transform()->SetLocalScale(c.scale);
    RaycastHit hit;
    bool got = Physics::Raycast({c.x, 9, c.z}, Vector3::down(), 20, Physics::AllLayers, hit);
    EXPECT_EQ(got, c.hits);
    if (got && c.hits) {
      EXPECT_EQ(hit.distance, c.distance);
      EXPECT_EQ(hit.normal, Vector3::up());
    }
  }
}

TEST_F(RaycastTest, BoxesTurnedByOtherAnglesAreHitOnTheirTrueShape) {
  // A 2 x 2 x 2 cube turned 45 degrees about y: a diamond of half-diagonal sqrt(2) seen from above.
  BoxCollider* box = Box("Diamond", {}, {2, 2, 2});
  box->transform()->SetLocalEulerAngles({0, 45, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1.3f, 9, 0}, Vector3::down(), 20, Physics::AllLayers, hit));
  EXPECT_NEAR(hit.distance, 8, 1e-5);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5);
  EXPECT_FALSE(Physics::Raycast({1.3f, 9, 0.3f}, Vector3::down(), 20, Physics::AllLayers, hit))
      << "inside the bounding box but outside the cube";
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, Vector3::left(), 20, Physics::AllLayers, hit));
  EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-5);
  EXPECT_NEAR(std::fabs(hit.normal.z), std::sqrt(0.5f), 1e-5);
  // A box flattened to nothing while turned cannot be hit, and nothing breaks.
  box->transform()->SetLocalScale({0, 1, 1});
  NextFrame();
  EXPECT_FALSE(Physics::Raycast({0.1f, 9, 0.1f}, Vector3::down(), 20, Physics::AllLayers, hit));
}

TEST_F(RaycastTest, MovesAreSeenNextFrameOrAfterASyncAndShapeChangesAtOnce) {
  BoxCollider* tile = Tile("Tile", 0, 0, 0);
  RaycastHit hit;
  ASSERT_TRUE(Probe(0, 0, hit));
  tile->transform()->SetPosition({10, 2, 0});
  NextFrame();
  ASSERT_TRUE(Probe(10, 0, hit));
  EXPECT_EQ(hit.distance, 6.75f);
  EXPECT_FALSE(Probe(0, 0, hit));

  tile->transform()->SetPosition({20, 0, 0});
  Physics::SyncTransforms();
  EXPECT_TRUE(Probe(20, 0, hit));

  tile->SetSize({2, 3, 2});
  ASSERT_TRUE(Probe(20, 0, hit));
  EXPECT_EQ(hit.distance, 7.75f);
  tile->SetCenter({0, 0, 0});
  ASSERT_TRUE(Probe(20, 0, hit));
  EXPECT_EQ(hit.distance, 7.5f);
  Tile("New", 40, 1, 0);
  EXPECT_TRUE(Probe(40, 0, hit)) << "a new collider is found in the frame it was made";

  // Moving, turning or swapping an ancestor carries the boxes below it along.
  GameObject* pool = GameObject::Create("Pool");
  GameObject* other = GameObject::Create("Other");
  other->transform()->SetPosition({0, 0, 50});
  BoxCollider* pooled = Tile("Pooled", 0, 0, 0, pool->transform());
  NextFrame();
  EXPECT_TRUE(Probe(0, 0, hit));
  pool->transform()->SetPosition({0, 0, -30});
  NextFrame();
  EXPECT_FALSE(Probe(0, 0, hit));
  ASSERT_TRUE(Probe(0, -30, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Pooled");
  pool->transform()->SetEulerAngles({0, 90, 0});
  pooled->transform()->SetLocalPosition({4, 0, 0});
  NextFrame();
  ASSERT_TRUE(Probe(0, -34, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Pooled");
  pooled->transform()->SetParent(other->transform(), false);
  NextFrame();
  ASSERT_TRUE(Probe(4, 50, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Pooled");
  EXPECT_EQ(tile->bounds().center, (Vector3{20, 0, 0}));
  EXPECT_EQ(tile->bounds().size(), (Vector3{2, 3, 2}));
}

// The grid must answer exactly as testing every collider would, wherever rays and boxes fall.
TEST_F(RaycastTest, GridAgreesWithTestingEveryCollider) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-30, 30), small(0.2f, 3), unit(-1, 1);
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 300; ++i) {
    Vector3 size{small(rng), small(rng), small(rng)};
    if (i % 50 == 0) size = {40, 0.5f, 25};  // wider than many cells
    boxes.push_back(Box("B" + std::to_string(i), {pos(rng), pos(rng) / 3, pos(rng)}, size, i % 3 == 0 ? 8 : 0));
  }
  // Boxes on whole-number edges, the way tiles meet.
  for (int i = 0; i < 20; ++i) boxes.push_back(Box("E" + std::to_string(i), {i * 2.0f - 20, 0, 0}, {2, 1, 2}, 8));

  std::vector<Bounds> shapes;
  for (BoxCollider* b : boxes) shapes.push_back(b->bounds());
  auto reference = [&](Vector3 o, Vector3 d, float maxDistance, int mask, std::string& name) {
    float best = Physics::Infinity;
    for (size_t i = 0; i < boxes.size(); ++i) {
      BoxCollider* b = boxes[i];
      if (((mask >> b->gameObject()->layer()) & 1) == 0) continue;
      Vector3 lo = shapes[i].min(), hi = shapes[i].max();
      double tmin = -1e30, tmax = 1e30;
      bool miss = false;
      const double od[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
      const double l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
      for (int k = 0; k < 3 && !miss; ++k) {
        if (dd[k] == 0) {
          miss = od[k] < l[k] || od[k] > h[k];
          continue;
        }
        double a = (l[k] - od[k]) / dd[k], c = (h[k] - od[k]) / dd[k];
        if (a > c) std::swap(a, c);
        tmin = std::max(tmin, a);
        tmax = std::min(tmax, c);
      }
      if (miss || tmin > tmax || tmin < 0 || tmin > maxDistance) continue;
      if (static_cast<float>(tmin) < best) {
        best = static_cast<float>(tmin);
        name = b->gameObject()->name();
      }
    }
    return best;
  };

  int hits = 0;
  for (int i = 0; i < 2000; ++i) {
    Vector3 o{pos(rng), 12, pos(rng)};
    Vector3 d = Vector3::down();
    if (i % 4 == 1) d = Vector3{unit(rng), -1, unit(rng)}.normalized();
    if (i % 4 == 2) d = Vector3{unit(rng), unit(rng) * 0.2f, unit(rng)}.normalized();
    if (i % 8 == 3) o = {std::round(o.x), 12, 0.5f};  // right on the shared edges
    float maxDistance = i % 5 == 0 ? 8 : 100;
    int mask = i % 3 == 0 ? (1 << 8) : Physics::AllLayers;
    std::string want;
    float wantT = reference(o, d, maxDistance, mask, want);
    RaycastHit hit;
    bool got = Physics::Raycast(o, d, maxDistance, mask, hit);
    SCOPED_TRACE(testing::Message() << "ray " << i);
    ASSERT_EQ(got, wantT < Physics::Infinity);
    if (got) {
      ++hits;
      // The reference's boxes go through centre and extents, a rounding away from the engine's own corners.
      EXPECT_NEAR(hit.distance, wantT, 1e-4f);
    }
  }
  EXPECT_GT(hits, 500) << "the scene should be dense enough to test the grid";
}

}  // namespace
