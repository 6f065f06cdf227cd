#pragma once
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

class Camera;

// One camera's perspective maths, worked out once a frame with the same rules as the camera's own
// WorldToScreenPoint: world to camera space (x right, y up, z forward), then to surface pixels (x right, y down from
// the top-left corner, as the software renderer draws).
struct CameraProjection {
  // The eye and the turn that takes world directions into the camera's own axes.
  Vector3 position;
  Quaternion inverseRotation;
  // tan of half the vertical field of view.
  float tanHalf = 1;
  // Width over height of the visible rectangle.
  float aspect = 1;
  // The camera's visible rectangle on the screen in pixels, origin bottom-left.
  Rect pixelRect;
  // Height of the surface, to turn the bottom-up screen into top-down rows.
  float surfaceHeight = 0;
  // Distances along the forward axis between which faces are drawn.
  float nearPlane = 0.3f;
  float farPlane = 1000;

  // The projection of a camera drawing into a surface of the given height.
  static CameraProjection From(const Camera& camera, int surfaceHeight);

  // A world point in camera space.
  Vector3 ToCameraSpace(Vector3 world) const { return inverseRotation * (world - position); }
  // A camera-space point in front of the camera (z > 0) to surface pixels.
  Vector2 ToSurface(Vector3 cameraSpace) const;
  // The viewport in surface pixels: x0, y0 (top-left) and x1, y1 (bottom-right), rounded outwards to whole pixels.
  void SurfaceViewport(int& x0, int& y0, int& x1, int& y1) const;

  // Cuts a convex polygon in camera space to the part at or beyond the near plane; out is empty when nothing is left.
  static void ClipToNear(std::span<const Vector3> polygon, float nearPlane, std::vector<Vector3>& out);
};
