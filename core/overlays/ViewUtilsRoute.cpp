#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/overlays/ViewUtils.h"
#include "engine/log/Log.h"
#include "engine/media/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameViewController.h"

namespace {

using Stage = GameViewUtil::Stage;

constexpr float kRouteFadeSeconds = 0.3f;

// How a stage's route picture is moved off the plain box between the character and the goal figure, in canvas
// units: its top-left corner (x also moves the left edge), and the box's right, top and bottom edges.
struct RouteOffset {
  Stage stage;
  float x, y, right, top, bottom;
};

constexpr RouteOffset kRouteOffsets[] = {
    {Stage::SEQUENCE_1, 0, 65, 0, 65, 0},     {Stage::SEQUENCE_2, 0, 0, 88, 0, 0},
    {Stage::SEQUENCE_4, 0, 0, 88, 0, 0},      {Stage::SEQUENCE_6, -75, 0, 0, 0, 0},
    {Stage::LOOP_1, 0, 70, 0, 70, 0},         {Stage::LOOP_3, 0, 70, 93, 70, 0},
    {Stage::LOOP_5, 0, 20, 120, 20, 0},       {Stage::LOOP_7, 0, 60, 0, 40, -82},
    {Stage::IF_1, 0, 55, 0, 55, 0},           {Stage::IF_4, 30, 155, 0, 0, 0},
    {Stage::JUMP_1, -90, -20, 90, 0, -90},    {Stage::JUMP_2, 60, 170, 200, 0, -230},
};

Vector2 Flat(Vector3 screen) { return {screen.x, screen.y}; }

// The picture's width over its height, from its sprite's texture; 1 with a warning when it has none.
float RouteAspect(GameObject* route) {
  Image* image = route ? route->GetComponent<Image>() : nullptr;
  const Texture* texture = image && image->sprite() ? image->sprite()->texture().get() : nullptr;
  if (!texture || texture->width() <= 0 || texture->height() <= 0) {
    LogWarning("ViewUtils: the route picture " + (route ? "\"" + route->name() + "\"" : std::string("(none)")) +
               " has no texture; it is placed as a square");
    return 1;
  }
  return static_cast<float>(texture->width()) / static_cast<float>(texture->height());
}

}  // namespace

Vector2 ViewUtils::GetZubZubPosition(const GameViewController* gameViewController) {
  if (!gameViewController) return Vector2::zero();
  return ScreentToCanvasPos(Flat(gameViewController->GetZubzubPosition()), true);
}

Vector2 ViewUtils::GetChildPosition(const GameViewController* gameViewController) {
  if (!gameViewController) return Vector2::zero();
  return ScreentToCanvasPos(Flat(gameViewController->GetKidPosition()), true);
}

std::vector<Vector2> ViewUtils::GetCornerPositionList(Vector2 pos1, Vector2 pos2) {
  const float minX = std::min(pos1.x, pos2.x), maxX = std::max(pos1.x, pos2.x);
  const float minY = std::min(pos1.y, pos2.y), maxY = std::max(pos1.y, pos2.y);
  return {{minX, maxY}, {maxX, maxY}, {maxX, minY}, {minX, minY}};
}

Rect ViewUtils::GetRouteRect(const GameViewController* gameViewController, GameObject* route, Stage stage) {
  const std::vector<Vector2> corners =
      GetCornerPositionList(GetZubZubPosition(gameViewController), GetChildPosition(gameViewController));
  float x = corners[0].x, y = corners[0].y;
  float right = corners[1].x, top = corners[0].y, bottom = corners[3].y;
  for (const RouteOffset& o : kRouteOffsets) {
    if (o.stage != stage) continue;
    x += o.x;
    y += o.y;
    right += o.right;
    top += o.top;
    bottom += o.bottom;
  }
  const float dx = std::abs(right - x), dy = std::abs(top - bottom);
  const float aspect = RouteAspect(route);
  if (dx > dy) return {x, y, dx, dx / aspect};
  return {x, y, dy * aspect, dy};
}

void ViewUtils::ShowRoute(const GameViewController* gameViewController, GameObject* route, Stage stage,
                          Callback callback) {
  if (!route || route->destroyed()) {
    LogWarning("ViewUtils: ShowRoute without a route picture");
    return;
  }
  UnsetClickTransparentOverlay();
  ShowTransparentOverlay();

  route->SetActive(true);
  const Rect rect = GetRouteRect(gameViewController, route, stage);
  if (RectTransform* t = GetRect(route)) {
    t->SetAnchoredPosition(rect.position());
    // The rectangle already has the picture's proportions: its height is its width times height over width.
    t->SetSizeDelta(rect.size());
  }
  FadeInImage(route, kRouteFadeSeconds);

  // A tap and the timer both close the picture; whichever comes first cancels the other, so the close runs once
  // and never hides an overlay shown after it.
  struct Close {
    bool done = false;
    Disposable timer;
  };
  auto state = std::make_shared<Close>();
  Callback close = [state, picture = MakeRef(route), callback = std::move(callback)] {
    if (state->done) return;
    state->done = true;
    UnsetTimer(std::exchange(state->timer, Disposable()));
    if (GameObject* go = picture.get()) go->SetActive(false);
    HideTransparentOverlay();
    UnsetClickTransparentOverlay();
    if (callback) callback();
  };
  SetClickTransparentOverlay(close);
  state->timer = SetTimer(kRouteShowSeconds, close);
}
