/*
 * Fits root canvases to the screen and lists canvases in drawing order. A canvas registers with
 * UiModule when constructed and leaves when destroyed; the listing methods filter that register on
 * each call, so a change of parent or enabled state needs no update here. Being a root is likewise
 * worked out by walking up the parents and passing over disabled canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace {
// Sibling indices from the root down: scene order of two objects compares as these lists do.
std::vector<int> TreeKey(const Transform* t) {
  std::vector<int> key;
  for (; t; t = t->parent()) key.push_back(t->GetSiblingIndex());
  std::reverse(key.begin(), key.end());
  return key;
}

std::vector<Canvas*> SortByOrder(std::vector<Canvas*> list) {
  // Keys are built once up front, so comparisons during the sort do not walk the tree again.
  std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
  for (Canvas* c : list) keyed.emplace_back(TreeKey(c->transform()), c);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.second->sortingOrder() != b.second->sortingOrder())
      return a.second->sortingOrder() < b.second->sortingOrder();
    // Lists compare element by element and a parent's list is a prefix of its child's, so {0}
    // comes before {0, 1}, which comes before {1}: parents lie behind their children.
    return a.first < b.first;
  });
  std::vector<Canvas*> out;
  for (auto& k : keyed) out.push_back(k.second);
  return out;
}
}  // namespace

Canvas::Canvas() {
  UiModule::AddCanvas(this);
  UiModule::ComponentsChanged();
}

Canvas::~Canvas() {
  UiModule::RemoveCanvas(this);
  UiModule::ComponentsChanged();
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform()->parent(); t; t = t->parent()) {
    auto* c = t->gameObject()->GetComponent<Canvas>();
    if (c && c->isActiveAndEnabled()) return false;
  }
  return true;
}

// The climb goes on after a match, so the topmost enabled canvas wins. With none above, the result
// is this canvas, even if it is disabled.
Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const Transform* t = transform()->parent(); t; t = t->parent()) {
    auto* c = t->gameObject()->GetComponent<Canvas>();
    if (c && c->isActiveAndEnabled()) root = c;
  }
  return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
  Canvas* root = rootCanvas();
  // Only the root's scaler counts; one on a nested canvas has no effect on the factor.
  auto* scaler = root->GetComponent<CanvasScaler>();
  return IsLive(scaler) ? scaler->scaleFactor() : 1.0f;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

std::vector<Canvas*> Canvas::SortingGroups() {
  std::vector<Canvas*> list;
  for (Canvas* c : UiModule::canvases())
    if (c->isActiveAndEnabled() && (c->overrideSorting() || c->isRootCanvas())) list.push_back(c);
  return SortByOrder(std::move(list));
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> list;
  for (Canvas* c : UiModule::canvases())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) list.push_back(c);
  return SortByOrder(std::move(list));
}

void Canvas::Wake() { UpdateRootRect(); }

void Canvas::OnEnable() { UpdateRootRect(); }

void Canvas::UpdateRootRect() {
  if (!IsLive(this) || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) {
    // The flag limits the warning to one per canvas, however often the rect is updated.
    if (!warned_) LogWarning("Canvas on \"" + gameObject()->name() + "\" has no rect transform");
    warned_ = true;
    return;
  }
  float scale = scaleFactor();
  // A factor of zero or less would give an infinite or negative size.
  if (scale <= 0) scale = 1;
  Vector2 size(static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale);
  // Compared first, so repeated calls with nothing changed do not set the layout again.
  if (rt->anchorMin() != Vector2::zero() || rt->anchorMax() != Vector2::zero() || rt->pivot() != Vector2(0.5f, 0.5f) ||
      rt->sizeDelta() != size)
    rt->SetLayout(Vector2::zero(), Vector2::zero(), Vector2(0.5f, 0.5f), rt->anchoredPosition(), size);
  // One world unit per canvas unit, the lower-left corner at the world origin.
  Vector3 centre(size.x / 2, size.y / 2, 0);
  if (rt->rotation() != Quaternion()) rt->SetRotation(Quaternion());
  Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3(1, 1, 1);
  // Cancels the scale inherited from the parents: a parent scale of 2 gives a local scale of 0.5.
  // A zero axis cannot be cancelled and keeps 1.
  Vector3 local(parentScale.x != 0 ? 1 / parentScale.x : 1, parentScale.y != 0 ? 1 / parentScale.y : 1,
                parentScale.z != 0 ? 1 / parentScale.z : 1);
  if (rt->localScale() != local) rt->SetLocalScale(local);
  // With the pivot in the middle, a canvas of 960 by 540 units is placed at (480, 270).
  if (rt->position() != centre) rt->SetPosition(centre);
}
