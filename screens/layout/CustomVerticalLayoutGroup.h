#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/LayoutGroup.h"

// Extra room below one child of a CustomVerticalLayoutGroup, before the next child.
class LayoutMargin : public Component {
 public:
  // The extra gap in canvas units (set in the scene).
  int top = 0;
};

// A vertical layout group that adds each child's LayoutMargin below it.
class CustomVerticalLayoutGroup : public VerticalLayoutGroup {
 public:
  void SetLayoutVertical() override;
};
