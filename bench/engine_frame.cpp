// Cost of one frame over a scene of 2,000 objects, 200 of them with a per-frame component, with 300 running tweens,
// 200 pending timers and 50 reactive subscriptions firing every frame. Reports the median and the 99th percentile of
// single frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "support/HeadlessEngine.h"

namespace {
// A component with per-frame work: a small bob of its object.
class Bobber : public Component {
 public:
  // Every bobber nudges the shared counter, so the 50 subscribers hear a change every frame.
  static inline ReactiveProperty<int>* ticker = nullptr;

  void Update() override {
    if (ticker && this == first) ticker->SetValue(ticker->Value() + 1);
    Vector3 p = transform()->localPosition();
    p.y += Time::deltaTime() * 0.01f;
    transform()->SetLocalPosition(p);
  }
  static inline Bobber* first = nullptr;
};

// 20 roots, each with 9 children of 10 leaves: 2,000 objects; every tenth object bobs.
void BuildScene() {
  int made = 0;
  auto make = [&made](const std::string& name, Transform* parent) {
    GameObject* obj = GameObject::Create(name, parent);
    if (made++ % 10 == 0) {
      Bobber* b = obj->AddComponent<Bobber>();
      if (!Bobber::first) Bobber::first = b;
    }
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
  Bobber::first = nullptr;
  HeadlessEngine engine(BuildScene);

  ReactiveProperty<int> ticker(0);
  Bobber::ticker = &ticker;
  CompositeDisposable subscriptions;
  int heard = 0;
  for (int i = 0; i < 50; ++i) ticker.SubscribeChanges([&heard](int) { ++heard; }).AddTo(subscriptions);

  std::vector<float> values(300, 0.0f);
  for (int i = 0; i < 300; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    tw::Value([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + static_cast<float>(i % 7))
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < 200; ++i) Timer(3600.0f + static_cast<float>(i), [] {}).AddTo(subscriptions);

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
  benchmark::DoNotOptimize(heard);
  Bobber::ticker = nullptr;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
}  // namespace

BENCHMARK_MAIN();
