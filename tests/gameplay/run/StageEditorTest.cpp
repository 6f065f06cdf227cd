/*
 * Checks how the stage editor turns a map into tiles in the world. A test builds a field from a
 * real stage with generateField or from a short fixture text with SetMap, then looks at the active
 * copies in the tile pools and at the start pose and boundary the editor reports. The pools
 * outlive a build, so each build has to hide what the one before it showed. The character comes in
 * only where its start tile is probed or its layer and tag are compared with those of the tiles.
 */
#include <array>
#include <map>
#include <set>

#include "StageRun.h"

namespace {

using Stage = GameViewUtil::Stage;

// The active copies of one pool, by world position.
std::vector<Vector3> ActivePositions(Game::Pool* pool) {
  // Copies that are not in use stay in the pool inactive, so counting the pool's objects would
  // give too many tiles.
  std::vector<Vector3> out;
  for (const auto& o : pool->objects)
    if (o && o->activeSelf()) out.push_back(o->transform()->position());
  return out;
}

// Returns the objects themselves and not their positions, so that two builds can be compared for
// using the very same copies.
std::set<GameObject*> ActiveCopies(Game::Pool* pool) {
  std::set<GameObject*> out;
  for (const auto& o : pool->objects)
    if (o && o->activeSelf()) out.insert(o.get());
  return out;
}

class StageEditorTest : public StageRun {
 protected:
  // The pool of a name under the builder.
  Game::Pool* PoolNamed(const std::string& name) {
    // The name has to be the pool's exact one; names are filled up with underscores to seven
    // characters, as in Goal___ and GrounH_.
    return GameObject::Find("_GameView/Stage/" + name)->GetComponent<Game::Pool>();
  }
  bool HasTileAt(const std::string& pool, Vector3 at) {
    // Distance with a tolerance, because world positions are floats.
    for (Vector3 p : ActivePositions(PoolNamed(pool)))
      if (Vector3::Distance(p, at) < 1e-3f) return true;
    return false;
  }
};

// Expected view of one stage. The boundary points come in the order +z, -z, +x, -x, and the first
// one carries the height of the highest tile.
struct Framing {
  Stage stage;
  std::array<Vector3, 4> boundary;
  Vector3 entry;
  float yaw;
};

TEST_F(StageEditorTest, BoundaryAndStartPoseOfRealStages) {
  // A cell is 2 units wide and the field is centred, so x = 2c + 1 - cells and z = rows - 1 - 2r.
  // MIXED_4 starts at row 6, cell 3 of 7 by 7: x = 6 + 1 - 7 = 0 and z = 7 - 1 - 12 = -6. In these
  // cases the z reach is one more than the number of rows but at least 6: 10 rows give 11, 3 rows
  // give 6.
  const Framing kCases[] = {
      // 3 rows of 3 cells: the smallest framing.
      {Stage::JUMP_1, {{{0, 0, 6}, {0, 0, -6}, {5, 0, 0}, {-5, 0, 0}}}, {-2, 0, 2}, 180},
      // 10 rows of 10 cells, highest altitude 7.
      {Stage::MIXED_3, {{{0, 7, 11}, {0, 0, -11}, {10, 0, 0}, {-10, 0, 0}}}, {}, 180},
      // 3 rows of 4 cells, entry in row 1, cell 1.
      {Stage::SEQUENCE_1, {{{0, 0, 6}, {0, 0, -6}, {6, 0, 0}, {-6, 0, 0}}}, {-1, 0, 0}, 180},
      // 6 rows of 5 cells.
      {Stage::SEQUENCE_2, {{{0, 0, 7}, {0, 0, -7}, {6, 0, 0}, {-6, 0, 0}}}, {0, 0, 3}, 180},
      // 5 rows of 5 cells, entry altitude 4 at row 1 of 3 rows x 7 cells.
      {Stage::IF_6, {{{0, 4, 6}, {0, 0, -6}, {7, 0, 0}, {-7, 0, 0}}}, {-6, 4, 0}, 180},
      // Entry facing north.
      {Stage::MIXED_4, {{{0, 3, 8}, {0, 0, -8}, {7, 0, 0}, {-7, 0, 0}}}, {0, 0, -6}, 0},
  };
  for (const Framing& c : kCases) {
    SCOPED_TRACE(std::string(EnumCommon::Name(c.stage)));
    editor->generateField(c.stage);
    auto b = editor->GetBoundaryPos();
    for (int i = 0; i < 4; ++i) ExpectNear(b[i], c.boundary[i], "boundary " + std::to_string(i));
    // The row for MIXED_3 leaves the entry at zero as a blank, so only its boundary and rotation
    // are compared.
    if (c.stage != Stage::MIXED_3) ExpectNear(editor->GetEntryPos(), c.entry, "entry");
    ExpectNear(editor->GetEntryRotate(), {0, c.yaw, 0}, "rotation");
  }
  // The field is still MIXED_4, the last case. Its first point 0,3,8 becomes 3,3,8 and its last
  // -7,0,0 becomes -4,0,0: the offset acts on x, while its 5 and 7 leave y and z alone.
  auto shifted = editor->GetBoundaryPos(Vector3(3, 5, 7));
  ExpectNear(shifted[0], {3, 3, 8});
  ExpectNear(shifted[3], {-4, 0, 0});
}

TEST_F(StageEditorTest, PlacesTopsBasesFillersAndRiversOfAFixtureMap) {
  SetMap(MapText({"E0 J1 J3", "R0 R2 G0"}, "entry2"));
  // Two rows of three: x = 2c + 1 - 3, z = 2 - 1 - 2r.
  EXPECT_TRUE(HasTileAt("Normal_", {-2, 0, 1}));
  EXPECT_TRUE(HasTileAt("JumpH__", {0, 1, 1}));
  EXPECT_TRUE(HasTileAt("JumpH__", {2, 3, 1}));
  // A river of altitude 0 lies sunk at y = -2. One of altitude 2 uses another pool at y = 1, with
  // its own base at 0 and a filler at 1.
  EXPECT_TRUE(HasTileAt("River__", {-2, -2, -1}));
  EXPECT_TRUE(HasTileAt("RiverH_", {0, 1, -1}));
  EXPECT_TRUE(HasTileAt("RiverG_", {0, 0, -1}));
  EXPECT_TRUE(HasTileAt("Goal___", {2, 0, -1}));
  // A jump tile of altitude 1 stands on nothing; one of altitude 3 on a base and the filler at 1 only.
  EXPECT_FALSE(HasTileAt("Ground_", {0, 0, 1}));
  EXPECT_TRUE(HasTileAt("Ground_", {2, 0, 1}));
  EXPECT_TRUE(HasTileAt("GrounH_", {2, 1, 1}));
  EXPECT_FALSE(HasTileAt("GrounH_", {2, 2, 1}));
  EXPECT_TRUE(HasTileAt("GrounH_", {0, 1, -1}));

  // The position checks cannot see a surplus tile, so the totals are checked as well. The two
  // fillers in GrounH_ are the ones under J3 and R2.
  const std::map<std::string, size_t> kCounts = {
      {"Normal_", 1}, {"JumpH__", 2}, {"Jump___", 0}, {"River__", 1}, {"RiverH_", 1}, {"RiverG_", 1},
      {"Ground_", 1}, {"GrounH_", 2}, {"Goal___", 1}, {"NormalH", 0}, {"Tree___", 0},
  };
  for (const auto& [pool, count] : kCounts) EXPECT_EQ(ActivePositions(PoolNamed(pool)).size(), count) << pool;

  // Rivers are mirrored by column and row parity so that their pattern tiles.
  for (const auto& o : PoolNamed("River__")->objects)
    if (o->activeSelf()) ExpectNear(o->transform()->localScale(), {-1, 1, -1}, "river at column 0, row 1");
  for (const auto& o : PoolNamed("RiverH_")->objects)
    if (o->activeSelf()) ExpectNear(o->transform()->localScale(), {1, 1, -1}, "river at column 1, row 1");
  ExpectNear(editor->GetEntryPos(), {-2, 0, 1});
}

TEST_F(StageEditorTest, TilesCarryTheirTagsOnTheTileLayer) {
  editor->generateField(Stage::SEQUENCE_1);
  int tiles = 0;
  // Inactive copies are checked too, since a later build may show them without setting layer or
  // tag again.
  for (Game::Pool* pool : editor->allPools) {
    for (const auto& o : pool->objects) {
      EXPECT_EQ(o->layer(), 8) << o->name();
      EXPECT_EQ(o->tag().substr(0, 5), "Cube_") << o->name();
      if (o->activeSelf()) ++tiles;
    }
  }
  // SEQUENCE_1 has 3 rows of 4 cells, and each cell shows one tile.
  EXPECT_EQ(tiles, 12);
  EXPECT_NE(zubObject->layer(), 8);
  EXPECT_EQ(zubObject->tag(), "Game_Player");
}

TEST_F(StageEditorTest, PoolsReuseTheirCopiesAndGrowWhenAStageNeedsMore) {
  Game::Pool* trees = PoolNamed("Tree___");
  // Ten copies exist before any stage is built, all of them hidden.
  ASSERT_EQ(trees->objects.size(), 10u);
  for (const auto& o : trees->objects) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->name(), "Tree___(Clone)");
    EXPECT_EQ(o->transform()->parent(), trees->transform());
  }
  editor->generateField(Stage::SEQUENCE_1);
  auto first = ActiveCopies(trees);
  EXPECT_EQ(first.size(), 4u);
  editor->generateField(Stage::SEQUENCE_2);
  // SEQUENCE_2 shows no trees, so the four of the stage before must be gone.
  EXPECT_TRUE(ActiveCopies(trees).empty());
  editor->generateField(Stage::SEQUENCE_1);
  EXPECT_EQ(ActiveCopies(trees), first);
  EXPECT_EQ(trees->objects.size(), 10u);

  // Six trees in each row make 12, two more than the pool holds, so it has to grow by exactly two.
  SetMap(MapText({"E0 T0 T0 T0 T0 T0 T0", "T0 T0 T0 T0 T0 T0 G0"}, "entry2"));
  EXPECT_EQ(ActiveCopies(trees).size(), 12u);
  EXPECT_EQ(trees->objects.size(), 12u);
  trees->DeactiveAll();
  EXPECT_TRUE(ActiveCopies(trees).empty());
}

