/*
 * Measures a rectangle's children and places them in a row or column. The horizontal calculation
 * must run first, because it collects the child list that the later steps share, and each axis
 * must be calculated before it is set, because placing reads the stored totals. CalcAlongAxis and
 * SetChildrenAlongAxis serve both directions: along the line, sizes add up and spare space is
 * shared; across it, the largest child sets the total and each child is fitted on its own.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

void LayoutGroup::CalculateLayoutInput(int axis) {
  if (axis == 0)
    CalculateLayoutInputHorizontal();
  else
    CalculateLayoutInputVertical();
}

void LayoutGroup::ApplyLayout(int axis) {
  if (axis == 0)
    SetLayoutHorizontal();
  else
    SetLayoutVertical();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  children_.clear();
  RectTransform* rt = rectTransform();
  if (!rt) return;
  for (RectTransform* child : rt->childRects()) {
    if (child->gameObject()->destroyed() || !child->gameObject()->activeInHierarchy()) continue;
    bool ignored = false;
    // One live element asking to be ignored is enough, whatever other elements on the child say.
    for (LayoutElement* e : child->parts().layoutElements) ignored = ignored || (IsLive(e) && e->ignoreLayout());
    if (!ignored) children_.push_back(child);
  }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(alignment_);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Places a block of the given size within the padding. With 200 available, padding 10 on both
// sides and a block of 100, the surplus is 80, so centring starts at 10 + 40 = 50. A negative
// surplus moves the start back, so a centred block overflows both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  RectTransform* rt = rectTransform();
  float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = rt ? Axis(rt->rect().size(), axis) : 0;
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totals_[axis] = Totals{min, preferred, flexible};
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, Axis(child->rect().size(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  Vector2 aMin = child->anchorMin(), aMax = child->anchorMax();
  Vector2 sd = child->sizeDelta(), ap = child->anchoredPosition();
  // Anchored to the left or top edge, so the size delta is the size on this axis.
  float anchor = axis == 0 ? 0.0f : 1.0f;
  SetAxis(aMin, axis, anchor);
  SetAxis(aMax, axis, anchor);
  SetAxis(sd, axis, size);
  float pivot = Axis(child->pivot(), axis);
  // The position counts from the left or top edge, while y grows upward, hence the signs. For pos
  // 20, size 100 and pivot 0.25, x is 20 + 25 = 45 and y is -20 - 75 = -95.
  SetAxis(ap, axis, axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot));
  // Skips the write when nothing differs, so a settled layout makes no SetLayout calls.
  if (aMin == child->anchorMin() && aMax == child->anchorMax() && sd == child->sizeDelta() && ap == child->anchoredPosition())
    return;
  child->SetLayout(aMin, aMax, child->pivot(), ap, sd);
}

// A child whose size is not controlled reports its current size as both minimum and preferred.
// Forced expansion then enlarges only the cell around it, not the child.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
  if (control_[axis]) {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    min = preferred = Axis(child->rect().size(), axis);
    flexible = 0;
  }
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  RectOffset pad = padding();
  float combinedPadding = static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis runs across the line of children: axis 0 of a vertical group or axis 1 of a
  // horizontal one.
  bool across = isVertical != (axis == 1);
  const auto& children = rectChildren();
  for (const RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    if (across) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // Each child added a spacing, but there is none after the last. Three children of 50 with
  // spacing 10 sum to 180, then 170.
  if (!across && !children.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  RectOffset pad = padding();
  float size = Axis(rt->rect().size(), axis);
  float alignment = GetAlignmentOnAxis(axis);
  bool across = isVertical != (axis == 1);
  const auto& children = rectChildren();
  if (across) {
    float inner = size - static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, min, preferred, flexible);
      // A flexible child fills the inner space, others stop at their preferred size, and neither
      // goes below its minimum. With inner 180, minimum 50 and preferred 100, the results are 180
      // and 100.
      float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : preferred);
      float start = GetStartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        float offsetInCell = (required - Axis(child->rect().size(), axis)) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? pad.left : pad.top);
  float totalMin = GetTotalMinSize(axis), totalPreferred = GetTotalPreferredSize(axis);
  float totalFlexible = GetTotalFlexibleSize(axis);
  float flexibleMultiplier = 0;
  // Space beyond the preferred total either moves the whole block by the alignment, when no child
  // is flexible, or is shared by flexible weight. A surplus of 100 over weights 1 and 3 gives a
  // multiplier of 25, so 25 and 75 extra.
  float surplus = size - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible == 0)
      pos = GetStartOffset(axis, totalPreferred - static_cast<float>(axis == 0 ? pad.horizontal() : pad.vertical()));
    else
      flexibleMultiplier = surplus / totalFlexible;
  }
  // Below the preferred total, children shrink together towards their minimums: minimum 100,
  // preferred 200 and size 150 give 0.5, halfway for each. Equal totals would divide by zero, so
  // they use 0.
  float minMaxLerp = totalMin != totalPreferred ? Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0;
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
    if (control_[axis]) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - Axis(child->rect().size(), axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Advances by the cell size, even when an uncontrolled child is smaller or larger than its
    // cell.
    pos += childSize + spacing_;
  }
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The base call must come first, since it rebuilds the child list that CalcAlongAxis sums.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// Passing false for isVertical makes axis 0 the line of children and axis 1 the cross direction,
// the reverse of the vertical group.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }
