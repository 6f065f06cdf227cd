/*
 * Checks the character's moves one at a time: how long each takes until its callback, where it
 * ends, and what it does to sound, model, smoke and particles. Moves are started directly on the
 * animation manager, without a program, and time passes only while a test runs the engine's
 * frames. Timed wraps this for moves that should finish; the other tests step the engine
 * themselves to look at a move halfway. zub->Reset puts position, facing and model back between
 * moves.
 */
#include <functional>

#include "StageRun.h"
#include "engine/tween/Tween.h"
#include "gameplay/JumpCube.h"

namespace {

using Action = GameViewUtil::ZubzubAction;

class ZubAnimateManagerTest : public StageRun {
 protected:
  // The base set-up has to come first, since it loads the game view and finds the objects that
  // SetMap works on.
  void SetUp() override {
    StageRun::SetUp();
    // Facing east on the left of a row: ground, a jump tile, ground two levels down, more ground.
    SetMap(MapText({"N0 N0 N0 N0 N0", "E2 J2 N0 N0 N0", "N0 N0 N0 N0 N0"}));
  }

  // Runs op and steps frames until its callback; the seconds it took, or -1 when it never called back.
  float Timed(const std::function<void(std::function<void()>)>& op, float limit = 10) {
    // Counts calls and does not just note one, so that a callback that comes twice is caught.
    int calls = 0;
    const float t0 = Now();
    op([&calls] { ++calls; });
    if (!engine_.RunUntil([&] { return calls > 0; }, limit)) return -1;
    // The time is taken before the extra 3 seconds below, which serve to reveal a second call and
    // to let effects run out.
    const float took = Now() - t0;
    engine_.RunFor(3);
    EXPECT_EQ(calls, 1) << "a callback comes exactly once";
    return took;
  }

  // Play counts add up over a test, so callers compare against an earlier value. -1 means that the
  // pool has no player under the key.
  int Plays(const char* key) {
    auto* audio = Game::AudioManager::Instance();
    auto it = audio->audioPool.find(key);
    return it == audio->audioPool.end() ? -1 : it->second->playCount();
  }

