/*
 * Four one-shot components that shift their own rectangle to suit the safe area's insets when they
 * wake or start. The first two convert pixel insets to canvas units through the nearest
 * CanvasScaler; the other two do no canvas lookup. None of them follows later changes of the safe
 * area.
 */
#include "screens/layout/SafeAreaUI.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {

RectTransform* RectOf(const Component* owner) {
  return owner ? dynamic_cast<RectTransform*>(owner->transform()) : nullptr;
}

// Canvas units per screen pixel of a canvas rectangle, per axis.
Vector2 ScreenToCanvas(const RectTransform* canvas) {
  const Vector2 size = canvas->rect().size();
  // At least 1, so that a screen size of 0 does not divide by zero.
  const float width = static_cast<float>(std::max(Screen::width(), 1));
  const float height = static_cast<float>(std::max(Screen::height(), 1));
  return Vector2(size.x / width, size.y / height);
}

Vector2 Inverse(Vector2 scale) {
  return Vector2(scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0);
}

}  // namespace

// The search starts at owner's own object and climbs by parent. Both outputs are null whenever the
// result is false.
bool SafeAreaUI::FindCanvas(const Component* owner, CanvasScaler*& scaler, RectTransform*& rect) {
  scaler = nullptr;
  rect = nullptr;
  if (!owner) return false;
  Transform* at = owner->transform();
  while (at && !at->gameObject()->GetComponent<CanvasScaler>()) at = at->parent();
  const std::string& name = owner->gameObject()->name();
  if (!at) {
    LogWarning("No CanvasScaler found above :: " + name);
    return false;
  }
  rect = dynamic_cast<RectTransform*>(at);
  if (!rect) {
    LogWarning("No RectTransform on the CanvasScaler's object above :: " + name);
    return false;
  }
  scaler = at->gameObject()->GetComponent<CanvasScaler>();
  return true;
}

SafeAreaUI::AnchorPoint SafeAreaUI::GetAnchorPoint(const RectTransform* rect) {
  if (!rect || rect->anchorMin() != rect->anchorMax()) return AnchorPoint::Other;
  const Vector2 a = rect->anchorMin();
  int column = -1;
  if (a.x == 0) column = 0;
  if (a.x == 0.5f) column = 1;
  if (a.x == 1) column = 2;
  int row = -1;
  if (a.y == 1) row = 0;
  if (a.y == 0.5f) row = 1;
  if (a.y == 0) row = 2;
  if (column < 0 || row < 0) return AnchorPoint::Other;
  // Matches the enum's order, columns left to right and rows top to bottom: right-middle is 2 * 3
  // + 1 = 7.
  return static_cast<AnchorPoint>(column * 3 + row);
}

void SafeAreaUI::Wake() {
  if (!FindCanvas(this, canvasScaler, canvasTransf)) return;
  RectTransform* rect = RectOf(this);
  const std::string& name = gameObject()->name();
  // The limits below count half the width on each side of the position, which holds only for a
  // centred pivot and unit scale.
  if (!rect || rect->pivot() != Vector2(0.5f, 0.5f) || rect->localScale() != Vector3(1, 1, 1)) {
    LogWarning("This UI setting is currently unsupported :: " + name);
    return;
  }
  screenToCanvasScale = ScreenToCanvas(canvasTransf);
  canvasToScreenScale = Inverse(screenToCanvasScale);
  const AnchorPoint anchor = GetAnchorPoint(rect);
  if (anchor == AnchorPoint::Other) {
    LogWarning("This anchor setting is currently unsupported :: " + name);
    return;
  }
  const float half = rect->rect().width / 2;
  const float s = screenToCanvasScale.x;
  const Rect safe = Screen::safeArea();
  Vector2 pos = rect->anchoredPosition();
  switch (anchor) {
    case AnchorPoint::LeftTop:
    case AnchorPoint::LeftMid:
    case AnchorPoint::LeftBottom:
      // Half 50 and an inset of 100 px at scale 0.5 give a limit of 100, so 60 becomes 100 and 150
      // stays.
      pos.x = std::max(pos.x, half + safe.xMin() * s);
      break;
    case AnchorPoint::RightTop:
    case AnchorPoint::RightMid:
    case AnchorPoint::RightBottom:
      // From a right anchor, inwards is negative: half 50 and an inset of 100 px at scale 0.5 give
      // -100, so -60 becomes -100 and -150 stays.
      pos.x = std::min(pos.x, -(half + (static_cast<float>(Screen::width()) - safe.xMax()) * s));
      break;
    default:
      break;
  }
  rect->SetAnchoredPosition(pos);
}

void SafeAreaOffsetUI::Wake() {
  CanvasScaler* scaler = nullptr;
  RectTransform* canvas = nullptr;
  if (!SafeAreaUI::FindCanvas(this, scaler, canvas)) return;
  RectTransform* rect = RectOf(this);
  if (!rect) return;
  // Unlike SafeAreaUI, this adds the inset whatever the position is, even if the control was clear
  // already.
  safeLeft = Screen::safeArea().xMin() * ScreenToCanvas(canvas).x;
  adjustPos = rect->anchoredPosition() + Vector2(safeLeft, 0);
  rect->SetAnchoredPosition(adjustPos);
}

void SafeAreaShutterUI::Start() {
  if (Screen::safeArea().yMin() == 0) return;
  if (RectTransform* rect = RectOf(this)) rect->SetAnchoredPosition(kInsetPosition);
}

// Also sets the lower offset to 0, whatever the scene had.
void SafeAreaStageScroll::Start() {
  // The inset is taken in screen pixels as it stands.
  if (RectTransform* rect = RectOf(this)) rect->SetOffsetMin(Vector2(Screen::safeArea().xMin(), 0));
}
