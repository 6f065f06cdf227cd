/*
 * Checks a registry that hands out assets by exact path and type, along with the length rules of
 * audio clips. Tests register assets, load them back and compare the shared pointers, the miss
 * counter and the logged warnings. Registry, collection counter and log are global, so the fixture
 * resets them before each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"
#include "engine/media/AudioClip.h"
#include "engine/media/GC.h"
#include "engine/media/Resources.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace {

// Stands in for a type that another module registers (the scene's prefabs).
struct Blueprint {
  int parts = 0;
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::Reset();
    GC::Reset();
    LogSink::Clear();
  }
  void TearDown() override { Resources::Reset(); }
};

TEST_F(ResourcesTest, LoadReturnsTheRegisteredInstanceOfThatType) {
  auto tex = Resources::RegisterTexture("Texture/SliderNumber/-20", 96, 64, Color32(10, 20, 30, 255));
  auto clip = Resources::RegisterClip("Audio/Games/NORMAL_WALK", 0.4f);
  // The asset type comes from the shared pointer, so a type unknown to the engine's media code can
  // be stored without extra setup.
  Resources::Register("Prefabs/ButtonClickArea", std::make_shared<Blueprint>(Blueprint{3}));

  EXPECT_EQ(Resources::Load<Texture2D>("Texture/SliderNumber/-20"), tex);
  // The name is the last segment of the path.
  EXPECT_EQ(tex->name(), "-20");
  EXPECT_EQ(tex->width(), 96);
  EXPECT_EQ(tex->GetPixel32(95, 63), Color32(10, 20, 30, 255));
  EXPECT_EQ(Resources::Load<AudioClip>("Audio/Games/NORMAL_WALK"), clip);
  EXPECT_EQ(clip->name(), "NORMAL_WALK");
  EXPECT_EQ(Resources::Load<Blueprint>("Prefabs/ButtonClickArea")->parts, 3);
  EXPECT_TRUE(LogSink::Lines().empty());
}

TEST_F(ResourcesTest, ScenePrefabsLoadByPathAndInstantiate) {
  // The fixture does not touch the scene, so this test clears it before and after its own objects.
  Scene::Instance().Reset();
  Resources::Register("Prefabs/ButtonClickArea",
                      std::make_shared<Prefab>(Prefab{"ButtonClickArea", [] { return GameObject::Create("Area"); }}));
  auto prefab = Resources::Load<Prefab>("Prefabs/ButtonClickArea");
  ASSERT_TRUE(prefab);
  GameObject* copy = Instantiate(*prefab);
  ASSERT_TRUE(copy);
  // The copy is named after the prefab, not after the "Area" object its factory creates.
  EXPECT_EQ(copy->name(), "ButtonClickArea(Clone)");
  Scene::Instance().Reset();
}

TEST_F(ResourcesTest, MissesGiveNullAndAWarningNamingTypeAndPath) {
  Resources::RegisterTexture("Texture/State/Title/Background", 4, 4);
  Resources::RegisterClip("Audio/Games/GAME_OVER", 1.5f);

  struct Case {
    const char* what;
    // The asset type is a template argument, so each case wraps its own Load call in a lambda
    // without captures, which converts to this plain function pointer.
    bool (*load)();
    const char* warning;
  };
  const Case cases[] = {
      {"unknown path", [] { return !Resources::Load<Texture2D>("Texture/State/Title/Nothing"); },
       "no Texture2D at \"Texture/State/Title/Nothing\""},
      {"path of another type", [] { return !Resources::Load<AudioClip>("Texture/State/Title/Background"); },
       "no AudioClip at \"Texture/State/Title/Background\""},
      {"type nobody registered", [] { return !Resources::Load<Blueprint>("Audio/Games/GAME_OVER"); },
       "Blueprint at \"Audio/Games/GAME_OVER\""},
      {"paths are exact", [] { return !Resources::Load<AudioClip>("Audio/Games/game_over"); },
       "no AudioClip at \"Audio/Games/game_over\""},
      {"empty path", [] { return !Resources::Load<AudioClip>(""); }, "no AudioClip at \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the log per case makes sure the warning comes from this load and not from an
    // earlier one.
    LogSink::Clear();
    EXPECT_TRUE(c.load());
    EXPECT_TRUE(LogSink::Contains(c.warning));
  }
  // One miss for each of the five cases; a path held by another type counts like an unknown one.
  EXPECT_EQ(Resources::missCount(), 5);
  EXPECT_FALSE(Resources::Contains<Texture2D>("Audio/Games/GAME_OVER"));
  EXPECT_TRUE(Resources::Contains<AudioClip>("Audio/Games/GAME_OVER"));
}

TEST_F(ResourcesTest, ANullAssetIsRefusedAndKeepsWhatWasThere) {
  auto clip = Resources::RegisterClip("Audio/Games/SKATE_JUMP", 0.5f);
  // The type must be spelled out because nullptr gives the compiler nothing to deduce it from.
  Resources::Register<AudioClip>("Audio/Games/SKATE_JUMP", nullptr);
  EXPECT_TRUE(LogSink::Contains("nothing registered"));
  EXPECT_EQ(Resources::Load<AudioClip>("Audio/Games/SKATE_JUMP"), clip);
}

TEST_F(ResourcesTest, UnloadAndCollectOnlyCountAndResetForgets) {
  auto tex = Resources::RegisterTexture("Texture/StageNumber/LOOP_1", 260, 110);
  Resources::UnloadUnusedAssets();
  Resources::UnloadUnusedAssets();
  GC::Collect();
  EXPECT_EQ(Resources::unloadUnusedAssetsCount(), 2);
  EXPECT_EQ(GC::collectCount(), 1);
  // Neither call drops a registered asset: the same instance still loads.
  EXPECT_EQ(Resources::Load<Texture2D>("Texture/StageNumber/LOOP_1"), tex);

  // The two counters belong to separate classes and need separate resets. The local pointer keeps
  // the texture alive, yet its path is forgotten.
  Resources::Reset();
  GC::Reset();
  EXPECT_EQ(Resources::unloadUnusedAssetsCount(), 0);
  EXPECT_EQ(GC::collectCount(), 0);
  EXPECT_FALSE(Resources::Contains<Texture2D>("Texture/StageNumber/LOOP_1"));
}

TEST(AudioClipTest, LengthIsNeverNegativeAndBecomesTicks) {
  // Negative and not-a-number lengths become 0, and the ticks follow the corrected length, not the
  // given one.
  const float cases[][2] = {{0.2f, 0.2f}, {20, 20}, {-1, 0}, {0, 0}, {std::nanf(""), 0}};
  for (auto [given, expected] : cases) {
    SCOPED_TRACE(given);
    AudioClip clip("select", given);
    EXPECT_EQ(clip.length(), expected);
    EXPECT_EQ(clip.lengthTicks(), SecondsToTicks(expected));
  }
}

}  // namespace
