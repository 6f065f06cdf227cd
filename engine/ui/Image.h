#pragma once
#include <memory>

#include "engine/media/Sprite.h"
#include "engine/ui/Graphic.h"

// A graphic that shows a sprite (or a plain colour without one), whole, sliced, tiled or partly filled.
class Image : public Graphic {
 public:
  // How the sprite covers the rectangle.
  enum class Type { Simple, Sliced, Tiled, Filled };
  // Which way a filled image fills.
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  // The sprite set by the game or the scene; null shows the plain colour.
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  // A sprite shown instead of the sprite while set (sprite-swap transitions use it).
  const std::shared_ptr<Sprite>& overrideSprite() const { return override_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> s) { override_ = std::move(s); }
  // The sprite drawn: the override when set, else the sprite.
  const std::shared_ptr<Sprite>& activeSprite() const { return override_ ? override_ : sprite_; }

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // The edge or corner the fill starts from (0 = left or bottom for linear fills).
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  // The filled share, clamped to 0..1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  // Sizes the rectangle to the sprite's pixel size (nothing without a sprite or a rect transform).
  void SetNativeSize();

 private:
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> override_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};
