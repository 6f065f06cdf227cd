/*
 * Works in two passes: Start of a root instance hands a non-root instance to each renderer and
 * particle system, and later every instance's OnDestroy frees its renderer's own material copies.
 */
#include "core/ui/AutoDestroyMaterials.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace {
void Spread(GameObject* go) {
  // Keeps an object found by both loops at one instance.
  if (go->GetComponent<AutoDestroyMaterials>()) return;
  go->AddComponent<AutoDestroyMaterials>()->IsRoot = false;
}
}  // namespace

void AutoDestroyMaterials::Start() {
  if (!IsRoot) return;
  for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>()) Spread(r->gameObject());
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>()) Spread(p->gameObject());
}

void AutoDestroyMaterials::OnDestroy() {
  if (Renderer* r = GetComponent<Renderer>()) r->DestroyOwnMaterials();
}
