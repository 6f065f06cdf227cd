#pragma once
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

// A perspective camera on its object's pose: it looks along the object's forward, with the object's up as screen
// up; the object's scale plays no part. Screen points are pixels from the bottom-left corner; viewport points are
// fractions of the visible part of the camera's rectangle.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // The first enabled camera on an active object tagged "MainCamera", in creation order; null when there is none.
  static Camera* main();
  // Every enabled camera on an active object, in drawing order: ascending depth, then creation order.
  static std::vector<Camera*> allCameras();

  // The viewport as fractions of the screen from the bottom-left corner; it may reach past the screen's edges.
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { rect_ = r; }
  // Drawing order among cameras: lower depths draw first, so higher ones lie on top.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  // Vertical field of view in degrees, kept within (0, 179].
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // Distances along the forward axis between which the camera draws.
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }

  // The part of rect that lies on the screen, in pixels.
  Rect pixelRect() const;
  // Width over height of pixelRect; 1 when the camera shows nothing of the screen.
  float aspect() const;

  // World point to screen pixels; z is the depth along the camera's forward in world units.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // World point to fractions of pixelRect (0 to 1 across it); z is the depth along the forward.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // Screen pixels (x, y) at depth z along the forward to a world point.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // Fractions of pixelRect (x, y) at depth z along the forward to a world point.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // Screen pixels to fractions of pixelRect, keeping z.
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  // Fractions of pixelRect to screen pixels, keeping z.
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

 private:
  bool Usable() const;

  Rect rect_{0, 0, 1, 1};
  float depth_ = 0;
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
};
