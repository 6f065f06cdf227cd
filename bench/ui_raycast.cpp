// Cost of one UI ray cast at a screen point over a canvas of 1,000 controls (ten windows of ten rows of nine
// buttons, every one a raycast target). Reports the median of single casts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace {
RectTransform* Control(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* go = CreateUiObject(name, parent);
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  go->AddComponent<Image>();
  return rt;
}

void BuildCanvas() {
  GameObject* canvas = CreateUiObject("UI");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  int controls = 0;
  for (int w = 0; w < 10; ++w) {
    RectTransform* window = Control("Window" + std::to_string(w), canvas->transform(), {0, 0}, {2400, 1300});
    ++controls;
    for (int r = 0; r < 10; ++r) {
      RectTransform* row = Control("Row", window, {0, -600.0f + 120.0f * r}, {2200, 100});
      ++controls;
      for (int b = 0; b < 8 && controls < 1000; ++b) {
        Control("Button", row, {-1000.0f + 250.0f * b, 0}, {200, 80})->gameObject()->AddComponent<Button>();
        ++controls;
      }
    }
  }
  UiModule::RefreshCanvases();
}

void BM_UiRaycast(benchmark::State& state) {
  Scene::Instance().Reset();
  BuildCanvas();
  EventSystem* es = EventSystem::current();
  // Over a button of the front window, so every window's row and button there is hit.
  Vector2 point(640 + (-1000.0f + 250.0f * 3) * 0.5f, 360 + (-600.0f + 120.0f * 4) * 0.5f);
  std::vector<double> micros;
  size_t hits = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::vector<RaycastResult> result = es->RaycastAll(point);
    auto t1 = std::chrono::steady_clock::now();
    hits = result.size();
    benchmark::DoNotOptimize(result);
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["hits"] = static_cast<double>(hits);
  Scene::Instance().Reset();
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
}  // namespace

BENCHMARK_MAIN();
