#pragma once
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <vector>

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;

// The two axes of a rectangle, as indices of a Vector2 (0 = x, 1 = y).
enum class RectAxis { Horizontal = 0, Vertical = 1 };

// A transform that places a rectangle inside its parent's rectangle: anchors, pivot, anchored position and size
// delta. Every setter keeps the others consistent at once; the base transform's local position always holds the
// pivot's place in the parent, so the world maths of Transform applies unchanged.
class RectTransform : public Transform {
 public:
  RectTransform();
  ~RectTransform() override;

  // Corners of the anchor box as fractions of the parent's rectangle.
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  // The point the rectangle turns and scales around, as a fraction of its own size.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  // The pivot's offset from the anchor reference point.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  // The anchored position with the local z.
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 v);
  // Size minus the anchor box's size.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // Lower-left corner relative to the lower-left anchor.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  // Upper-right corner relative to the upper-right anchor.
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  // The rectangle in local units, relative to the pivot.
  Rect rect() const;
  // Sets the size on one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Sets anchors, pivot, anchored position and size in one step.
  void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
  // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // The four corners in local space, in the same order.
  void GetLocalCorners(Vector3 out[4]) const;

  // The rectangle this one places itself in: the parent rect transform's, else an empty one at the origin.
  Rect parentRect() const;
  // The rectangle given a parent rectangle (what rect() computes with parentRect()).
  Rect RectIn(const Rect& parent) const;

  // The UI components on this object, for hit tests; looked up again only after UI components were made or
  // destroyed anywhere.
  struct UiParts {
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    std::vector<LayoutElement*> layoutElements;
    std::vector<LayoutGroup*> layoutGroups;
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
  };
  const UiParts& parts() const;
  // The parent as a rect transform (null when it is a plain transform or there is none).
  RectTransform* parentRectTransform() const;
  // The children that are rect transforms, in sibling order.
  const std::vector<RectTransform*>& childRects() const;

  // Keeps the on-screen place (pivot position and rectangle size) when worldPositionStays, else keeps the anchored
  // position, anchors and size delta.
  void SetParent(Transform* p, bool worldPositionStays = true) override;

 protected:
  void OnTransformChildrenChanged() override { ++childrenVersion_; }

 private:
  friend class UiModule;
  friend class Canvas;


  Vector2 AnchorReference(const Rect& parent) const;
  // Takes in a local position written through the plain transform API since the last sync.
  void Absorb(bool force = false) const;
  void AbsorbSubtree() const;
  // Writes the local position from the anchored position and the parent's rectangle, then does the same below.
  void WriteLocal();
  void RefreshSubtree();
  void MarkDimensionsDirty();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector3 anchored_{};
  mutable Vector3 written_{};
  // Size last reported through OnRectTransformDimensionsChange.
  Vector2 reportedSize_{0, 0};
  bool dimensionsQueued_ = false;
  mutable UiParts parts_;
  mutable uint64_t partsGeneration_ = 0;
  mutable const Transform* parentKey_ = nullptr;
  mutable uint64_t parentGeneration_ = 0;
  mutable RectTransform* parentRect_ = nullptr;
  uint64_t childrenVersion_ = 1;
  mutable uint64_t childrenSeen_ = 0;
  mutable uint64_t childrenGeneration_ = 0;
  mutable std::vector<RectTransform*> childRects_;
};

// Makes an active object with a rect transform under parent (a root when null); a fresh rect is 100 x 100 at its
// parent's centre.
GameObject* CreateUiObject(std::string name, Transform* parent = nullptr);
