// Cost of drawing one frame of a built stage with its user interface at 1280 x 720 with the software renderer: a
// 10 x 8 field of tiles (with trees, stones and a goal), the character, the command columns with icons and texts,
// the shot bar and the overlay buttons. Reports the median and the 99th percentile of single frames. With
// VEXBIT_RENDER_PNG set, the frame is also written to that file for a look.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/media/Resources.h"
#include "engine/media/Sprite.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "platform/sdl/SoftwareRenderer.h"
#include "support/HeadlessEngine.h"

namespace {

// Position and scale are local to the parent, so a part follows its tile or model. With no
// material given, the renderer keeps the one it starts with.
GameObject* Part(const std::string& name, Transform* parent, Vector3 localPos, Vector3 scale,
                 std::shared_ptr<Material> mat = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(localPos);
  go->transform()->SetLocalScale(scale);
  auto* r = go->AddComponent<MeshRenderer>();
  if (mat) r->SetSharedMaterial(std::move(mat));
  return go;
}

void BuildStage() {
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();

  GameObject* cam = GameObject::Create("MainCam");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 22, -15});
  cam->transform()->SetEulerAngles({55, 0, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->SetFieldOfView(80);
  camera->SetDepth(-1);

  GameObject* stage = GameObject::Create("Stage");
  for (int z = 0; z < 8; ++z)
    for (int x = 0; x < 10; ++x) {
      // Spreads the kinds without random numbers, so every run draws the same field. Kinds 0, 1
      // and 2 are tree, stone and river, and 3 to 10 are ground: x = 8, z = 0 gives 56 % 11 = 1, a
      // stone.
      int kind = (x * 7 + z * 3) % 11;
      const char* tag = kind == 0 ? "Cube_Tree" : kind == 1 ? "Cube_Stone" : kind == 2 ? "Cube_River" : "Cube_Ground";
      // The goal corner computes to (63 + 21) % 11 = 7, plain ground, so replacing its tag leaves
      // no crown or rock standing on it.
      if (x == 9 && z == 7) tag = "Cube_GoalGround";
      GameObject* tile = GameObject::Create("Normal_", stage->transform());
      tile->SetTag(tag);
      tile->SetLayer(8);
      // Centres the field on the origin with tiles 2 apart: x runs from -9 to 9 and z from -7 to
      // 7.
      tile->transform()->SetPosition({static_cast<float>(x - 5) * 2 + 1, 0, static_cast<float>(z - 4) * 2 + 1});
      tile->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
      Part("Top", tile->transform(), {0, 0, 0}, {1.96f, 0.5f, 1.96f});
      if (kind == 0) Part("Crown", tile->transform(), {0, 1.5f, 0}, {1.2f, 2, 1.2f});
      if (kind == 1) Part("Rock", tile->transform(), {0, 0.8f, 0}, {1.2f, 1, 1.2f});
    }

  auto body = std::make_shared<Material>("BodyMat");
  body->SetColor(Color(0.95f, 0.55f, 0.2f));
  auto hat = std::make_shared<Material>("HatMat");
  hat->SetColor(Color(0.3f, 0.3f, 0.8f));
  GameObject* zub = GameObject::Create("zub");
  zub->SetTag("Game_Player");
  zub->transform()->SetPosition({-8, 0.25f, -6});
  GameObject* model = GameObject::Create("model", zub->transform());
  Part("Body", model->transform(), {0, 0.7f, 0}, {1.4f, 1.2f, 1.4f}, body);
  Part("Hat", model->transform(), {0, 1.6f, 0}, {1, 0.6f, 1}, hat);
}

// Both anchors are the same point and the pivot is the middle, so the size stays fixed and pos is
// the offset of the element's centre from that anchor. The cast is unchecked and relies on
// CreateUiObject giving its objects a RectTransform.
RectTransform* Ui(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  auto* rt = static_cast<RectTransform*>(CreateUiObject(name, parent)->transform());
  rt->SetLayout(anchor, anchor, Vector2(0.5f, 0.5f), pos, size);
  return rt;
}

// A named texture is registered at a quarter of the layout size, in whole pixels: 240 x 90 gives
// 60 x 22. The sprite covers the whole texture, using the size read back from it. Without a name
// no sprite is set and the image is left to its colour.
Image* Picture(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
               const std::string& texture = "") {
  Image* image = Ui(name, parent, anchor, pos, size)->gameObject()->AddComponent<Image>();
  if (!texture.empty()) {
    auto tex = Resources::RegisterTexture(texture, static_cast<int>(size.x) / 4, static_cast<int>(size.y) / 4);
    image->SetSprite(Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                                    Vector2(0, 0)));
  }
  return image;
}

