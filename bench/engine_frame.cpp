// Cost of one frame over a scene of 2,000 objects, 200 of them with a per-frame component. Reports the median and
// the 99th percentile of single frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/HeadlessEngine.h"

namespace {
// A component with per-frame work: a small bob of its object.
class Bobber : public Component {
 public:
  void Update() override {
    Vector3 p = transform()->localPosition();
    p.y += Time::deltaTime() * 0.01f;
    transform()->SetLocalPosition(p);
  }
};

// 20 roots, each with 9 children of 10 leaves: 2,000 objects; every tenth object bobs.
void BuildScene() {
  int made = 0;
  auto make = [&made](const std::string& name, Transform* parent) {
    GameObject* obj = GameObject::Create(name, parent);
    if (made++ % 10 == 0) obj->AddComponent<Bobber>();
    return obj;
  };
  for (int r = 0; r < 20; ++r) {
    GameObject* root = make("Root" + std::to_string(r), nullptr);
    for (int c = 0; c < 9; ++c) {
      GameObject* child = make("Child" + std::to_string(c), root->transform());
      for (int l = 0; l < 10; ++l) make("Leaf" + std::to_string(l), child->transform());
    }
  }
}

void BM_EngineFrame(benchmark::State& state) {
  HeadlessEngine engine(BuildScene);
  engine.RunFrames(2);
  std::vector<double> frameMicros;
  frameMicros.reserve(1 << 16);
  const float dt = Engine::FrameSeconds();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.engine().RunFrame(dt);
    auto t1 = std::chrono::steady_clock::now();
    frameMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(frameMicros.begin(), frameMicros.end());
  auto at = [&](double q) { return frameMicros[static_cast<size_t>(q * static_cast<double>(frameMicros.size() - 1))]; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["objects"] = 2000;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
}  // namespace

BENCHMARK_MAIN();
