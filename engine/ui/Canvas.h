#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class RectTransform;

// A surface that UI graphics are drawn on. A root canvas covers the screen (its size is the screen size divided by
// its scaler's factor, its lower-left corner at the world origin, one world unit per canvas unit); a nested canvas
// follows its rect transform and draws with its parent unless it overrides the sorting.
class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  // Canvases are drawn and hit in ascending sorting order (higher in front); equal orders keep scene order.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // A nested canvas with override sorting is drawn and hit by its own sorting order.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }

  // True when no enabled canvas lies above this one.
  bool isRootCanvas() const;
  // The topmost enabled canvas at or above this one.
  Canvas* rootCanvas() const;
  // Screen pixels per canvas unit of the root canvas (its scaler's factor, 1 without a scaler).
  float scaleFactor() const;
  // This canvas's rect transform (null when the object has a plain transform).
  RectTransform* rectTransform() const;

  // Root canvases and override-sorting canvases, back to front as they are drawn.
  static std::vector<Canvas*> SortingGroups();
  // The root canvases, back to front.
  static std::vector<Canvas*> RootCanvases();

  void Wake() override;
  void OnEnable() override;

  // Sizes and places a root canvas for the current screen; other canvases are left alone.
  void UpdateRootRect();

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  bool warned_ = false;
};
