// Downward ray casts over a 20 x 20 stage of stacked tiles, as the character's probe makes them: 1,000 casts per
// iteration, reported as the median over repetitions. Also the per-frame costs around them: re-reading the collider
// poses and the physics step with the character touching its tile.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/loop/GameClock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
constexpr int kSide = 20;
constexpr int kCubeMask = 1 << 8;

float CellX(int c) { return (c - (kSide - 1) / 2.0f) * 2; }

int Altitude(int r, int c) { return ((r * 7 + c * 3) ^ (r + c)) % 8; }

GameObject* Tile(const std::string& name, Transform* pool, float x, float y, float z) {
  GameObject* go = GameObject::Create(name, pool);
  go->transform()->SetLocalPosition({x, y, z});
  go->SetLayer(8);
  go->SetTag("Cube_Ground");
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize({2, 1, 2});
  box->SetCenter({0, -0.25f, 0});
  return go;
}

// The stage under its game view, with a pool per kind (and spare inactive copies) as the stage builder keeps them.
BoxCollider* BuildStage() {
  Scene::Instance().Reset();
  Physics::Reset();
  GameObject* views = GameObject::Create("Views");
  GameObject* view3d = GameObject::Create("3D", views->transform());
  GameObject* gameView = GameObject::Create("_GameView", view3d->transform());
  GameObject* stage = GameObject::Create("Stage", gameView->transform());
  Transform* top = GameObject::Create("Normal_", stage->transform())->transform();
  Transform* raised = GameObject::Create("NormalH", stage->transform())->transform();
  Transform* base = GameObject::Create("Ground_", stage->transform())->transform();
  Transform* filler = GameObject::Create("GrounH_", stage->transform())->transform();
  for (Transform* pool : {top, raised, base, filler})
    for (int i = 0; i < 10; ++i) Tile("Spare(Clone)", pool, 0, -20, 0)->SetActive(false);
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) {
      int a = Altitude(r, c);
      float x = CellX(c), z = -CellX(r);
      Tile("Top(Clone)", a == 0 ? top : raised, x, static_cast<float>(a), z);
      if (a >= 1) Tile("Base(Clone)", base, x, 0, z);
      for (int i = 1; i < a; ++i) Tile("Fill(Clone)", filler, x, static_cast<float>(i), z);
    }
  GameObject* zub = GameObject::Create("zub", gameView->transform());
  auto* body = zub->AddComponent<BoxCollider>();
  body->SetSize({1.8f, 1.6f, 1.8f});
  body->SetCenter({0, 0.8f, 0});
  zub->AddComponent<Rigidbody>()->SetIsKinematic(true);
  zub->transform()->SetPosition({CellX(3), static_cast<float>(Altitude(3, 3)), -CellX(3)});
  Physics::SyncTransforms();
  return body;
}

void BM_ThousandDownwardProbes(benchmark::State& state) {
  BuildStage();
  std::vector<Vector3> origins;
  for (int i = 0; i < 1000; ++i) {
    int r = (i * 7) % kSide, c = (i * 13) % kSide;
    // A third of the probes reach one or two cells ahead, some off the stage.
    origins.push_back({CellX(c) + (i % 3) * 2.0f, 9, -CellX(r)});
  }
  int found = 0;
  for (auto _ : state) {
    for (const Vector3& o : origins) {
      RaycastHit hit;
      found += Physics::Raycast(o, Vector3::down(), 10, kCubeMask, hit);
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["hits"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  Scene::Instance().Reset();
}
BENCHMARK(BM_ThousandDownwardProbes)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The first query of a frame re-reads every collider's pose; unchanged poses keep the grid.
void BM_FrameResync(benchmark::State& state) {
  BuildStage();
  for (auto _ : state) {
    ++GameClock::Instance().frame;
    benchmark::DoNotOptimize(Physics::Raycast({0, 9, 0}, Vector3::down(), 10, kCubeMask));
  }
  Scene::Instance().Reset();
}
BENCHMARK(BM_FrameResync)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The physics pass with the character moving a little every frame while it stands on its tile.
void BM_PhysicsStep(benchmark::State& state) {
  BoxCollider* zub = BuildStage();
  Vector3 p = zub->transform()->position();
  int i = 0;
  for (auto _ : state) {
    zub->transform()->SetPosition(p + Vector3{(i++ % 10) * 0.01f, 0, 0});
    Physics::Step();
  }
  Scene::Instance().Reset();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
}  // namespace

BENCHMARK_MAIN();
