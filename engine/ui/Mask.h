#pragma once
#include "engine/scene/Component.h"

// Limits what is drawn and hit below it to its rectangle (or, inverted, to everything outside it); the shape is
// the rectangle or the circle whose diameter is the rectangle's width.
class Mask : public Component {
 public:
  // The outline of the masked area.
  enum class Shape { Rectangle, Circle };

  Mask();
  ~Mask() override;

  // Whether the mask's own graphic is drawn.
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
  // Inverted: the children show only outside the shape.
  bool inverted() const { return inverted_; }
  void SetInverted(bool on) { inverted_ = on; }
  Shape shape() const { return shape_; }
  void SetShape(Shape s) { shape_ = s; }

 private:
  bool showMaskGraphic_ = true;
  bool inverted_ = false;
  Shape shape_ = Shape::Rectangle;
};
