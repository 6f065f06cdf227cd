#pragma once
#include "engine/ui/LayoutController.h"

// Sizes its own rectangle to its content: the minimum or preferred size of its layout group (or layout element).
class ContentSizeFitter : public LayoutController {
 public:
  // What an axis follows.
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode m) { fit_[0] = m; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode m) { fit_[1] = m; }

 private:
  void ApplyLayout(int axis) override;
  int layoutPriority() const override { return 0; }

  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};
