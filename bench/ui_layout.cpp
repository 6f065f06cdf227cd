// Cost of one layout pass over a fitted column of 100 rows (each row sized by a layout element and holding a
// label), with one row changing height before every pass so the column really moves. Reports the median pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace {
void BM_UiLayout(benchmark::State& state) {
  // The function can be called more than once while the library settles the iteration count, so
  // each call starts from an empty scene.
  Scene::Instance().Reset();
  GameObject* canvas = CreateUiObject("UI");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* content = CreateUiObject("Content", canvas->transform());
  auto* contentRect = static_cast<RectTransform*>(content->transform());
  // Anchored and pivoted at the top left with a fixed width of 804. The height starts at 0 because
  // the fitter below sets it from the rows.
  contentRect->SetLayout({0, 1}, {0, 1}, {0, 1}, {0, 0}, {804, 0});
  auto* group = content->AddComponent<VerticalLayoutGroup>();
  group->SetSpacing(10);
  group->SetPadding({20, 20, 20, 20});
  group->SetChildControlHeight(true);
  group->SetChildControlWidth(true);
  // Rows keep the preferred height of their layout element instead of sharing out spare space.
  group->SetChildForceExpandHeight(false);
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  std::vector<LayoutElement*> rows;
  for (int i = 0; i < 100; ++i) {
    GameObject* row = CreateUiObject("ScriptRow", content->transform());
    row->AddComponent<Image>();
    auto* element = row->AddComponent<LayoutElement>();
    element->SetPreferredHeight(80);
    rows.push_back(element);
    GameObject* label = CreateUiObject("Label", row->transform());
    // Anchors on opposite corners with zero extra size make the label fill its row.
    static_cast<RectTransform*>(label->transform())->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label->AddComponent<Text>()->SetText("x = x + 1;");
  }
  // Settles the fresh column outside the samples: 100 rows of 80, 99 gaps of 10 and 40 of padding
  // come to 9,030.
  UiModule::LayoutPass();
  std::vector<double> micros;
  int i = 0;
  for (auto _ : state) {
    rows[static_cast<size_t>(i % 100)]->SetPreferredHeight(i % 2 ? 80 : 120);
    ++i;
    auto t0 = std::chrono::steady_clock::now();
    UiModule::LayoutPass();
    auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  // With an even count this is the upper of the two middle samples: index 2 of 4.
  state.counters["median_us"] = micros[micros.size() / 2];
  // Read before the reset below, which clears the scene that contentRect belongs to.
  state.counters["height"] = contentRect->rect().height;
  Scene::Instance().Reset();
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
}  // namespace

BENCHMARK_MAIN();
