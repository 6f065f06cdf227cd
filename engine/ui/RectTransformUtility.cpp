/*
 * Converts between screen pixels, world positions and a rectangle's local units, and hit tests
 * rectangles with the result. Going inwards, a pixel is divided by the scale of the rectangle's
 * own root canvas, carried to world space by that canvas and then into the rectangle. Going
 * outwards, positions are multiplied by the scale of the first root canvas in the list. The bool
 * functions leave their output argument unwritten when they return false.
 */
#include "engine/ui/RectTransformUtility.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
Canvas* RootCanvasOf(const RectTransform* rect) {
  Canvas* root = nullptr;
  for (const Transform* t = rect; t; t = t->parent()) {
    auto* c = t->gameObject()->GetComponent<Canvas>();
    // The walk goes on to the top, so the outermost active canvas replaces nested ones found
    // earlier.
    if (c && c->isActiveAndEnabled()) root = c;
  }
  return root;
}

float UiScale() {
  std::vector<Canvas*> roots = Canvas::RootCanvases();
  // With no root canvas, units and pixels count as equal.
  return roots.empty() ? 1.0f : roots.front()->scaleFactor();
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                               Vector3& world) {
  if (!rect) return false;
  Canvas* root = RootCanvasOf(rect);
  if (!root || !root->rectTransform()) return false;
  float scale = root->scaleFactor();
  if (scale <= 0) return false;
  RectTransform* rootRect = root->rectTransform();
  // Pixels start at the lower-left corner, local units at the pivot. At scale 2 on a 960 x 540
  // root with a centred pivot, pixel (960, 540) becomes (480, 270) + (-480, -270) = (0, 0).
  Vector2 local = screenPoint / scale + rootRect->rect().position();
  world = rootRect->TransformPoint(Vector3(local));
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                               Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
  Vector3 scale = rect->lossyScale();
  // A zero scale flattens the rectangle, and no local point can be worked back from it.
  if (scale.x == 0 || scale.y == 0) return false;
  local = Vector2(rect->InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
  if (!rect || rect->gameObject()->destroyed() || !rect->gameObject()->activeInHierarchy()) return false;
  Vector2 p;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, p)) return false;
  Rect r = rect->rect();
  // Edges count as inside, so a point on a shared border is in both rectangles.
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(Vector3 world) { return Vector2(world) * UiScale(); }

Vector2 RectTransformUtility::CanvasToScreenPoint(Vector2 canvasPoint) { return canvasPoint * UiScale(); }

Vector2 RectTransformUtility::ScreenCenter(const RectTransform* rect) {
  if (!rect) return {};
  Rect r = rect->rect();
  // Uses the middle of the rectangle, not the pivot: with pivot (0, 0) and size 100 x 40 that is
  // local (50, 20).
  return WorldToScreenPoint(rect->TransformPoint(Vector3(r.center())));
}

bool RectTransformUtility::ScreenCenterOf(std::string_view path, Vector2& screenPoint) {
  GameObject* go = GameObject::Find(path);
  // An object found without a rect transform fails just like a path that finds nothing.
  auto* rect = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
  if (!rect) {
    LogWarning("no UI object at \"" + std::string(path) + "\"");
    return false;
  }
  screenPoint = ScreenCenter(rect);
  return true;
}
