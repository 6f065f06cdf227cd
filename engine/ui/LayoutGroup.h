#pragma once
#include <vector>

#include "engine/ui/LayoutController.h"
#include "engine/ui/Text.h"

// Padding inside a layout group's rectangle, in canvas units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Base of the groups that size and place their active children in the layout pass; the horizontal pass runs before
// the vertical one, each overridable.
class LayoutGroup : public LayoutController {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; }
  // Where the children sit when they do not fill the group.
  TextAnchor childAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) { alignment_ = a; }

  // Totals worked out by the last input calculation, padding included.
  float GetTotalMinSize(int axis) const { return totals_[axis].min; }
  float GetTotalPreferredSize(int axis) const { return totals_[axis].preferred; }
  float GetTotalFlexibleSize(int axis) const { return totals_[axis].flexible; }

  // Gathers the children and works out the totals across, then along the group.
  virtual void CalculateLayoutInputHorizontal();
  virtual void CalculateLayoutInputVertical() = 0;
  // Sizes and places the children on each axis.
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;

 protected:
  // The children that take part: active, with a rect transform, not ignoring layout; in sibling order.
  const std::vector<RectTransform*>& rectChildren() const { return children_; }
  // Where content of the given size (padding excluded) starts on an axis, from the left or the top edge.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1: the alignment's share on an axis (measured from the left or the top).
  float GetAlignmentOnAxis(int axis) const;
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // Places a child pos units from the group's left or top edge, keeping its size.
  void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  // Places a child and gives it a size on an axis.
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

 private:
  void CalculateLayoutInput(int axis) override;
  void ApplyLayout(int axis) override;

  struct Totals {
    float min = 0, preferred = 0, flexible = 0;
  };
  RectOffset padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  Totals totals_[2];
  std::vector<RectTransform*> children_;
};

// A group that lines its children up along one axis with spacing, optionally sizing them and spreading spare room.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  // Children take a share of spare room (flexible at least 1).
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  void SetChildForceExpandWidth(bool on) { forceExpand_[0] = on; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandHeight(bool on) { forceExpand_[1] = on; }
  // The group sets the children's sizes (else it only places them).
  bool childControlWidth() const { return control_[0]; }
  void SetChildControlWidth(bool on) { control_[0] = on; }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlHeight(bool on) { control_[1] = on; }

 protected:
  // The totals on an axis: summed along the group's direction, the largest child across it.
  void CalcAlongAxis(int axis, bool isVertical);
  // Sizes and places every child on an axis.
  void SetChildrenAlongAxis(int axis, bool isVertical);
  // A child's min, preferred and flexible size as this group counts them.
  void GetChildSizes(const RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;

 private:
  float spacing_ = 0;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {false, false};
};

// Stacks its children from the top down.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

// Lines its children up from the left.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};
