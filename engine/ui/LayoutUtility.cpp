/*
 * Answers the layout pass's size questions about one object by trying sources in a fixed order.
 * The three public getters funnel into Value, which picks a layout element, then a live layout
 * group's totals, then the current rectangle. Group totals are read as last calculated, so nested
 * groups need their input worked out before their parents ask.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace {
enum class Kind { Min, Preferred, Flexible };

float ElementValue(const LayoutElement* e, int axis, Kind kind) {
  switch (kind) {
    case Kind::Min: return axis == 0 ? e->minWidth() : e->minHeight();
    case Kind::Preferred: return axis == 0 ? e->preferredWidth() : e->preferredHeight();
    case Kind::Flexible: return axis == 0 ? e->flexibleWidth() : e->flexibleHeight();
  }
  return -1;
}

float Value(const RectTransform* rt, int axis, Kind kind) {
  if (!rt) return 0;
  const RectTransform::UiParts& parts = rt->parts();
  const LayoutElement* element = nullptr;
  // There is no break, so the last live element that does not ignore layout wins; among groups
  // below, the first live one answers.
  for (LayoutElement* e : parts.layoutElements)
    if (IsLive(e) && !e->ignoreLayout()) element = e;
  if (element) {
    float v = ElementValue(element, axis, kind);
    // A negative value counts as unset and falls through to the group or rectangle.
    if (v >= 0) return v;
  }
  for (LayoutGroup* g : parts.layoutGroups) {
    if (!IsLive(g)) continue;
    switch (kind) {
      case Kind::Min: return g->GetTotalMinSize(axis);
      case Kind::Preferred: return g->GetTotalPreferredSize(axis);
      case Kind::Flexible: return g->GetTotalFlexibleSize(axis);
    }
  }
  if (kind == Kind::Flexible) return 0;
  // An element that names some sizes leaves the others free: no minimum, its current size as the preference.
  if (element && kind == Kind::Min) return 0;
  Vector2 size = rt->rect().size();
  return axis == 0 ? size.x : size.y;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) { return Value(rt, axis, Kind::Min); }

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
  // A minimum of 50 with a preference of 30 gives 50.
  return std::max(Value(rt, axis, Kind::Min), Value(rt, axis, Kind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) { return Value(rt, axis, Kind::Flexible); }
