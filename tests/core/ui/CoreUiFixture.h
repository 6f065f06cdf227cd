#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/audio/SoundManager.h"
#include "core/flow/GameReset.h"
#include "core/ui/InputManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "support/HeadlessEngine.h"

// Calls the input manager once a frame in the update pass, as the start-up component does.
class InputPump : public Component {
 public:
  void Update() override { InputManager::Instance().Update(); }
};

// A headless engine running the program's frame, a 1280 x 720 screen at 100 dots per inch
// (so 10 pixels are 0.1 inch) and a root canvas without a scaler, so canvas units are screen pixels.
class CoreUi : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30;
  static constexpr float kDpi = 100;
  // The screen's centre, where the canvas places a centred child at anchored position (0, 0).
  static constexpr Vector2 kCentre{640, 360};

  CoreUi() { Start(); }
  ~CoreUi() override { Stop(); }

  // A fresh engine and modules, for tests that loop over whole scenes.
  void Restart() {
    Stop();
    Start();
  }
  void Start() {
    ResetModules();
    headless = std::make_unique<HeadlessEngine>();
    Screen::SetDpi(kDpi);
    Screen::ApplyPending();
  }
  void Stop() {
    headless.reset();
    ResetModules();
  }
  static void ResetModules() {
    GameReset::ResetAll();
    UiModule::Reset();
    Input::Reset();
  }

  // Builds the canvas, the input pump and whatever fill adds; everything wakes when fill returns.
  void Build(const std::function<void()>& fill = {}) {
    headless->LoadScene([&] {
      canvas = static_cast<RectTransform*>(CreateUiObject("Canvas")->transform());
      canvas->gameObject()->AddComponent<Canvas>();
      GameObject::Create("InputPump")->AddComponent<InputPump>();
      if (fill) fill();
    });
  }

  // A centred rectangle with a raycast-target image, its centre at a screen pixel; the parent (the canvas unless
  // given) must be a centred rectangle too.
  RectTransform* Panel(const std::string& name, Vector2 centrePx, Vector2 size, RectTransform* parent = nullptr) {
    if (!parent) parent = canvas;
    auto* rt = static_cast<RectTransform*>(CreateUiObject(name, parent)->transform());
    rt->SetAnchoredPosition(centrePx - CentrePx(parent));
    rt->SetSizeDelta(size);
    rt->gameObject()->AddComponent<Image>();
    return rt;
  }
  // The screen pixel of a centred rectangle's centre, from the anchored positions up to the canvas.
  Vector2 CentrePx(const RectTransform* rt) const {
    if (rt == canvas) return kCentre;
    return CentrePx(static_cast<const RectTransform*>(rt->parent())) + rt->anchoredPosition();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) headless->RunFrame(kFrame);
  }
  void Down(Vector2 px, int pointer = 0) {
    Input::QueuePointerDown(pointer, px);
    Frames();
  }
  void Move(Vector2 px, int pointer = 0) {
    Input::QueuePointerMove(pointer, px);
    Frames();
  }
  void Up(Vector2 px, int pointer = 0) {
    Input::QueuePointerUp(pointer, px);
    Frames();
  }
  void Tap(Vector2 px, int pointer = 0) {
    Down(px, pointer);
    Up(px, pointer);
  }
  // Down at from, a straight move in each of the frames between, up at to: the up comes `frames` frames after
  // the down.
  void Gesture(Vector2 from, Vector2 to, int frames, int pointer = 0) {
    Down(from, pointer);
    for (int i = 1; i < frames; ++i) Move(Vector2::Lerp(from, to, static_cast<float>(i) / frames), pointer);
    Up(to, pointer);
  }

  InputManager& input() { return InputManager::Instance(); }

  std::unique_ptr<HeadlessEngine> headless;
  RectTransform* canvas = nullptr;
};
