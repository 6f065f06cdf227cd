#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/support/UiBoxes.h"
#include "platform/sdl/SoftwareRenderer.h"
#include "support/HeadlessEngine.h"

// A headless engine on a 1280 x 720 screen with SDL held to its dummy video and sound drivers, and helpers for
// scenes drawn by the software renderer.
class SdlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    UiModule::Reset();
    RenderSettings::Reset();
    headless_ = std::make_unique<HeadlessEngine>();
    Screen::ApplyPending();
  }
  void TearDown() override {
    headless_.reset();
    UiModule::Reset();
    RenderSettings::Reset();
    Screen::Reset();
    Screen::ApplyPending();
  }

  // A box with a plain colour image.
  static Image* Panel(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color) {
    Image* image = Box(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }
  // The surface pixel of a canvas point given from the canvas centre.
  static Color32 PixelAt(const SoftwareRenderer& r, Vector2 fromCentre) {
    return r.surface().At(static_cast<int>(640 + fromCentre.x * 0.5f), static_cast<int>(360 - fromCentre.y * 0.5f));
  }

  std::unique_ptr<HeadlessEngine> headless_;
};

// True when two pixels differ by at most tol on every colour channel.
inline bool Near(Color32 a, Color32 b, int tol = 3) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
  return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
