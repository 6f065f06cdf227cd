/*
 * Converts points between world, viewport and screen space for a perspective camera, and finds the
 * cameras in use. Cameras join a shared list when constructed and leave it when destroyed; main
 * and allCameras walk that list and skip what Usable rejects. World and screen points convert by
 * way of viewport space, with pixelRect supplying both the pixel mapping and the aspect ratio.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// A point on the camera's own plane has no projection; nudging it forward keeps the maths finite.
float SafeDepth(float z) {
  constexpr float kTiny = 1e-7f;
  return std::fabs(z) < kTiny ? kTiny : z;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool Camera::Usable() const {
  const GameObject* go = gameObject();
  return go && enabled() && !destroyed() && !go->destroyed() && go->activeInHierarchy();
}

Camera* Camera::main() {
  for (Camera* c : Registry())
    if (c->Usable() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry())
    if (c->Usable()) out.push_back(c);
  // The sort must be stable to keep cameras of equal depth in creation order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
  return out;
}

void Camera::SetFieldOfView(float degrees) {
  // Outside (0, 180) the projection has no meaning; keep the nearest usable angle.
  if (!std::isfinite(degrees)) return;
  fieldOfView_ = std::clamp(degrees, 1e-5f, 179.0f);
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  float x0 = std::clamp(rect_.xMin(), 0.0f, 1.0f);
  float x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f);
  float y0 = std::clamp(rect_.yMin(), 0.0f, 1.0f);
  float y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
  // On a screen 800 pixels wide, a rect from x -0.25 to 0.25 gives x 0 and width 200. A rect
  // wholly off one side has both edges clamped to the same value, so its width is 0.
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.width > 0 && p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform* t = transform();
  Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
  // Half the view's height at depth 1. A 90 degree field makes it 1, so at depth 10 a local y of 5
  // gives 0.5 + 5 / 20 = 0.75.
  float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  float z = SafeDepth(local.z);
  float vx = 0.5f + local.x / (2.0f * z * tanHalf * aspect());
  float vy = 0.5f + local.y / (2.0f * z * tanHalf);
  // Returns the true depth rather than the nudged one, so a point behind the camera keeps its
  // negative z.
  return {vx, vy, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform* t = transform();
  float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  float d = viewport.z;
  // Undoes the projection by scaling offsets from the view's centre with depth; at depth 0 they
  // vanish and the result is the camera's position.
  Vector3 local{(viewport.x - 0.5f) * 2.0f * d * tanHalf * aspect(), (viewport.y - 0.5f) * 2.0f * d * tanHalf, d};
  return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  Rect p = pixelRect();
  return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect p = pixelRect();
  // A camera that shows nothing maps every pixel to its centre rather than dividing by zero.
  float vx = p.width > 0 ? (screen.x - p.x) / p.width : 0.5f;
  float vy = p.height > 0 ? (screen.y - p.y) / p.height : 0.5f;
  return {vx, vy, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
