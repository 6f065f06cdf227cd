/*
 * Draws the scene's 3D objects as plain coloured boxes, using the painter's algorithm. Collect
 * walks the scene once into a StageScene of boxes and one light, and DrawCamera can then run for
 * several cameras on that same data. It paints a sky gradient, AddFaces makes the faces turned to
 * the camera, SortBackToFront orders them, and Paint clips, projects and fills them. There is no
 * depth buffer, so the paint order alone decides what covers what.
 */
#include "platform/sdl/StagePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/PlaceholderArt.h"
#include "platform/sdl/RgbaSurface.h"

namespace {
constexpr float kAmbient = 0.45f;
// Ambient and diffuse add up to 1.05, so a face square to a light of intensity 1 reaches full
// colour through the clamp in AddFaces.
constexpr float kDiffuse = 0.6f;

struct Walk {
  StageScene* scene;
  bool haveLight = false;
};

// The material's own colour; a material without one, or no material, gets a palette colour by name.
Color RendererColor(const Renderer& r, const GameObject& go, bool& lit) {
  lit = true;
  std::shared_ptr<Material> mat = r.sharedMaterial();
  if (mat && !mat->destroyed()) {
    if (mat->shader() == "Shadow") {
      lit = false;
      return Color(0, 0, 0, 0.3f);
    }
    if (mat->shader() == "Unlit") lit = false;
    if (mat->HasProperty("_Color")) return mat->color();
    return PlaceholderArt::ColorFor(mat->name());
  }
  return PlaceholderArt::ColorFor(go.name());
}

// No mesh is looked at: the box is the collider's when there is one, else a unit cube under the
// object's transform. Absolute sizes keep a negative collider size from mirroring the box.
Matrix4x4 ShapeMatrix(const GameObject& go, const BoxCollider* box) {
  Matrix4x4 m = go.transform()->localToWorldMatrix();
  if (!box) return m;
  Vector3 size = box->size();
  size = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z));
  return m * Matrix4x4::TRS(box->center(), Quaternion::identity(), size);
}

// Returns true when the object or something below it has a live renderer.
bool Gather(const GameObject* go, Walk& w) {
  if (go->destroyed() || !go->activeSelf()) return false;
  // The 2D trees hold no 3D art and are large; skip them whole.
  if (dynamic_cast<const RectTransform*>(go->transform())) return false;
  bool hasRenderer = false;
  const BoxCollider* collider = nullptr;
  for (int i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* bc = dynamic_cast<BoxCollider*>(c); bc && !collider) collider = bc;
    // The first enabled directional light met in pre-order wins; later ones are ignored.
    if (auto* light = dynamic_cast<Light*>(c); light && !w.haveLight && light->type == LightType::Directional) {
      w.haveLight = true;
      w.scene->lightDirection = light->transform()->forward();
      w.scene->lightIntensity = light->intensity;
    }
  }
  // A second pass, because a renderer's box needs the collider, which may come after it in the
  // component list.
  for (int i = 0; i < go->componentCount(); ++i) {
    auto* r = dynamic_cast<Renderer*>(go->GetComponentAt(i));
    if (!r || !r->isActiveAndEnabled()) continue;
    hasRenderer = true;
    StageBox box;
    box.localToWorld = ShapeMatrix(*go, collider);
    box.color = RendererColor(*r, *go, box.lit);
    w.scene->boxes.push_back(box);
  }
  size_t mark = w.scene->boxes.size();
  bool below = false;
  const Transform* t = go->transform();
  // Gather stands left of the ||, so the remaining children are still visited after one has
  // returned true.
  for (int i = 0; i < t->childCount(); ++i) below = Gather(t->GetChild(i)->gameObject(), w) || below;
  // A collider is drawn only where nothing at or below it has a live renderer. It does not change
  // the result, so a parent's collider can get a box too.
  if (collider && !hasRenderer && !below) {
    StageBox box;
    box.localToWorld = ShapeMatrix(*go, collider);
    box.color = PlaceholderArt::ColorFor(go->name());
    // Keep pre-order: the collider box goes before what its children added.
    w.scene->boxes.insert(w.scene->boxes.begin() + static_cast<std::ptrdiff_t>(mark), box);
  }
  return hasRenderer || below;
}

// The outward normal of the faces across a box axis; a flat axis takes it from the other two.
Vector3 AxisNormal(const Vector3 cols[3], int axis) {
  Vector3 c = cols[axis];
  if (c.sqrMagnitude() > 1e-12f) return c.normalized();
  return Vector3::Cross(cols[(axis + 1) % 3], cols[(axis + 2) % 3]).normalized();
}
}  // namespace

void StagePainter::Collect(StageScene& out) {
  out = StageScene{};
  Walk w{&out};
  Scene& scene = Scene::Instance();
  for (int i = 0; i < scene.rootCount(); ++i) Gather(scene.GetRoot(i), w);
  if (!w.haveLight) out.lightDirection = Vector3(0.35f, -0.8f, 0.5f).normalized();
}

