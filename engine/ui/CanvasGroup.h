#pragma once
#include "engine/scene/Component.h"

// Settings shared by a subtree: an alpha multiplied into its drawing (never into hit tests), whether its
// selectables may be used, and whether it receives pointer hits at all.
class CanvasGroup : public Component {
 public:
  CanvasGroup();
  ~CanvasGroup() override;

  float alpha() const { return alpha_; }
  // Clamped to 0..1.
  void SetAlpha(float alpha);
  // False makes every selectable below non-interactable.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // False removes the subtree from hit tests.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  // True stops groups further up from affecting this subtree.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

  void OnEnable() override;
  void OnDisable() override;

  // The product of the group alphas at and above an object, as drawing uses it.
  static float EffectiveAlpha(const GameObject* obj);
  // False when an enabled group at or above the object is not interactable.
  static bool AllowsInteraction(const GameObject* obj);

 private:
  void NotifySelectables();

  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};
