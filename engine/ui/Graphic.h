#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class Canvas;
class RectTransform;

// Base of everything drawn on a canvas: a colour, a tint that control transitions set without touching the colour,
// and the switch that makes it a target of pointer hits.
class Graphic : public Component {
 public:
  Graphic();
  ~Graphic() override;

  // The colour the game sets.
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Sets only the alpha of the colour, keeping red, green and blue.
  void SetAlpha(float a) { color_.a = a; }
  // Whether pointer hits can land on this graphic.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // The tint a selectable's colour transition applies over the colour (white when none).
  Color tintColor() const { return tint_; }
  void CrossFadeColor(Color target) { tint_ = target; }
  // The alpha a toggle applies over the colour (1 when none).
  float tintAlpha() const { return tintAlpha_; }
  void CrossFadeAlpha(float alpha) { tintAlpha_ = alpha; }
  // Colour, tint and canvas-group alpha combined, as drawing uses them.
  Color drawColor() const;

  // The rect transform of the object (null on an object with a plain transform).
  RectTransform* rectTransform() const;
  // The nearest enabled canvas at or above the object.
  Canvas* canvas() const;

  // True when a point in the graphic's local space hits it; the default is the whole rectangle, edges included.
  virtual bool HitsLocalPoint(Vector2 local, const Rect& rect) const;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  float tintAlpha_ = 1;
  bool raycastTarget_ = true;
};