// The text starts at the left edge of its box, yet pos is still the centre of that box: a step
// label at x = 440 and 560 wide begins at 160, just right of its icon, which ends at 150.
Text* Label(const std::string& text, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, int fontSize) {
  Text* t = Ui("Text", parent, anchor, pos, size)->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetColor(Color(0.15f, 0.15f, 0.2f));
  t->SetAlignment(TextAnchor::MiddleLeft);
  return t;
}

RectTransform* RootCanvas(const std::string& name, int order) {
  GameObject* go = CreateUiObject(name);
  go->AddComponent<Canvas>()->SetSortingOrder(order);
  go->AddComponent<CanvasScaler>();
  return static_cast<RectTransform*>(go->transform());
}

void BuildInterface() {
  RectTransform* ui = RootCanvas("UI", 0);
  RectTransform* game = Ui("Game", ui, {0.5f, 0.5f}, {0, 0}, {2560, 1440});
  // The three command columns, stacked like cards on the left.
  const char* columns[] = {"ProgramColumn", "AColumn", "BColumn"};
  // Counts down so that ProgramColumn is created last of the three; each higher column sits 40
  // further right and 30 lower.
  for (int c = 2; c >= 0; --c) {
    Image* column = Picture(columns[c], game, {0, 1}, {420 + c * 40.0f, -560 - c * 30.0f}, {804, 1040});
    column->SetColor(Color(0.97f, 0.95f, 0.88f));
    // The tab offset adds to the column's own shift, so the tab centres land at x = 170, 460 and
    // 750 in Game and the 240 wide tabs stay clear of each other.
    Picture("Tab", column->transform(), {0.5f, 1}, {-250 + c * 250.0f, 40}, {240, 90}, "Texture/Tab" + std::to_string(c));
    // Rows are 150 apart, so the sixth icon ends 910 below the column's top, inside its 1040. Four
    // texture names serve six rows; the last two reuse the first two.
    for (int row = 0; row < 6; ++row) {
      Picture("PanelIcon", column->transform(), {0, 1}, {90, -100 - row * 150.0f}, {120, 120},
              "Texture/ActionMove" + std::to_string(row % 4));
      Label("MoveRight();  // step " + std::to_string(row + 1), column->transform(), {0, 1},
            {440, -100 - row * 150.0f}, {560, 100}, 44);
    }
  }
  Image* bar = Picture("ShutterBar", game, {0.5f, 0}, {0, 110}, {2560, 220});
  bar->SetColor(Color(0.2f, 0.25f, 0.35f, 0.9f));
  // Taller than the bar: it spans 40 to 480 above the bar's bottom edge, while the bar ends at
  // 220.
  Picture("ThumbnailBg", bar->transform(), {0, 0}, {304, 260}, {528, 440}, "Texture/Thumbnail");
  Picture("ShotButton", bar->transform(), {0.5f, 0.5f}, {0, 0}, {180, 180}, "Texture/Shutter");
  Picture("GamePlayButton", bar->transform(), {1, 0.5f}, {-200, 0}, {260, 160}, "Texture/Play");
  Label("SEQUENCE 1", ui, {0.5f, 1}, {400, -80}, {800, 120}, 80);

  RectTransform* overlay = RootCanvas("Overlay", 3);
  Picture("SettingButton", overlay, {1, 1}, {-100, -100}, {140, 140}, "Texture/Setting");
  Image* hint = Picture("HintButton", overlay, {1, 1}, {-280, -100}, {140, 140}, "Texture/Hint");
  hint->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.8f);
}

void BM_RenderStage(benchmark::State& state) {
  HeadlessEngine engine([] {
    BuildStage();
    BuildInterface();
  });
  // The new size has to be applied before the layout pass, since the interface is laid out for the
  // screen it finds.
  Screen::SetResolution(1280, 720);
  Screen::ApplyPending();
  UiModule::LayoutPass();
  SoftwareRenderer renderer;
  // Drawn once before timing, so first-frame work stays out of the samples and there is a picture
  // to save.
  renderer.Render();
  if (const char* png = std::getenv("VEXBIT_RENDER_PNG")) renderer.SavePng(png);

  std::vector<double> frameMillis;
  frameMillis.reserve(1 << 14);
  // The engine is not stepped here, so each pass draws the same unchanged scene and only Render
  // lies between the two clock readings.
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    renderer.Render();
    auto t1 = std::chrono::steady_clock::now();
    frameMillis.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(frameMillis.begin(), frameMillis.end());
  // Takes the sample at the rounded-down rank, without interpolation, so the list must already be
  // sorted: with 200 samples, 0.99 * 199 = 197.01 picks index 197.
  auto at = [&](double q) { return frameMillis[static_cast<size_t>(q * static_cast<double>(frameMillis.size() - 1))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  benchmark::DoNotOptimize(renderer.surface().pixels().data());
}
// The library may call the function several times while it looks for an iteration count that fills
// two seconds; each call builds its own engine and starts an empty sample list.
BENCHMARK(BM_RenderStage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

BENCHMARK_MAIN();
