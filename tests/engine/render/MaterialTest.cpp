/*
 * Pins down how renderers share materials and when they get copies of their own. Slots start out
 * pointing at shared materials; the first call to material() or materials() replaces them with
 * copies, and from then on sharedMaterial() returns the copy too. DestroyOwnMaterials ends those
 * copies without touching the originals. The last test covers property defaults and the global
 * skybox, which the fixture resets because it outlives a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Instance().Reset();
    RenderSettings::Reset();
  }
  void TearDown() override { Scene::Instance().Reset(); }
};

// Two renderers hold the same two materials, so a change that leaks from one renderer's copy shows
// up in the original or in the other renderer.
TEST_F(MaterialTest, OwnCopiesAreMadeOnFirstAccessAndLeaveTheSharedOneAlone) {
  auto hat = std::make_shared<Material>("HatMat", "Shadow");
  hat->SetFloat("_Outline", 2);
  auto body = std::make_shared<Material>("BodyMat", "Shadow");
  auto* first = GameObject::Create("Model1")->AddComponent<MeshRenderer>();
  auto* second = GameObject::Create("Model2")->AddComponent<MeshRenderer>();
  first->SetSharedMaterials({hat, body});
  second->SetSharedMaterials({hat, body});

  // Changes to the shared material reach every renderer that has not made copies.
  hat->SetShader("Unlit");
  EXPECT_EQ(first->sharedMaterial()->shader(), "Unlit");
  EXPECT_EQ(first->ownMaterialCount(), 0);

  // This call makes the copies. They take over the state of that moment, so the shader is the
  // "Unlit" set just above and the outline is still 2.
  const auto& mine = first->materials();
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_NE(mine[0], hat);
  EXPECT_EQ(mine[0]->name(), "HatMat (Instance)");
  EXPECT_EQ(mine[0]->shader(), "Unlit");
  EXPECT_FLOAT_EQ(mine[0]->GetFloat("_Outline"), 2);
  EXPECT_TRUE(mine[0]->isInstance());
  EXPECT_EQ(first->ownMaterialCount(), 2);
  // The copies now fill the slots; asking again gives the same copies.
  EXPECT_EQ(first->sharedMaterial(), mine[0]);
  auto again = first->material();
  EXPECT_EQ(again, mine[0]);

  mine[0]->SetColor({1, 0, 0, 1});
  mine[0]->SetShader("Shadow");
  EXPECT_EQ(hat->color(), Color::white());
  EXPECT_EQ(hat->shader(), "Unlit");
  EXPECT_EQ(second->sharedMaterial(), hat);
  EXPECT_NE(second->material(), mine[0]) << "each renderer gets copies of its own";
  // material() copies just the first slot, so the count is 1 here, while materials() on the first
  // renderer copied both slots and gave 2.
  EXPECT_EQ(second->ownMaterialCount(), 1);
}

TEST_F(MaterialTest, DestroyingOwnCopiesSparesTheSharedMaterials) {
  auto hat = std::make_shared<Material>("HatMat");
  auto* r = GameObject::Create("Model")->AddComponent<MeshRenderer>();
  r->SetSharedMaterials({hat, nullptr});
  // Holding the copy here keeps the object alive after the renderer lets go of it, so its
  // destroyed flag can still be read.
  std::shared_ptr<Material> copy = r->materials()[0];
  EXPECT_EQ(r->materials()[1], nullptr) << "an empty slot stays empty";
  r->DestroyOwnMaterials();
  EXPECT_TRUE(copy->destroyed());
  EXPECT_FALSE(hat->destroyed());
  EXPECT_EQ(r->ownMaterialCount(), 0);
  // The slot is left empty; it does not fall back to the shared material.
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  r->DestroyOwnMaterials();  // a second call finds nothing to do
  EXPECT_FALSE(hat->destroyed());
}

TEST_F(MaterialTest, PropertiesDefaultAndTheSkyCarriesItsRotation) {
  Material m("Plain");
  EXPECT_EQ(m.shader(), "Standard");
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0);
  EXPECT_FALSE(m.HasProperty("_Missing"));
  EXPECT_EQ(m.color(), Color::white());
  m.SetFloat("_Glossiness", 0.5f);
  EXPECT_TRUE(m.HasProperty("_Glossiness"));

  auto sky = RenderSettings::skybox();
  ASSERT_NE(sky, nullptr);
  EXPECT_TRUE(sky->HasProperty("_Rotation"));
  sky->SetFloat("_Rotation", -0.025f);
  EXPECT_FLOAT_EQ(RenderSettings::skybox()->GetFloat("_Rotation"), -0.025f);
  // Setting null brings back a default sky, not an empty one: the pointer is valid and the
  // rotation is 0 again instead of -0.025.
  RenderSettings::SetSkybox(nullptr);
  ASSERT_NE(RenderSettings::skybox(), nullptr);
  EXPECT_FLOAT_EQ(RenderSettings::skybox()->GetFloat("_Rotation"), 0);
}

}  // namespace
