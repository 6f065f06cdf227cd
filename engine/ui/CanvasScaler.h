#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

// Sets the scale of the root canvas on its object: a constant factor, or one that scales with the screen size.
class CanvasScaler : public Component {
 public:
  // How the factor is chosen.
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode);
  // The factor in constant-pixel-size mode.
  float constantScaleFactor() const { return constant_; }
  void SetConstantScaleFactor(float factor);
  // The screen size the layout was made for; the scene's is 2560 x 1440.
  Vector2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 size);
  // 0 follows the width, 1 the height, between blends the two (logarithmically).
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

  // Screen pixels per canvas unit for the current screen (1280 x 720 against 2560 x 1440, matching height: 0.5).
  float scaleFactor() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();

  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  float constant_ = 1;
  Vector2 reference_{2560, 1440};
  float match_ = 1;
};
