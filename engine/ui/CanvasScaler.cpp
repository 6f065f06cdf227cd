/*
 * Works out the root canvas scale from the chosen mode, and has the canvas on the same object
 * update its root rectangle after each change to a setting and on enable or disable.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  mode_ = mode;
  Changed();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
  constant_ = factor;
  Changed();
}

void CanvasScaler::SetReferenceResolution(Vector2 size) {
  reference_ = size;
  Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = match < 0 ? 0 : (match > 1 ? 1 : match);
  Changed();
}

float CanvasScaler::scaleFactor() const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constant_ > 0 ? constant_ : 1.0f;
  if (reference_.x <= 0 || reference_.y <= 0) return 1.0f;
  float logWidth = std::log2(static_cast<float>(Screen::width()) / reference_.x);
  float logHeight = std::log2(static_cast<float>(Screen::height()) / reference_.y);
  // Blending logarithms makes opposite ratios cancel: width at 2 times and height at 0.5 times the
  // reference give 1 and -1, so match 0.5 yields a factor of 1, not 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

void CanvasScaler::Changed() {
  if (!gameObject()) return;
  if (auto* canvas = GetComponent<Canvas>()) canvas->UpdateRootRect();
}

void CanvasScaler::OnEnable() { Changed(); }

void CanvasScaler::OnDisable() { Changed(); }
