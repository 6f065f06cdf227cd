#pragma once
#include "engine/scene/Component.h"

class RectTransform;

// Base of the components the layout pass drives (layout groups, size fitters). They take part while enabled on an
// active object, whatever their own OnEnable does.
class LayoutController : public Component {
 public:
  LayoutController();
  ~LayoutController() override;

  // The object's rect transform (null on a plain transform).
  RectTransform* rectTransform() const;

 protected:
  // Works out this controller's sizes on an axis (0 = horizontal, 1 = vertical); deeper objects go first.
  virtual void CalculateLayoutInput(int axis) { (void)axis; }
  // Sets sizes and places on an axis; shallower objects go first.
  virtual void ApplyLayout(int axis) { (void)axis; }
  // Among controllers at the same depth, lower goes first (size fitters before groups).
  virtual int layoutPriority() const { return 1; }

 private:
  friend class UiModule;
};
