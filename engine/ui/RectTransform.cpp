/*
 * Keeps a rectangle's anchors, pivot, anchored position and size delta in step with the base
 * transform's local position. Absorb turns a local position written from outside into an anchored
 * position, and WriteLocal goes the other way; written_ holds the last synced value, which tells
 * the two apart. Shape setters go through SetLayout, which absorbs the subtree, stores the new
 * values and then refreshes the subtree. Absorbing has to come first, because it measures against
 * the parent's rectangle as it was when the position was written.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiModule.h"

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Mul2(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform::RectTransform() { UiModule::ComponentsChanged(); }

RectTransform::~RectTransform() {
  // UiModule can hold this pointer from QueueDimensions, so it is told to drop it before the
  // object goes.
  UiModule::Forget(this);
  UiModule::ComponentsChanged();
}

// Which transforms are rect transforms changes only when one is made or destroyed, so a cast stays good while the
// generation holds.
RectTransform* RectTransform::parentRectTransform() const {
  uint64_t generation = UiModule::componentGeneration();
  // The pointer check notices a new parent; the generation check notices another transform made at
  // a freed address.
  if (parent() != parentKey_ || generation != parentGeneration_) {
    parentKey_ = parent();
    parentGeneration_ = generation;
    parentRect_ = dynamic_cast<RectTransform*>(parent());
  }
  return parentRect_;
}

const std::vector<RectTransform*>& RectTransform::childRects() const {
  uint64_t generation = UiModule::componentGeneration();
  // childrenVersion_ starts at 1 and childrenSeen_ at 0, so the first call always builds the list.
  // The returned reference changes contents at the next rebuild.
  if (childrenSeen_ != childrenVersion_ || childrenGeneration_ != generation) {
    childrenSeen_ = childrenVersion_;
    childrenGeneration_ = generation;
    childRects_.clear();
    for (int i = 0; i < childCount(); ++i)
      if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) childRects_.push_back(c);
  }
  return childRects_;
}

Rect RectTransform::parentRect() const {
  const RectTransform* p = parentRectTransform();
  // Without a rect transform as parent the anchors span nothing, and the size is just the size
  // delta.
  return p ? p->rect() : Rect{};
}

Rect RectTransform::RectIn(const Rect& parent) const {
  // With a parent 800 wide, anchors 0 to 1, size delta -20 and pivot 0.5, the width is 780 and x
  // starts at -390.
  Vector2 size = Mul2(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Nothing is cached here: each call climbs through the chain of parent rect transforms.
Rect RectTransform::rect() const { return RectIn(parentRect()); }

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  // The pivot picks the point within the anchor box. In a parent spanning -400 to 400, anchors 0
  // to 1 with pivot 0.25 give -400 + 800 * 0.25 = -200.
  return parent.position() + Mul2(parent.size(), Lerp2(anchorMin_, anchorMax_, pivot_));
}

void RectTransform::Absorb(bool force) const {
  Vector3 local = localPosition();
  // An unchanged local position means nobody wrote it since the last sync, so anchored_ still
  // holds. Force is for a changed parent, where the same local position means a different anchored
  // one.
  if (!force && local == written_) return;
  Vector2 ref = AnchorReference(parentRect());
  anchored_ = Vector3(local.x - ref.x, local.y - ref.y, local.z);
  written_ = local;
}

void RectTransform::AbsorbSubtree() const {
  Absorb();
  for (const RectTransform* c : childRects()) c->AbsorbSubtree();
}

void RectTransform::WriteLocal() {
  Vector2 ref = AnchorReference(parentRect());
  Vector3 local(ref.x + anchored_.x, ref.y + anchored_.y, anchored_.z);
  // Recorded as our own value, so that a later Absorb does not take it for an outside write.
  written_ = local;
  if (localPosition() != local) SetLocalPosition(local);
}

void RectTransform::RefreshSubtree() {
  // A child's place depends on this rectangle's size and pivot, so every rect transform below is
  // rewritten too.
  WriteLocal();
  MarkDimensionsDirty();
  // A copy: refreshing never reorders children, but the cached list may be rebuilt meanwhile.
  std::vector<RectTransform*> children = childRects();
  for (RectTransform* c : children) c->RefreshSubtree();
}

void RectTransform::MarkDimensionsDirty() {
  // The flag keeps a rectangle from being queued again while it is already waiting.
  if (dimensionsQueued_) return;
  dimensionsQueued_ = true;
  UiModule::QueueDimensions(this);
}

Vector2 RectTransform::anchoredPosition() const {
  Absorb();
  return {anchored_.x, anchored_.y};
}

Vector3 RectTransform::anchoredPosition3D() const {
  Absorb();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Absorbing first brings in a z written through the plain transform, which would otherwise be
  // overwritten with the old one.
  Absorb();
  SetAnchoredPosition3D(Vector3(v.x, v.y, anchored_.z));
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  Absorb();
  anchored_ = v;
  WriteLocal();
}

// This setter and the next three keep the anchored position and size delta, so the rectangle
// itself may move or resize. Reading through anchoredPosition() absorbs any outside write before
// it is passed on.
void RectTransform::SetAnchorMin(Vector2 v) { SetLayout(v, anchorMax_, pivot_, anchoredPosition(), sizeDelta_); }

void RectTransform::SetAnchorMax(Vector2 v) { SetLayout(anchorMin_, v, pivot_, anchoredPosition(), sizeDelta_); }

void RectTransform::SetPivot(Vector2 v) { SetLayout(anchorMin_, anchorMax_, v, anchoredPosition(), sizeDelta_); }

void RectTransform::SetSizeDelta(Vector2 v) { SetLayout(anchorMin_, anchorMax_, pivot_, anchoredPosition(), v); }

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul2(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul2(sizeDelta_, Vector2(1, 1) - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // The opposite corner stays put. With offsets -50 and 50 and pivot 0.5, a new minimum of -70
  // gives size 120 and anchored position -70 + 60 = -10, so the maximum is still 50.
  Vector2 size = offsetMax() - v;
  SetLayout(anchorMin_, anchorMax_, pivot_, v + Mul2(size, pivot_), size);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 lo = offsetMin();
  Vector2 size = v - lo;
  SetLayout(anchorMin_, anchorMax_, pivot_, lo + Mul2(size, pivot_), size);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  Rect p = parentRect();
  Vector2 sd = sizeDelta_;
  // In a parent 800 wide with anchors 0.25 to 0.75, a width of 300 needs a size delta of 300 - 400
  // = -100.
  if (axis == RectAxis::Horizontal)
    sd.x = size - p.width * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - p.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void RectTransform::SetLayout(Vector2 aMin, Vector2 aMax, Vector2 pv, Vector2 anchored, Vector2 sd) {
  // The children's local positions derive from this rectangle; take in any plain writes before it changes.
  AbsorbSubtree();
  bool shapeChanged = aMin != anchorMin_ || aMax != anchorMax_ || pv != pivot_ || sd != sizeDelta_;
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  pivot_ = pv;
  sizeDelta_ = sd;
  anchored_ = Vector3(anchored.x, anchored.y, anchored_.z);
  // A mere move leaves size and pivot alone, so the children's local positions still hold and only
  // this one is written.
  if (shapeChanged)
    RefreshSubtree();
  else
    WriteLocal();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = Vector3(r.xMin(), r.yMin(), 0);
  out[1] = Vector3(r.xMin(), r.yMax(), 0);
  out[2] = Vector3(r.xMax(), r.yMax(), 0);
  out[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  GetLocalCorners(out);
  for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

void RectTransform::SetParent(Transform* p, bool worldPositionStays) {
  Transform* before = parent();
  // Outside writes and the size must be taken while the old parent's rectangle can still be read.
  AbsorbSubtree();
  Vector2 size = rect().size();
  Transform::SetParent(p, worldPositionStays);
  if (parent() == before) return;
  if (worldPositionStays) {
    // The base kept the world pose and scale, so the same local size keeps the rectangle's size on screen.
    Absorb(true);
    Rect pr = parentRect();
    // A rectangle 200 wide with anchors 0 to 1 under a new parent 500 wide gets a size delta of
    // -300.
    Vector2 sd = size - Mul2(pr.size(), anchorMax_ - anchorMin_);
    SetLayout(anchorMin_, anchorMax_, pivot_, {anchored_.x, anchored_.y}, sd);
  }
  // Without worldPositionStays this is what applies the kept anchored position to the new parent.
  RefreshSubtree();
}

const RectTransform::UiParts& RectTransform::parts() const {
  uint64_t generation = UiModule::componentGeneration();
  if (partsGeneration_ == generation) return parts_;
  partsGeneration_ = generation;
  parts_ = UiParts{};
  const GameObject* go = gameObject();
  for (int i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (auto* g = dynamic_cast<Graphic*>(c)) parts_.graphics.push_back(g);
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) parts_.groups.push_back(g);
    // Only the first canvas and the first mask count, while the other kinds are all collected in
    // component order. Disabled components are listed too, so users check for live ones
    // themselves.
    if (auto* k = dynamic_cast<Canvas*>(c); k && !parts_.canvas) parts_.canvas = k;
    if (auto* m = dynamic_cast<Mask*>(c); m && !parts_.mask) parts_.mask = m;
    if (auto* e = dynamic_cast<LayoutElement*>(c)) parts_.layoutElements.push_back(e);
    if (auto* g = dynamic_cast<LayoutGroup*>(c)) parts_.layoutGroups.push_back(g);
  }
  return parts_;
}

GameObject* CreateUiObject(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  go->AddComponent<RectTransform>();
  return go;
}