void StagePainter::AddFaces(const StageBox& box, const CameraProjection& projection, const StageScene& scene,
                            std::vector<StageFace>& out) {
  const Matrix4x4& m = box.localToWorld;
  Vector3 centre = m.MultiplyPoint3x4(Vector3::zero());
  Vector3 cols[3] = {m.GetColumn3(0), m.GetColumn3(1), m.GetColumn3(2)};
  for (int axis = 0; axis < 3; ++axis) {
    Vector3 normal = AxisNormal(cols, axis);
    if (normal.sqrMagnitude() < 0.5f) continue;
    Vector3 u = cols[(axis + 1) % 3] * 0.5f;
    Vector3 v = cols[(axis + 2) % 3] * 0.5f;
    if (Vector3::Cross(u, v).sqrMagnitude() < 1e-12f) continue;
    for (float sign : {1.0f, -1.0f}) {
      Vector3 n = normal * sign;
      Vector3 faceCentre = centre + cols[axis] * (0.5f * sign);
      // Faces turned away from the camera or seen edge-on are dropped, leaving at most three per
      // box, which is what DrawCamera reserves for. On a flat axis both signs share one centre and
      // at most one of them passes.
      if (Vector3::Dot(n, projection.position - faceCentre) <= 0) continue;
      StageFace face;
      Vector3 world[4] = {faceCentre - u - v, faceCentre + u - v, faceCentre + u + v, faceCentre - u + v};
      float depth = 0;
      bool beyondFar = true;
      for (int k = 0; k < 4; ++k) {
        face.corners[k] = projection.ToCameraSpace(world[k]);
        depth += face.corners[k].z;
        beyondFar = beyondFar && face.corners[k].z > projection.farPlane;
      }
      if (beyondFar) continue;
      face.depth = depth * 0.25f;
      Color c = box.color;
      if (box.lit) {
        // The light direction points the way the light travels, so a face towards it gives a
        // negative dot product. A lambert of 0.5 shades to 0.45 + 0.6 * 0.5 = 0.75.
        float lambert = std::max(0.0f, -Vector3::Dot(n, scene.lightDirection)) * scene.lightIntensity;
        float shade = std::min(1.0f, kAmbient + kDiffuse * lambert);
        c = Color(c.r * shade, c.g * shade, c.b * shade, c.a);
      }
      face.color = c;
      out.push_back(face);
    }
  }
}

void StagePainter::SortBackToFront(std::vector<StageFace>& faces) {
  // Stable, so faces of equal depth keep the order in which Collect stored their boxes.
  std::stable_sort(faces.begin(), faces.end(), [](const StageFace& a, const StageFace& b) { return a.depth > b.depth; });
}

void StagePainter::Paint(const std::vector<StageFace>& faces, const CameraProjection& projection,
                         RgbaSurface& surface) {
  std::vector<Vector3> clipped;
  std::vector<Vector2> outline;
  for (const StageFace& face : faces) {
    // Clipping comes before projection, since a corner at or behind the camera has no usable
    // projection; a face wholly in front of the near plane's limit is left out.
    CameraProjection::ClipToNear(face.corners, projection.nearPlane, clipped);
    if (clipped.empty()) continue;
    outline.clear();
    for (const Vector3& p : clipped) outline.push_back(projection.ToSurface(p));
    surface.FillPolygon(outline, face.color);
  }
}

void StagePainter::DrawCamera(const CameraProjection& projection, const StageScene& scene, RgbaSurface& surface) {
  int x0, y0, x1, y1;
  projection.SurfaceViewport(x0, y0, x1, y1);
  surface.SetViewport(x0, y0, x1, y1);
  if (x0 >= x1 || y0 >= y1) {
    surface.ResetClip();
    return;
  }
  const std::shared_ptr<Material>& sky = RenderSettings::skybox();
  Color top(0.50f, 0.74f, 0.94f), bottom(0.86f, 0.93f, 0.98f);
  if (sky && sky->HasProperty("_Tint")) {
    top = sky->GetColor("_Tint");
    bottom = Color::Lerp(top, Color::white(), 0.6f);
  }
  // One less than the row count puts the bottom colour exactly on the last row: 720 rows give 719
  // / 719 = 1. The floor of 1 covers a single row.
  float span = static_cast<float>(std::max(1, y1 - y0 - 1));
  for (int y = y0; y < y1; ++y) {
    Color c = Color::Lerp(top, bottom, static_cast<float>(y - y0) / span);
    c.a = 1;
    surface.FillRow(y, x0, x1, c);
  }
  std::vector<StageFace> faces;
  faces.reserve(scene.boxes.size() * 3);
  for (const StageBox& box : scene.boxes) AddFaces(box, projection, scene, faces);
  SortBackToFront(faces);
  Paint(faces, projection, surface);
  surface.ResetClip();
}
