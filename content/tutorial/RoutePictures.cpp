/*
 * Makes plain one-colour route pictures and places them, inactive and transparent, under a parent.
 * BuildRoutes gathers nine of them in a Routes component, while the balloon builder calls
 * RoutePicture directly for a stage's own "Route" object.
 */
#include "content/tutorial/RoutePictures.h"

#include <memory>
#include <string>
#include <vector>

#include "content/UiParts.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "gameplay/Routes.h"

namespace {

// The placeholder route pictures; the game sizes them from this ratio only.
constexpr int kRouteWidth = 800;
constexpr int kRouteHeight = 600;
constexpr Color32 kRouteColor(255, 236, 120, 255);

std::shared_ptr<Sprite> RouteSprite(const std::string& name) {
  // The pixel vector must match the texture, one colour per pixel: 800 x 600 makes 480,000
  // entries. The product is taken in size_t.
  auto texture = std::make_shared<Texture2D>(kRouteWidth, kRouteHeight);
  texture->SetPixels32(std::vector<Color32>(static_cast<size_t>(kRouteWidth) * kRouteHeight, kRouteColor));
  auto sprite = Sprite::Create(texture, Rect(0, 0, kRouteWidth, kRouteHeight), Vector2(0, 0));
  // Create may yield null; the name is then skipped and the null sprite is passed on to the
  // caller.
  if (sprite) sprite->SetName(name);
  return sprite;
}

}  // namespace

// Its top-left corner is what the game places, measured from the canvas centre.
Ref<GameObject> RoutePicture(const std::string& name, Transform* routes) {
  GameObject* picture = UiParts::Placed(name, routes, Vector2(0.5f, 0.5f), Vector2(0, 1), Vector2(0, 0),
                                        Vector2(kRouteWidth, kRouteHeight), false);
  // White at alpha 0 on an inactive object: showing the picture takes both activating it and
  // raising its alpha.
  Image* image = UiParts::AddImage(picture, false, Color(1, 1, 1, 0));
  image->SetSprite(RouteSprite(name));
  return MakeRef(picture);
}

Routes* BuildRoutes(Transform* explanation) {
  GameObject* holder = UiParts::Full("Routes", explanation);
  auto* routes = holder->AddComponent<Routes>();
  Transform* t = holder->transform();
  // Each field takes the picture of the same name, so a new route needs its field and its object
  // name added together.
  routes->IF_1 = RoutePicture("IF_1", t);
  routes->LOOP_1 = RoutePicture("LOOP_1", t);
  routes->LOOP_3 = RoutePicture("LOOP_3", t);
  routes->LOOP_5 = RoutePicture("LOOP_5", t);
  routes->LOOP_7 = RoutePicture("LOOP_7", t);
  routes->SEQ_1 = RoutePicture("SEQ_1", t);
  routes->SEQ_2 = RoutePicture("SEQ_2", t);
  routes->SEQ_4 = RoutePicture("SEQ_4", t);
  routes->SEQ_6 = RoutePicture("SEQ_6", t);
  return routes;
}
