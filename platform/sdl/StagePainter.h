#pragma once
#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "platform/sdl/CameraProjection.h"

class RgbaSurface;

// A box to draw: the cube from -0.5 to 0.5 on each axis taken through a matrix, in one colour.
struct StageBox {
  Matrix4x4 localToWorld;
  Color color = Color::white();
  // Lit boxes are shaded by the light; unlit ones keep their colour.
  bool lit = true;
};

// One face of a box ready to paint: its outline in camera space, its depth for sorting and its shaded colour.
struct StageFace {
  std::array<Vector3, 4> corners;
  float depth = 0;
  Color color;
};

// What the 3D view shows this frame: the boxes and the light.
struct StageScene {
  std::vector<StageBox> boxes;
  // The way the light travels (a directional light's forward).
  Vector3 lightDirection{0, -1, 0};
  float lightIntensity = 1;
};

// Draws the stage as shaded boxes: every renderer is a box (its object's box collider shape, else the unit cube),
// and a box collider with no renderer on its object or below stands for itself; faces turned away from the camera
// are dropped and the rest are painted far to near.
class StagePainter {
 public:
  // Gathers the boxes and the first directional light of the active scene.
  static void Collect(StageScene& out);
  // Adds the faces of a box that face the camera, shaded by the scene's light.
  static void AddFaces(const StageBox& box, const CameraProjection& projection, const StageScene& scene,
                       std::vector<StageFace>& out);
  // Orders faces far to near; faces of equal depth keep their order.
  static void SortBackToFront(std::vector<StageFace>& faces);
  // Paints sorted faces, cut at the near plane, into the surface's current clip.
  static void Paint(const std::vector<StageFace>& faces, const CameraProjection& projection, RgbaSurface& surface);
  // The whole 3D view of one camera: sky over its viewport, then the faces of every box.
  static void DrawCamera(const CameraProjection& projection, const StageScene& scene, RgbaSurface& surface);
};
