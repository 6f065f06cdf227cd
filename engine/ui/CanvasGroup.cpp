/*
 * Combines the enabled groups on an object and its ancestors into one alpha and one interaction
 * answer, recomputed on each query. Changes that can alter the interaction answer are passed on to
 * the selectables below; alpha changes are not.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiModule.h"

CanvasGroup::CanvasGroup() { UiModule::ComponentsChanged(); }

CanvasGroup::~CanvasGroup() { UiModule::ComponentsChanged(); }

void CanvasGroup::SetAlpha(float alpha) { alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }

void CanvasGroup::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (ignoreParentGroups_ == on) return;
  ignoreParentGroups_ = on;
  NotifySelectables();
}

// Disabled groups are skipped in the walks, so switching one on or off can change what the
// selectables below may do.
void CanvasGroup::OnEnable() { NotifySelectables(); }

void CanvasGroup::OnDisable() { NotifySelectables(); }

void CanvasGroup::NotifySelectables() {
  if (!gameObject()) return;
  for (Selectable* s : gameObject()->GetComponentsInChildren<Selectable>(true)) s->OnCanvasGroupChanged();
}

float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
  float alpha = 1;
  for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      alpha *= g->alpha();
      // Acted on only after the whole object is done, so two groups of alpha 0.5 on one object
      // give 0.25 even if one ignores its parents.
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) break;
  }
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* obj) {
  for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      // One blocking group settles the answer, unless a group lower down has already ended the
      // walk.
      if (!g->interactable()) return false;
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) break;
  }
  return true;
}
