#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/support/UiBoxes.h"
#include "support/HeadlessEngine.h"

// A headless engine running the program's whole frame, on a 1280 x 720 screen.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModules();
    headless_ = std::make_unique<HeadlessEngine>();
  }
  void TearDown() override {
    headless_.reset();
    ResetModules();
  }
  static void ResetModules() {
    Input::Reset();
    Screen::Reset();
    TweenManager::Instance().Reset();
    UiModule::Reset();
  }

  void Frames(int n = 1) { headless_->RunFrames(n); }

  // A box with a raycast-target image.
  static RectTransform* Panel(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    RectTransform* rt = Box(name, parent, pos, size);
    rt->gameObject()->AddComponent<Image>();
    return rt;
  }
  // Screen pixel of a canvas point given from the canvas centre (canvas 2560 x 1440, scale 0.5).
  static Vector2 Px(Vector2 fromCentre) { return Vector2(640, 360) + fromCentre * 0.5f; }

  // Touch 0 down, moves and up, each in a frame of its own.
  void Down(Vector2 px) {
    Input::QueuePointerDown(0, px);
    Frames();
  }
  void Move(Vector2 px) {
    Input::QueuePointerMove(0, px);
    Frames();
  }
  void Up(Vector2 px) {
    Input::QueuePointerUp(0, px);
    Frames();
  }
  void Tap(Vector2 px) {
    Down(px);
    Up(px);
  }

  std::unique_ptr<HeadlessEngine> headless_;
};

// Float comparison for rectangle maths.
inline void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}
