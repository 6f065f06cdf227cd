/*
 * Exercises an animator as a store of named parameters and as a recorder of the calls made on it.
 * Calls go both into the animator's own history and into one shared by animators, stamped with the
 * current frame, so a bare engine is enough to move the stamp forward. The shared history and the
 * clock are static state, which is why the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Instance().Reset();
    Time::Reset();
    Animator::Reset();
  }
  void TearDown() override {
    Scene::Instance().Reset();
    Animator::Reset();
  }
};

TEST_F(AnimatorTest, ParametersByAnyNameWithDefaults) {
  auto* anim = GameObject::Create("model")->AddComponent<Animator>();
  EXPECT_FALSE(anim->GetBool("IS_SKATE"));
  EXPECT_FALSE(anim->GetTrigger("TO_WALK"));
  EXPECT_FLOAT_EQ(anim->GetFloat("Blend"), 0);
  EXPECT_EQ(anim->GetInteger("Step"), 0);
  anim->SetBool("IS_SKATE", true);
  anim->SetTrigger("TO_WALK");
  anim->SetFloat("Blend", 0.25f);
  // 16777217 is 2^24 + 1, the first positive whole number a float cannot hold. The read below
  // would give 16777216 if integers were kept as floats.
  anim->SetInteger("Step", 16777217);
  EXPECT_TRUE(anim->GetBool("IS_SKATE"));
  EXPECT_TRUE(anim->GetTrigger("TO_WALK"));
  EXPECT_FLOAT_EQ(anim->GetFloat("Blend"), 0.25f);
  EXPECT_EQ(anim->GetInteger("Step"), 16777217);
  anim->ResetTrigger("TO_WALK");
  EXPECT_FALSE(anim->GetTrigger("TO_WALK"));
  // A name read as another kind than it was written reads as unset.
  EXPECT_FALSE(anim->GetBool("Blend"));
  EXPECT_EQ(anim->GetInteger("IS_SKATE"), 0);
  anim->SetSpeed(0);
  EXPECT_FLOAT_EQ(anim->speed(), 0);
}

TEST_F(AnimatorTest, HistoryKeepsEveryCallInOrderAndOutlivesTheModel) {
  // A bare engine with no phases: the history only needs the frames to be counted.
  Engine engine;
  GameObject* model = GameObject::Create("model");
  auto* anim = model->AddComponent<Animator>();
  anim->SetTrigger("TO_START");
  engine.RunFrame(1.0f / 30);
  anim->SetBool("IS_FAIL", true);
  anim->SetSpeed(0);
  engine.RunFrame(1.0f / 30);
  anim->SetBool("IS_FAIL", false);

  struct Want {
    int64_t frame;
    AnimatorOp op;
    const char* name;
    float value;
  };
  // Booleans and triggers are recorded as 1 or 0, and a speed change has no name. The frame is the
  // number of frames already run: the call before the first RunFrame gets 0, the one after the
  // second gets 2.
  const Want want[] = {
      {0, AnimatorOp::SetTrigger, "TO_START", 1},
      {1, AnimatorOp::SetBool, "IS_FAIL", 1},
      {1, AnimatorOp::SetSpeed, "", 0},
      {2, AnimatorOp::SetBool, "IS_FAIL", 0},
  };
  // Stops the test on a size mismatch, since the loop indexes both lists by the same i.
  ASSERT_EQ(anim->history().size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    const AnimatorCall& got = anim->history()[i];
    EXPECT_EQ(got.frame, want[i].frame);
    EXPECT_EQ(got.op, want[i].op);
    EXPECT_EQ(got.name, want[i].name);
    EXPECT_FLOAT_EQ(got.value, want[i].value);
    EXPECT_EQ(got.object, "model");
  }

  // The character's model is replaced on every reset; the shared history still holds the old model's calls.
  Destroy(model);
  auto* fresh = GameObject::Create("model")->AddComponent<Animator>();
  fresh->SetTrigger("TO_WALK");
  // The new animator starts with an empty history of its own, while the shared one goes from 4
  // entries to 5.
  EXPECT_EQ(fresh->history().size(), 1u);
  ASSERT_EQ(Animator::allHistory().size(), std::size(want) + 1);
  EXPECT_EQ(Animator::allHistory().back().name, "TO_WALK");
  Animator::Reset();
  EXPECT_TRUE(Animator::allHistory().empty());
}

}  // namespace