TEST_F(StageEditorTest, AStageWithoutAMapClearsTheFieldAndKeepsTheLastPose) {
  editor->generateField(Stage::IF_6);
  // The pose of IF_6 is -6,4,0, far enough from zero that a reset pose would be noticed.
  const Vector3 pose = editor->GetEntryPos();
  // Clearing the log makes the count below cover just the two builds that follow.
  LogSink::Clear();
  editor->generateField(Stage::NONE);
  editor->generateField(static_cast<Stage>(77));
  EXPECT_EQ(LogSink::Count("no map for stage"), 2);
  for (Game::Pool* pool : editor->allPools) EXPECT_TRUE(ActiveCopies(pool).empty());
  ExpectNear(editor->GetEntryPos(), pose);
}

TEST_F(StageEditorTest, EveryStageBuildsWithTheEntryOnGround) {
  for (int32_t s = 0; s < GameViewUtil::kStageCount; ++s) {
    const auto stage = static_cast<Stage>(s);
    SetStage(stage);
    engine_.RunFrames(1);
    SCOPED_TRACE(std::string(EnumCommon::Name(stage)));
    Game::GameViewCube under = Game::GameViewCube::Probe(zubObject->transform(), 0);
    EXPECT_EQ(under.tag, GameViewUtil::CubeTypeTag::Ground);
    // The start height comes from the map's altitude, for example 4 in IF_6, and the probe under
    // the character must find the same number.
    EXPECT_EQ(under.stairs, static_cast<int>(editor->GetEntryPos().y));
  }
}

}  // namespace
