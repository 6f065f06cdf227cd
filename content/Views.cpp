/*
 * Makes the "Views" root with a directional light and the game view under "3D", then an empty "2D"
 * holder whose transform is the parent for the canvas layers built afterwards.
 */
#include "content/SceneAreas.h"
#include "content/gameview/GameView3D.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace SceneAreas {

Transform* BuildViews() {
  GameObject* views = GameObject::Create("Views");
  GameObject* views3d = GameObject::Create("3D", views->transform());
  GameObject* sun = GameObject::Create("Sun", views3d->transform());
  sun->AddComponent<Light>()->type = LightType::Directional;
  sun->transform()->SetLocalEulerAngles(Vector3(50, -30, 0));
  BuildGameView3D(views3d->transform());
  return GameObject::Create("2D", views->transform())->transform();
}

}  // namespace SceneAreas
