#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/GameClock.h"
#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

// A clean scene and physics world per test, with helpers that place boxes the way the stage does.
class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr int kCubeLayer = 8;
  static constexpr int kCubeMask = 1 << kCubeLayer;

  void SetUp() override {
    Scene::Instance().Reset();
    Time::Reset();
    Physics::Reset();
  }
  void TearDown() override {
    Scene::Instance().Reset();
    Physics::Reset();
  }

  // A box collider on a new object at pos (world, or local under parent).
  static BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size, int layer = 0,
                          Transform* parent = nullptr, Vector3 center = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->SetLayer(layer);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    return box;
  }

  // A stage tile: root at (x, altitude, z) on layer 8, a 2 x 1 x 2 box whose top lies 0.25 above the root.
  static BoxCollider* Tile(const std::string& name, float x, float altitude, float z, Transform* parent = nullptr) {
    BoxCollider* box = Box(name, {x, altitude, z}, {2, 1, 2}, kCubeLayer, parent, {0, -0.25f, 0});
    box->gameObject()->SetTag("Cube_Ground");
    return box;
  }

  // The character's probe: from height 9 straight down, 10 long, tiles only.
  static bool Probe(float x, float z, RaycastHit& hit) {
    return Physics::Raycast({x, 9, z}, Vector3::down(), 10, kCubeMask, hit);
  }

  // Moves the clock to the next frame without running one, as a frame boundary does for physics queries.
  static void NextFrame() { ++GameClock::Instance().frame; }
};
