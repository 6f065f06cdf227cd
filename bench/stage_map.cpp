// Cost of one frame of the stage map on the real scene at 1280 x 720 with the software renderer: the whole game
// launched, the stage-select screen entered and its 39 icons, shadows, titles, counters and buttons shown. Reports
// the median and the 99th percentile of the engine frame and of drawing that frame. With VEXBIT_RENDER_PNG set, the
// map is also written to that file for a look.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "content/GameScene.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/GameReset.h"
#include "core/flow/StateManager.h"
#include "engine/input/Screen.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "platform/sdl/SoftwareRenderer.h"
#include "screens/map/Map.h"
#include "screens/map/MapIcon.h"
#include "support/HeadlessEngine.h"

namespace {

double At(std::vector<double>& values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

int ShownIcons() {
  GameObject* object = GameObject::Find("StageSelect/Map");
  Map* map = object ? object->GetComponent<Map>() : nullptr;
  if (!map) return 0;
  int shown = 0;
  for (MapIcon* icon : map->allIconMap) shown += icon->gameObject()->activeInHierarchy() ? 1 : 0;
  return shown;
}

void BM_StageMap(benchmark::State& state) {
  GameReset::ResetAll();
  {
    HeadlessEngine engine;
    Screen::SetResolution(1280, 720);
    Screen::ApplyPending();
    engine.LoadScene(BuildScene);
    engine.RunFrames(1);
    ApplicationGlobal::tempStage = GameViewUtil::Stage::NONE;
    StateManager::Instance().Goto(StateModel::State::StageSelect);
    // Past the entry and the last pop-in, so every icon is in and nothing is still animating.
    engine.RunFor(1.5f);
    const int shown = ShownIcons();
    if (shown != 39) state.SkipWithError("the map does not show its 39 icons");

    SoftwareRenderer renderer;
    renderer.Render();
    if (const char* png = std::getenv("VEXBIT_RENDER_PNG")) renderer.SavePng(png);

    std::vector<double> frameMicros, drawMillis;
    frameMicros.reserve(1 << 14);
    drawMillis.reserve(1 << 14);
    const float dt = Engine::FrameSeconds();
    for (auto _ : state) {
      auto t0 = std::chrono::steady_clock::now();
      engine.engine().RunFrame(dt);
      auto t1 = std::chrono::steady_clock::now();
      renderer.Render();
      auto t2 = std::chrono::steady_clock::now();
      frameMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      drawMillis.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    state.counters["engine_median_us"] = At(frameMicros, 0.5);
    state.counters["engine_p99_us"] = At(frameMicros, 0.99);
    state.counters["draw_median_ms"] = At(drawMillis, 0.5);
    state.counters["draw_p99_ms"] = At(drawMillis, 0.99);
    state.counters["icons"] = shown;
    benchmark::DoNotOptimize(renderer.surface().pixels().data());
  }
  GameReset::ResetAll();
}
BENCHMARK(BM_StageMap)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