  // The model's height relative to the character. Sinking into a jump tile shows here and not in
  // Where.
  float ModelY() const { return anim->zubModel->transform()->localPosition().y; }
};

// One move with the seconds until its callback, started on the board or on foot.
struct Timing {
  const char* what;
  bool skate;
  float seconds;
  std::function<void(Game::ZubAnimateManager*, std::function<void()>)> op;
};

TEST_F(ZubAnimateManagerTest, EveryMoveCallsBackOnceWhenItsTimeIsUp) {
  using M = Game::ZubAnimateManager;
  // The board changes most of the times but not that of a turn, which takes 0.9 s either way. A
  // goal takes longer on the board, 2.8 s against 0.8 s, whereas a bump is shorter, 0.45 s against
  // 1.05 s.
  const Timing kCases[] = {
      {"first action", false, 3.25f, [](M* m, auto cb) { m->FirstAction(cb); }},
      {"walk", false, 1.0f, [](M* m, auto cb) { m->Walk(cb); }},
      {"walk on the board", true, 0.85f, [](M* m, auto cb) { m->Walk(cb); }},
      {"turn", false, 0.9f, [](M* m, auto cb) { m->Look(Action::LOOK_NORTH, cb); }},
      {"turn on the board", true, 0.9f, [](M* m, auto cb) { m->Look(Action::LOOK_WEST, cb); }},
      {"jump", false, 1.88f, [](M* m, auto cb) { m->Jump(cb, 2, 0); }},
      {"jump on the board", true, 1.75f, [](M* m, auto cb) { m->Jump(cb, 1, -1); }},
      {"fall", false, 1.88f, [](M* m, auto cb) { m->Down(cb, 1, 2); }},
      {"fall on the board", true, 1.75f, [](M* m, auto cb) { m->Down(cb, 1, 2); }},
      {"get on the board", false, 1.75f, [](M* m, auto cb) { m->SetIsRideSkate(true, cb); }},
      {"get off the board", true, 1.75f, [](M* m, auto cb) { m->SetIsRideSkate(false, cb); }},
      {"cannot move", false, 1.05f, [](M* m, auto cb) { m->CannotAnimation(cb); }},
      {"cannot move on the board", true, 0.45f, [](M* m, auto cb) { m->CannotAnimation(cb); }},
      {"goal", false, 0.8f, [](M* m, auto cb) { m->GoalAnimation(cb); }},
      {"goal on the board", true, 2.8f, [](M* m, auto cb) { m->GoalAnimation(cb); }},
      {"jump goal", false, 1.78f, [](M* m, auto cb) { m->JumpGoalAnimation(cb, 2, 0); }},
      {"fall goal", false, 1.48f, [](M* m, auto cb) { m->DownGoalAnimation(cb, 1, 1); }},
  };
  for (const Timing& c : kCases) {
    SCOPED_TRACE(c.what);
    // The reset comes before the board is set, because a reset also takes the board away. It
    // brings each move back to the same start tile, facing east.
    zub->Reset();
    anim->IsSkate = c.skate;
    const float took = Timed([&](std::function<void()> cb) { c.op(anim, cb); });
    // The thousandth allows for float rounding: a walk of 1.0 s may take from 0.999 s to 1.07 s.
    EXPECT_GE(took, c.seconds - 1e-3f);
    // A tween starts in the frame after it was made, so it may end up to a frame late.
    EXPECT_LE(took, c.seconds + 0.07f);
  }
}

// The moves follow on from each other, so each expected position includes the moves before it.
TEST_F(ZubAnimateManagerTest, MovesEndWhereTheyShould) {
  const Vector3 start = Where();
  Timed([&](auto cb) { anim->Walk(cb); });
  ExpectNear(Where(), start + Vector3(2, 0, 0), "walk");
  Timed([&](auto cb) { anim->Jump(cb, 2, 1); });
  // The walk had reached x + 2. The jump adds two cells of 2 units, which makes 6, and goes one
  // level down.
  ExpectNear(Where(), start + Vector3(6, -1, 0), "jump");
  Timed([&](auto cb) { anim->Look(Action::LOOK_SOUTH, cb); });
  EXPECT_EQ(anim->currentDirection, Action::LOOK_SOUTH);
  EXPECT_NEAR(zubObject->transform()->eulerAngles().y, 180, 1e-2);
  // Read after the turn, so that only the bump lies between the two positions.
  const Vector3 before = Where();
  Timed([&](auto cb) { anim->CannotAnimation(cb); });
  ExpectNear(Where(), before, "a bump goes back to where it began");
}

// Both calls must call back before Look returns; no frame is run between a call and its check.
TEST_F(ZubAnimateManagerTest, ATurnToTheFacingTakesNoTimeAndNoSound) {
  engine_.RunFrames(1);
  const int walks = Plays("NORMAL_WALK");
  int calls = 0;
  anim->Look(Action::LOOK_EAST, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  // WALK is not a facing. The call leaves a log message but still calls back, so a caller that
  // waits for it is not stuck.
  anim->Look(Action::WALK, [&] { ++calls; });
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(LogSink::Contains("ここは本来呼び出されないハズ"));
  EXPECT_FALSE(tw::IsTweening("GameAnim"));
  // A second of frames gives a delayed sound the chance to show up in the count.
  engine_.RunFor(1);
  EXPECT_EQ(Plays("NORMAL_WALK"), walks);
}

TEST_F(ZubAnimateManagerTest, WalkSoundsPlayAtTheirDelays) {
  engine_.RunFrames(1);
  const int before = Plays("NORMAL_WALK");
  anim->Walk([] {});
  engine_.RunFrames(2);
  // The first step sounds at the start of the walk, the second within the next 0.45 s, well before
  // the walk ends at 1.0 s.
  EXPECT_EQ(Plays("NORMAL_WALK"), before + 1);
  engine_.RunFor(0.45f);
  EXPECT_EQ(Plays("NORMAL_WALK"), before + 2);
}

TEST_F(ZubAnimateManagerTest, WalkingOntoAJumpTilePressesItsSpringAndSinksTheModel) {
  GameObject* tile = nullptr;
  // Fetches the tile one cell ahead, the jump tile of the fixture row, before the walk changes
  // what is ahead.
  Game::GameViewCube::Probe(zubObject->transform(), 1, 2, 1, &tile);
  ASSERT_NE(tile, nullptr);
  Animator* spring = tile->GetComponent<Game::JumpCube>()->anim;
  bool done = false;
  anim->Walk([&] { done = true; });
  // The spring must still be at rest after 0.45 s and pressed 0.1 s later, so its start is pinned
  // between the two.
  engine_.RunFor(0.45f);
  EXPECT_FALSE(spring->GetBool("IS_SPRING"));
  engine_.RunFor(0.1f);
  EXPECT_TRUE(spring->GetBool("IS_SPRING"));
  engine_.RunUntil([&] { return done; }, 3);
  // The sink takes 0.25 s and outlasts the walk's closing 0.2 s wait.
  engine_.RunFor(0.1f);
  EXPECT_NEAR(ModelY(), -0.2f, 1e-4);
  anim->Walk([] {});
  // Checked without running a frame, so the levelling must happen inside the call to Walk.
  EXPECT_NEAR(ModelY(), 0.0f, 1e-4) << "the next walk levels the model at once";
}

TEST_F(ZubAnimateManagerTest, AFallOntoAJumpTileSinksTheModelOnlyOnFoot) {
  // From two levels up, facing a jump tile below.
  SetMap(MapText({"E2 J0 N0"}));
  // One cell ahead and two levels down, from altitude 2 to 0. The 3 seconds that Timed adds leave
  // time for the sink to finish.
  Timed([&](auto cb) { anim->Down(cb, 1, 2); });
  EXPECT_NEAR(ModelY(), -0.2f, 1e-4);
  EXPECT_EQ(Where().y, 0);
  // Puts the character back up on the start tile; the second fall differs only in the board.
  zub->Reset();
  anim->IsSkate = true;
  Timed([&](auto cb) { anim->Down(cb, 1, 2); });
  EXPECT_NEAR(ModelY(), 0.0f, 1e-4);
}

TEST_F(ZubAnimateManagerTest, PauseHoldsTheGameButNotTheSmokeOrTheGoalSpin) {
  bool done = false;
  anim->Walk([&] { done = true; });
  // The walk lasts 1.0 s, so the pause falls in its middle, when smoke has already been left
  // behind.
  engine_.RunFor(0.3f);
  zub->SetIsPause(true);
  const Vector3 held = Where();
  EXPECT_EQ(anim->zubAnimator->speed(), 0);
  Game::Pool* smoke = GameObject::Find("_GameView/SmokePool")->GetComponent<Game::Pool>();
  GameObject* puff = nullptr;
  for (const auto& o : smoke->objects)
    if (o->activeSelf()) puff = o.get();
  ASSERT_NE(puff, nullptr) << "the walk leaves puffs";
  const Vector3 puffScale = puff->transform()->localScale();
  // Shown by hand, because a walk does not bring up the goal particles.
  anim->goalParticles->SetActive(true);
  const float yaw = anim->goalParticles->transform()->eulerAngles().y;
  engine_.RunFor(0.2f);
  EXPECT_NE(puff->transform()->localScale().x, puffScale.x);
  EXPECT_NE(anim->goalParticles->transform()->eulerAngles().y, yaw);
  // Far more than the 0.7 s the walk has left, so a walk that ran on under the pause would have
  // called back by now.
  engine_.RunFor(3);
  ExpectNear(Where(), held, "held while paused");
  EXPECT_FALSE(done);
  zub->SetIsPause(false);
  EXPECT_EQ(anim->zubAnimator->speed(), 1);
  // The walk goes on from where it was held, so 2 seconds are ample for the rest.
  engine_.RunUntil([&] { return done; }, 2);
  EXPECT_TRUE(done);
}

TEST_F(ZubAnimateManagerTest, AResetCancelsEveryCallbackAndReplacesTheModel) {
  using M = Game::ZubAnimateManager;
  const std::function<void(M*, std::function<void()>)> kOps[] = {
      [](M* m, auto cb) { m->FirstAction(cb); },     [](M* m, auto cb) { m->Walk(cb); },
      [](M* m, auto cb) { m->Jump(cb, 2, 0); },       [](M* m, auto cb) { m->SetIsRideSkate(true, cb); },
      [](M* m, auto cb) { m->GoalAnimation(cb); },    [](M* m, auto cb) { m->Look(Action::LOOK_WEST, cb); },
  };
  for (const auto& op : kOps) {
    int calls = 0;
    // The old model's memory is freed at the end of its frame, so its life token is what outlives it.
    LifeTokenPtr oldModel = anim->zubModel.get()->lifeToken();
    op(anim, [&] { ++calls; });
    // Stops each move on its way: the shortest of them, the goal on foot, takes 0.8 s.
    engine_.RunFor(0.4f);
    zub->Reset();
    // Longer than the longest move, the first action with 3.25 s, so a callback that survived the
    // reset would be counted.
    engine_.RunFor(4);
    EXPECT_EQ(calls, 0);
    // The old model must be gone and a new one in its place under the same name and parent, so a
    // pointer to the model must not be kept across a reset.
    EXPECT_FALSE(oldModel->alive);
    ASSERT_TRUE(anim->zubModel);
    EXPECT_EQ(anim->zubModel->name(), "model");
    EXPECT_EQ(anim->zubModel->transform()->parent(), zubObject->transform());
    EXPECT_FALSE(anim->IsSkate);
    EXPECT_FALSE(anim->goalParticles->activeSelf());
    ExpectNear(Where(), zub->StartPos);
  }
}

TEST_F(ZubAnimateManagerTest, GoalFlagsAndParticlesFollowTheGoalMove) {
  anim->IsSkate = true;
  bool done = false;
  anim->GoalAnimation([&] { done = true; });
  EXPECT_TRUE(LogSink::Contains("isSkate :: True"));
  EXPECT_TRUE(anim->zubAnimator->GetBool("IS_GOAL_WALK_M"));
  engine_.RunUntil([&] { return done; }, 5);
  EXPECT_FALSE(anim->goalParticles->activeSelf());
  // The particles come after the callback and not with it: still hidden 1.4 s later, shown by 1.6
  // s.
  engine_.RunFor(1.4f);
  EXPECT_FALSE(anim->goalParticles->activeSelf());
  engine_.RunFor(0.2f);
  EXPECT_TRUE(anim->goalParticles->activeSelf());
  EXPECT_TRUE(anim->IsSkate) << "a goal does not take the board away";
  zub->Reset();
  EXPECT_FALSE(anim->zubAnimator->GetBool("IS_GOAL_WALK_M")) << "the fresh model starts clean";
}

TEST_F(ZubAnimateManagerTest, ACannotMoveLeavesASweatEffectThatEndsItself) {
  anim->CannotAnimation([] {});
  // The effect is there as soon as the call returns, as a child of the character, so it moves
  // along with it.
  Transform* sweat = zubObject->transform()->Find("SweatParticles(Clone)");
  ASSERT_NE(sweat, nullptr);
  ExpectNear(sweat->localPosition(), {0, 2, -0.5f});
  EXPECT_TRUE(LogSink::Contains("行動不可アニメーション"));
  engine_.RunFor(1.5f);
  // Nothing in the test removes the effect; it has to be gone by itself after 1.5 s.
  EXPECT_EQ(zubObject->transform()->Find("SweatParticles(Clone)"), nullptr);
}

// MIXED_4 starts with yaw 0 and JUMP_1 with 180, read as north and south. The fixture map with
// entry3 adds west.
TEST_F(ZubAnimateManagerTest, TheFacingIsReadFromTheStartYaw) {
  SetStage(GameViewUtil::Stage::MIXED_4);
  EXPECT_EQ(anim->currentDirection, Action::LOOK_NORTH);
  SetStage(GameViewUtil::Stage::JUMP_1);
  EXPECT_EQ(anim->currentDirection, Action::LOOK_SOUTH);
  SetMap(MapText({"E0 N0"}, "entry3"));
  EXPECT_EQ(anim->currentDirection, Action::LOOK_WEST);
}

}  // namespace
