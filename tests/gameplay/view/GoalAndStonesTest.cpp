/*
 * Checks the figure waiting on the goal and the stones that burst when the character bumps into
 * them. The figure is followed from its choice by stage, through its turning towards the
 * character, to its cheering and the waits a pause holds. The stones are tested with real runs and
 * with collisions passed in by hand. Map objects come from pools and are used again after a
 * rebuild, so several checks make sure that nothing of the earlier use is left on them.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameViewRun.h"
#include "core/userdata/TutorialModel.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "gameplay/BlockStone.h"
#include "gameplay/KidLookZubzub.h"
#include "gameplay/StageGoalCube.h"

namespace {

class GoalAndStonesTest : public GameViewRun {
 protected:
  // The figure on the goal, and which template it came from.
  static GameObject* Kid() { return GameObject::Find("KID"); }
  // Reads the template from the material name of the crying model, which can be asked even while
  // the happy one is shown. Without a figure it gives an empty string, so a comparison fails
  // instead of crashing.
  static std::string KidKind() {
    GameObject* kid = Kid();
    if (!kid) return "";
    auto* look = kid->GetComponent<Game::KidLookZubzub>();
    return look->KidCryModel->GetComponent<MeshRenderer>()->sharedMaterial()->name();
  }
  // Destroyed figures can still be listed under the game view, and the count is also taken
  // straight after a stage set-up with no frame in between, so they are left out.
  static int KidCount() {
    int n = 0;
    for (auto* look : GameObject::Find("_GameView")->GetComponentsInChildren<Game::KidLookZubzub>(true)) {
      if (!look->gameObject()->destroyed()) ++n;
    }
    return n;
  }
  // The pool keeps unused stones inactive, so the active one is the one on the map. With several
  // stones only the first is returned, which is why the maps here hold just one; null means the
  // map has none.
  Game::BlockStone* ActiveStone() const {
    for (const auto& o : editor->Stone__->objects)
      if (o->activeSelf()) return o->GetComponent<Game::BlockStone>();
    return nullptr;
  }
};

TEST_F(GoalAndStonesTest, TheBoyStandsOnTheEvenStagesUpToMixed3AndPagingReplacesTheFigure) {
  for (int s = 0; s < GameViewUtil::kStageCount; ++s) {
    const auto stage = static_cast<Stage>(s);
    const bool boy = s <= static_cast<int>(Stage::MIXED_3) && s % 2 == 0;
    EXPECT_EQ(Game::StageGoalCube::IsBoyStage(stage), boy) << EnumCommon::Name(stage);
  }
  EXPECT_FALSE(Game::StageGoalCube::IsBoyStage(Stage::NONE));

  SetStage(Stage::SEQUENCE_1);
  EXPECT_EQ(KidKind(), "KidBoyCry");
  GameObject* goal = Kid()->transform()->parent()->gameObject();
  EXPECT_EQ(goal->tag(), "Cube_GoalGround");
  EXPECT_EQ(Kid()->transform()->position(), goal->transform()->position());
  EXPECT_EQ(Kid()->layer(), 0);

  // Paging takes 0.4 s, so 0.5 s covers it. A count of 1 afterwards shows that the old figure went
  // away and was not merely joined by the new one.
  game->SetStageAnimate(Stage::SEQUENCE_2, true, 0.4f, Ease::InOutCubic, Ease::InOutCubic, [] {});
  engine_.RunFor(0.5f);
  EXPECT_EQ(KidKind(), "KidGirlCry");
  EXPECT_EQ(KidCount(), 1);
  SetStage(Stage::SEQUENCE_1);
  EXPECT_EQ(KidKind(), "KidBoyCry");
  EXPECT_EQ(KidCount(), 1);
}

TEST_F(GoalAndStonesTest, TheFigureWatchesTheCharacterUntilItStandsOnTheGoal) {
  SetStage(Stage::SEQUENCE_2);
  engine_.RunFrames(1);
  auto* look = Kid()->GetComponent<Game::KidLookZubzub>();
  EXPECT_TRUE(look->KidCryModel->activeSelf());
  EXPECT_FALSE(look->KidHappyModel->activeSelf());
  // Its models face backwards, so its own back points at the character.
  auto backToCharacter = [&] {
    Vector3 to = zub->transform()->position() - Kid()->transform()->position();
    to.y = 0;
    return Vector3::Dot(Kid()->transform()->forward() * -1.0f, to.normalized());
  };
  EXPECT_NEAR(backToCharacter(), 1, 1e-3);
  Play("R D D");
  engine_.RunFor(4);
  EXPECT_NEAR(backToCharacter(), 1, 1e-3) << "it keeps turning";
  ASSERT_TRUE(RunUntilState({State::SUCCESS_1}));
  engine_.RunFor(1);
  const Quaternion kept = Kid()->transform()->rotation();
  engine_.RunFor(1);
  EXPECT_EQ(Kid()->transform()->rotation(), kept) << "with the character on its tile it stops turning";
}

TEST_F(GoalAndStonesTest, TheFigureCheersAsTheCharacterArrived) {
  struct Case {
    const char* what;
    bool isSkate, isJumpGoal;
    float flagAt, happyAt;
  } const kCases[] = {
      {"on the skateboard", true, false, 2, 2},
      {"by a jump", false, true, 0.5f, 0.5f},
      {"walking or falling", false, false, 0, 1.5f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetStage(Stage::SEQUENCE_1);
    auto* look = Kid()->GetComponent<Game::KidLookZubzub>();
    auto* animator = Kid()->GetComponent<Animator>();
    // The crying model must start away from zero, or the check at the end that it has moved there
    // would prove nothing.
    const Vector3 cryFrom = look->KidCryModel->transform()->localPosition();
    ASSERT_NE(cryFrom, Vector3::zero());
    look->goalAnimation(c.isSkate, c.isJumpGoal);
    const float start = Now();
    float flagAt = -1, happyAt = -1;
    // Notes the first moment each change is seen, with -1 for not yet. If one does not come within
    // 5 s its -1 stays and fails the comparison, even where the expected time is 0.
    engine_.RunUntil(
        [&] {
          if (flagAt < 0 && animator->GetBool("IS_GOAL_M")) flagAt = Now() - start;
          if (happyAt < 0 && look->KidHappyModel->activeSelf()) happyAt = Now() - start;
          return flagAt >= 0 && happyAt >= 0;
        },
        5);
    EXPECT_NEAR(flagAt, c.flagAt, 0.02f);
    EXPECT_NEAR(happyAt, c.happyAt, 0.02f);
    EXPECT_FALSE(look->KidCryModel->activeSelf());
    engine_.RunFor(1.6f);
    EXPECT_EQ(look->KidCryModel->transform()->localPosition(), Vector3::zero());
  }
}

TEST_F(GoalAndStonesTest, TheGoalWaitsOfTheFigureAreHeldByThePause) {
  SetStage(Stage::SEQUENCE_1);
  auto* look = Kid()->GetComponent<Game::KidLookZubzub>();
  // A jump goal waits 0.5 s before the happy model appears. The pause of 2 s is far longer, and
  // the 0.6 s after it just cover that wait, so the model may only come once the pause has ended.
  look->goalAnimation(false, true);
  zub->SetIsPause(true);
  engine_.RunFor(2);
  EXPECT_FALSE(look->KidHappyModel->activeSelf());
  zub->SetIsPause(false);
  engine_.RunFor(0.6f);
  EXPECT_TRUE(look->KidHappyModel->activeSelf());
}

TEST_F(GoalAndStonesTest, AStoneBurstsOnTheFirstBumpAndIsWholeAgainAfterARebuild) {
  // The character faces the stone south of it from the start, in line with it on x.
  const std::string map = MapText({"N0 E0 N0", "N0 S0 N0", "N0 G0 N0"}, "entry2");
  SetMap(map);
  Game::BlockStone* stone = ActiveStone();
  ASSERT_NE(stone, nullptr);
  ASSERT_TRUE(stone->stoneCopy);
  EXPECT_TRUE(stone->stoneCopy->activeSelf());
  EXPECT_EQ(stone->stoneCopy->transform()->position(), stone->transform()->position());

  Play("D");
  ASSERT_TRUE(engine_.RunUntil([&] { return stone->wasAtack; }, 10));
  EXPECT_FALSE(stone->stoneCopy->activeSelf());
  ASSERT_TRUE(stone->stoneClackCopy);
  GameObject* broken = stone->stoneClackCopy.get();
  EXPECT_TRUE(broken->activeSelf());
  EXPECT_EQ(broken->transform()->position(), stone->transform()->position());
  AudioSource* sound = Game::AudioManager::Instance()->audioPool.at("STONE_BREAK");
  engine_.RunFrames(1);
  EXPECT_EQ(sound->playCount(), 1);

  const Transform* pieces = broken->transform();
  ASSERT_EQ(pieces->childCount(), 6);
  // In line on x: no sideways force; the stone lies south, so the first push is north, towards the character.
  for (int i = 0; i < pieces->childCount(); ++i) {
    // A second force follows later, so only the first is checked here, and its count is left open
    // upwards.
    const auto& forces = pieces->GetChild(i)->gameObject()->GetComponent<Rigidbody>()->forces();
    ASSERT_GE(forces.size(), 1u);
    EXPECT_EQ(forces[0].force, Vector3(0, 100, 80));
  }
  engine_.RunFor(0.2f);
  // Within 0.2 s each piece has also got a weaker push the opposite way along z. The scale is
  // still 1, since shrinking comes later; another second on it has reached 0.
  for (int i = 0; i < pieces->childCount(); ++i) {
    const Transform* piece = pieces->GetChild(i);
    const auto& forces = piece->gameObject()->GetComponent<Rigidbody>()->forces();
    ASSERT_EQ(forces.size(), 2u);
    EXPECT_EQ(forces[1].force, Vector3(0, 0, -50));
    EXPECT_NEAR(piece->localScale().x, 1, 1e-4);
  }
  engine_.RunFor(1);
  EXPECT_NEAR(pieces->GetChild(0)->localScale().x, 0, 1e-4);
  ASSERT_TRUE(RunUntilState({State::FAIL}, 10));
  // With the 0.2 s and 1 s already run, this second brings the time since the burst to at least
  // 2.2 s, however quickly the run failed.
  engine_.RunFor(1);
  EXPECT_FALSE(stone->stoneClackCopy) << "the pieces are gone 2 s after the burst";

  // A second bump on the same build does nothing.
  zub->Reset();
  // Only the character is reset and built again. Going through SetStage would rebuild the map and
  // make the stone whole, and the flag that blocks a second burst would go untested.
  zub->Build(P("D"));
  engine_.RunFor(5);
  EXPECT_FALSE(stone->stoneClackCopy);
  EXPECT_FALSE(stone->stoneCopy->activeSelf());
  EXPECT_EQ(sound->playCount(), 1);

  // Rebuilt, the same tile is whole again and bursts again.
  SetMap(map);
  // It has to be the very same pooled object, otherwise a fresh stone would pass the next checks
  // without anything having been restored.
  ASSERT_EQ(ActiveStone(), stone);
  EXPECT_TRUE(stone->stoneCopy->activeSelf());
  EXPECT_FALSE(stone->wasAtack);
  Play("D");
  ASSERT_TRUE(engine_.RunUntil([&] { return stone->wasAtack; }, 10));
  EXPECT_TRUE(stone->stoneClackCopy);
  // No time passes between this burst and the rebuild, so the pieces are not yet due to vanish by
  // themselves; taking the stone from the pool has to remove them.
  SetMap(map);
  EXPECT_FALSE(stone->stoneClackCopy) << "taken from the pool again, the last burst is cleared";
}

TEST_F(GoalAndStonesTest, PiecesFlyBackTowardsTheCharacterRoundedToWholeCells) {
  struct Case {
    const char* what;
    Vector3 offset;
    Vector3 firstForce;
  } const kCases[] = {
      {"from the north-east", {1.4f, 0, 1.6f}, {80, 100, 80}},
      // 0.5 rounds to 0 and -2.5 to -2: halves go to the even neighbour.
      {"halves from the south", {0.5f, 0, -2.5f}, {0, 100, -80}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetMap(MapText({"N0 E0 N0", "N0 S0 N0", "N0 G0 N0"}, "entry2"));
    Game::BlockStone* stone = ActiveStone();
    ASSERT_NE(stone, nullptr);
    Collision byFigure;
    byFigure.gameObject = Kid();
    stone->OnCollisionEnter(byFigure);
    EXPECT_FALSE(stone->wasAtack) << "only the character breaks a stone";

    // Placed after the map is built, as the set-up puts the character on the entry. No frame runs
    // before the forces are read, so each piece has just the first one.
    zub->transform()->SetPosition(stone->transform()->position() + c.offset);
    Collision touch;
    touch.gameObject = zub->gameObject();
    touch.transform = zub->transform();
    stone->OnCollisionEnter(touch);
    ASSERT_TRUE(stone->stoneClackCopy);
    const Transform* pieces = stone->stoneClackCopy->transform();
    for (int i = 0; i < pieces->childCount(); ++i) {
      const auto& forces = pieces->GetChild(i)->gameObject()->GetComponent<Rigidbody>()->forces();
      ASSERT_EQ(forces.size(), 1u);
      EXPECT_EQ(forces[0].force, c.firstForce);
    }
  }
}

// A nudge need not be a burst: LOOP_6 ends with one against the map's edge, where no stone stands.
// Stones that are merely passed must stay whole, which is why each stone on the map is checked and
// not only the one hit.
TEST_F(GoalAndStonesTest, OnlyTheStoneBumpedIntoBurstsWhileTheCharacterTurnsBesideOthers) {
  struct Case {
    Stage stage;
    const char* program;  // null: the stage's expected program
    State end;
    int nudges, bursts;
  } const kCases[] = {
      {Stage::SEQUENCE_6, nullptr, State::SUCCESS_2, 0, 0},
      // The loop ends against the edge of the map after climbing past the stones.
      {Stage::LOOP_6, nullptr, State::SUCCESS_2, 1, 0},
      // Two steps between stones, then a bump into the stone ahead.
      {Stage::SEQUENCE_6, "L L L", State::FAIL, 1, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(EnumCommon::Name(c.stage)) + " " + (c.program ? c.program : "expected"));
    SetStage(c.stage);
    // Collected after the set-up, since a rebuild decides which pooled stones are active. Stones
    // come from two pools, and both can be on the map.
    std::vector<Game::BlockStone*> stones;
    for (Game::Pool* pool : {editor->Stone__, editor->StoneH_})
      for (const auto& o : pool->objects)
        if (o->activeSelf()) stones.push_back(o->GetComponent<Game::BlockStone>());
    ASSERT_FALSE(stones.empty());
    // The break sound is registered with the first burst.
    auto breaks = [] {
      // Looked up with find because no burst may have happened yet, which counts as 0. The sound's
      // play count adds up over the cases, so the test compares the difference.
      const auto& pool = Game::AudioManager::Instance()->audioPool;
      const auto it = pool.find("STONE_BREAK");
      return it == pool.end() ? 0 : it->second->playCount();
    };
    const int breaksBefore = breaks();

    // At each cannot-move nudge, the stone in the cell the character faces, if there is one.
    std::vector<Game::BlockStone*> bumped;
    // The log also keeps the lines of earlier cases, so the count is taken before the run and only
    // the increase is compared.
    const int nudgesBefore = LogSink::Count("行動不可アニメーション");
    int nudges = nudgesBefore;
    game->SetVexbits(c.program ? P(c.program) : TutorialModel::Instance().validCodesMap().at(c.stage));
    game->Build();
    engine_.RunUntil(
        [&] {
          if (const int now = LogSink::Count("行動不可アニメーション"); now != nudges) {
            nudges = now;
            // Cells are 2 units apart, so this is the centre of the next cell in the direction
            // faced. The 0.5 margin on x and z accepts a stone in that cell and none from its
            // neighbours; height is not compared.
            const Vector3 ahead = zub->transform()->position() + zub->transform()->forward() * 2.0f;
            for (Game::BlockStone* stone : stones) {
              const Vector3 d = stone->transform()->position() - ahead;
              if (std::abs(d.x) < 0.5f && std::abs(d.z) < 0.5f) bumped.push_back(stone);
            }
          }
          const State s = game->CurrentState.Value();
          return s == State::SUCCESS_2 || s == State::FAIL;
        },
        120);
    engine_.RunFrames(1);
    EXPECT_EQ(game->CurrentState.Value(), c.end);
    EXPECT_EQ(nudges - nudgesBefore, c.nudges);
    EXPECT_EQ(static_cast<int>(bumped.size()), c.bursts);
    for (Game::BlockStone* stone : stones) {
      // Compared both ways: a bumped stone must have burst, and one that was not bumped must not
      // have, even if the character turned right beside it.
      const bool wasBumped = std::find(bumped.begin(), bumped.end(), stone) != bumped.end();
      EXPECT_EQ(stone->wasAtack, wasBumped) << "stone at x " << stone->transform()->position().x << " z "
                                            << stone->transform()->position().z;
    }
    EXPECT_EQ(breaks() - breaksBefore, c.bursts) << "a bump bursts its stone once";
  }
}

}  // namespace
