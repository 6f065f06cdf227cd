/*
 * Turns geometry into surface pixels using values copied out of a camera once. Points go to camera
 * space first, then through the near clip, then to the surface: the last step divides by z and
 * relies on the clip having removed whatever lies at or behind the eye. The clip writes into a
 * buffer the caller can reuse, which must not be the storage of the input polygon because it is
 * cleared first.
 */
#include "platform/sdl/CameraProjection.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

CameraProjection CameraProjection::From(const Camera& camera, int surfaceHeight) {
  CameraProjection p;
  const Transform* t = camera.transform();
  p.position = t->position();
  p.inverseRotation = Quaternion::Inverse(t->rotation());
  p.tanHalf = std::tan(camera.fieldOfView() * Mathf::Deg2Rad * 0.5f);
  p.aspect = camera.aspect();
  p.pixelRect = camera.pixelRect();
  p.surfaceHeight = static_cast<float>(surfaceHeight);
  // A near plane at or behind the eye would divide by zero or flip what lies behind.
  p.nearPlane = std::max(camera.nearClipPlane(), 1e-3f);
  p.farPlane = std::max(camera.farClipPlane(), p.nearPlane);
  return p;
}

// With tanHalf 1 and aspect 2, (2, 1, 2) lands at 0.75 of the width and height; an 800 x 400
// viewport at the origin of a surface 400 high gives x 600, y 100.
Vector2 CameraProjection::ToSurface(Vector3 c) const {
  float vx = 0.5f + c.x / (2.0f * c.z * tanHalf * aspect);
  float vy = 0.5f + c.y / (2.0f * c.z * tanHalf);
  float sx = pixelRect.x + vx * pixelRect.width;
  float sy = pixelRect.y + vy * pixelRect.height;
  return {sx, surfaceHeight - sy};
}

void CameraProjection::SurfaceViewport(int& x0, int& y0, int& x1, int& y1) const {
  x0 = static_cast<int>(std::floor(pixelRect.xMin() + 0.5f));
  x1 = static_cast<int>(std::floor(pixelRect.xMax() + 0.5f));
  y0 = static_cast<int>(std::floor(surfaceHeight - pixelRect.yMax() + 0.5f));
  y1 = static_cast<int>(std::floor(surfaceHeight - pixelRect.yMin() + 0.5f));
}

void CameraProjection::ClipToNear(std::span<const Vector3> polygon, float nearPlane, std::vector<Vector3>& out) {
  out.clear();
  size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    Vector3 a = polygon[i];
    Vector3 b = polygon[(i + 1) % n];
    bool aIn = a.z >= nearPlane;
    bool bIn = b.z >= nearPlane;
    if (aIn) out.push_back(a);
    if (aIn != bIn) {
      // The ends lie on different sides, so the divisor is not zero; a near plane of 1 with z from
      // 0 to 4 gives t = 0.25.
      float t = (nearPlane - a.z) / (b.z - a.z);
      Vector3 m = Vector3::Lerp(a, b, t);
      // Pinned, because interpolation may round to just short of the plane.
      m.z = nearPlane;
      out.push_back(m);
    }
  }
  if (out.size() < 3) out.clear();
}
