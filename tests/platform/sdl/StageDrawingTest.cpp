/*
 * Takes the stage drawing apart and checks it from camera to pixel: a Camera becomes a
 * CameraProjection, Collect turns game objects into the boxes and light of a StageScene, AddFaces
 * turns a box into camera-space faces, and SortBackToFront puts them in drawing order. Some tests
 * feed those steps boxes made by hand and compare faces or numbers; others build objects, render a
 * whole frame and read single pixels of the surface. Objects and cameras join one shared scene as
 * they are created, so a test that builds a second setup has to clear away the first.
 */
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "SdlFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "platform/sdl/CameraProjection.h"
#include "platform/sdl/StagePainter.h"

namespace {

class StageDrawingTest : public SdlFixture {
 protected:
  // The field of view is in degrees and the rect in fractions of the screen, so the default {0, 0,
  // 1, 1} fills it. The camera is found through the scene when a frame is rendered, which is why
  // tests may drop the returned pointer.
  static Camera* MakeCamera(Vector3 position, Vector3 euler, float fov = 80, Rect rect = {0, 0, 1, 1}) {
    GameObject* go = GameObject::Create("MainCam");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->SetFieldOfView(fov);
    cam->SetRect(rect);
    return cam;
  }
  // The stage camera's pose in the game: above and behind the stage, looking down at 55 degrees.
  static Camera* StageCamera() { return MakeCamera({0, 22, -15}, {55, 0, 0}); }

  // Gives the object a renderer but no collider, so the drawn box takes its size from the scale
  // alone. The material is made afresh per call and shares no colour with another object.
  static GameObject* BoxObject(const std::string& name, Vector3 position, Vector3 scale, Color color,
                               Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    auto mat = std::make_shared<Material>(name + "Mat");
    mat->SetColor(color);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    return go;
  }

  // World-space outward normals of the faces a camera sees of a box, rounded to whole numbers.
  static std::set<std::tuple<int, int, int>> VisibleNormals(const Camera& cam, const StageBox& box) {
    CameraProjection p = CameraProjection::From(cam, Screen::height());
    StageScene scene;
    std::vector<StageFace> faces;
    StagePainter::AddFaces(box, p, scene, faces);
    // A box is a unit cube around its own origin, so the origin carried through localToWorld is
    // its centre in the world.
    Vector3 centre = box.localToWorld.MultiplyPoint3x4(Vector3::zero());
    // Face corners come back in camera space; undoing the camera's inverse rotation and adding its
    // position brings them back to the world.
    Quaternion toWorld = Quaternion::Inverse(p.inverseRotation);
    std::set<std::tuple<int, int, int>> out;
    for (const StageFace& f : faces) {
      Vector3 c = (f.corners[0] + f.corners[1] + f.corners[2] + f.corners[3]) * 0.25f;
      // From the box's centre to a face's centre is the outward direction, whatever the order of
      // the corners. For a 2 x 1 x 2 tile the top's centre lies (0, 0.5, 0) from the middle, which
      // normalises to (0, 1, 0).
      Vector3 n = toWorld * c + p.position - centre;
      if (n.magnitude() < 1e-4f) {
        // A face through the centre of a flat box: its own normal, on the side the camera sees.
        n = toWorld * Vector3::Cross(f.corners[1] - f.corners[0], f.corners[3] - f.corners[0]);
        // The second operand is the way from the face to the eye; a negative dot product means the
        // corner order gave the normal of the hidden side. Should both sides of a plate come back,
        // they end up as the same entry of the set.
        if (Vector3::Dot(n, p.position - (toWorld * c + p.position)) < 0) n = -n;
      }
      // Rounding needs unit length first: 0.5 or 10 would not round to 1. It only names a face
      // properly for boxes that are not rotated, as here.
      n = n.normalized();
      out.insert({static_cast<int>(std::lround(n.x)), static_cast<int>(std::lround(n.y)),
                  static_cast<int>(std::lround(n.z))});
    }
    return out;
  }

  // Draws a whole frame and returns one pixel of it; further pixels of the same frame can be read
  // from the surface without drawing again. Rows count down from the top.
  Color32 Render(int x, int y) {
    renderer_.Render();
    return renderer_.surface().At(x, y);
  }

  SoftwareRenderer renderer_;
};

TEST_F(StageDrawingTest, ProjectionLandsWhereTheCameraSaysOnTheSurface) {
  struct Setup {
    const char* what;
    Vector3 position;
    Vector3 euler;
    float fov;
    Rect rect;
  };
  // The last viewport runs from 0.6 to 1.3 across and from -0.2 to 0.8 up, so part of it lies off
  // the screen. Camera and projection still have to agree on where a point lands.
  const Setup setups[] = {
      {"stage camera", {0, 22, -15}, {55, 0, 0}, 80, {0, 0, 1, 1}},
      {"turned and tilted", {3, 5, -8}, {20, 35, 10}, 45, {0, 0, 1, 1}},
      {"wipe viewport in the right half", {0, 22, -15}, {55, 0, 0}, 80, {0.5f, 0.1f, 0.5f, 0.8f}},
      {"viewport reaching past the screen", {0, 10, -10}, {45, 0, 0}, 60, {0.6f, -0.2f, 0.7f, 1.0f}},
  };
  const Vector3 points[] = {{0, 0, 0}, {4, 1, 3}, {-7, 0.25f, 9}, {2, -1, -4}};
  for (const Setup& s : setups) {
    SCOPED_TRACE(s.what);
    Camera* cam = MakeCamera(s.position, s.euler, s.fov, s.rect);
    CameraProjection p = CameraProjection::From(*cam, Screen::height());
    for (Vector3 world : points) {
      Vector3 screen = cam->WorldToScreenPoint(world);
      Vector3 local = p.ToCameraSpace(world);
      // Both sides carry the distance in front of the camera in z, in world units, hence the finer
      // tolerance than the one for pixels.
      EXPECT_NEAR(local.z, screen.z, 1e-3f);
      Vector2 px = p.ToSurface(local);
      EXPECT_NEAR(px.x, screen.x, 0.05f);
      // Screen points count up from the bottom and surface rows down from the top: a point 100
      // above the bottom is at row height - 100.
      EXPECT_NEAR(px.y, static_cast<float>(Screen::height()) - screen.y, 0.05f);
    }
    // Takes this setup's camera out of the scene before the next one is made, as both would carry
    // the main camera's tag.
    Destroy(cam->gameObject());
  }
}

TEST_F(StageDrawingTest, NearPlaneCutsWhatReachesBehindTheEye) {
  std::vector<Vector3> out;
  const float near = 1;

  std::vector<Vector3> ahead = {{-1, -1, 2}, {1, -1, 2}, {1, 1, 3}, {-1, 1, 3}};
  // A polygon wholly beyond the plane comes back with the same points in the same order.
  CameraProjection::ClipToNear(ahead, near, out);
  EXPECT_EQ(out, ahead);

  // From z -1 to 3: the part behind the plane is replaced by the two points where the edges cross it.
  std::vector<Vector3> across = {{-2, 0, -1}, {2, 0, -1}, {2, 0, 3}, {-2, 0, 3}};
  // Both long edges run from z -1 to 3 and meet the plane at (1 + 1) / (3 + 1) = 0.5 of their
  // length. Two kept corners and two crossings make four points, and x stays at 2 or -2. The
  // output still holds the last polygon, so ClipToNear has to empty it first.
  CameraProjection::ClipToNear(across, near, out);
  ASSERT_EQ(out.size(), 4u);
  int onPlane = 0;
  for (const Vector3& v : out) {
    EXPECT_GE(v.z, near - 1e-5f);
    if (std::fabs(v.z - near) < 1e-5f) {
      ++onPlane;
      EXPECT_NEAR(std::fabs(v.x), 2, 1e-5f);
    }
  }
  EXPECT_EQ(onPlane, 2);

  // Two corners at z 0.5 are in front of the eye but short of the plane at 1, so nothing may be
  // left of this one either.
  std::vector<Vector3> behind = {{-1, -1, -2}, {1, -1, -2}, {1, 1, 0.5f}, {-1, 1, 0.5f}};
  CameraProjection::ClipToNear(behind, near, out);
  EXPECT_TRUE(out.empty());
}

TEST_F(StageDrawingTest, OnlyFacesTurnedTowardsTheCameraAreKept) {
  Camera* cam = StageCamera();
  using N = std::set<std::tuple<int, int, int>>;
  struct Case {
    const char* what;
    Vector3 position;
    Vector3 scale;
    N expected;
  };
  // A face counts as seen when the eye, at (0, 22, -15), is on its outer side. The tile at x 10
  // has its left face at x 9, right of the eye, so it shows; the tile at 0 has the eye between its
  // sides and shows neither. The box at height 40 lies behind the camera (15 cos 55 - 18 sin 55 is
  // about -6), yet its faces are expected: AddFaces goes by facing, not by depth.
  const Case cases[] = {
      {"tile straight ahead", {0, 0, 0}, {2, 1, 2}, {{0, 1, 0}, {0, 0, -1}}},
      {"tile off to the right", {10, 0, 0}, {2, 1, 2}, {{0, 1, 0}, {0, 0, -1}, {-1, 0, 0}}},
      {"box above the camera", {0, 40, 0}, {1, 1, 1}, {{0, -1, 0}, {0, 0, -1}}},
      // A flat box still has a top to be seen; its side faces have no area.
      {"flat plate", {0, 0, 0}, {2, 0, 2}, {{0, 1, 0}}},
      // Mirrored on x: the outward normals stay outward.
      {"mirrored box off to the left", {-10, 0, 0}, {-2, 1, 2}, {{0, 1, 0}, {0, 0, -1}, {1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageBox box{Matrix4x4::TRS(c.position, Quaternion::identity(), c.scale), Color::white(), true};
    EXPECT_EQ(VisibleNormals(*cam, box), c.expected);
  }
}

TEST_F(StageDrawingTest, FacesAreSortedFarToNear) {
  Camera* cam = StageCamera();
  CameraProjection p = CameraProjection::From(*cam, Screen::height());
  StageScene scene;
  std::vector<StageFace> faces;
  // Added near first, so the sort has to reverse them.
  for (int z = 0; z < 5; ++z)
    StagePainter::AddFaces({Matrix4x4::TRS({0, 0, static_cast<float>(z) * 2}, Quaternion::identity(), {2, 1, 2})},
                           p, scene, faces);
  // Faces are painted one over the other, so the farthest has to come first for nearer ones to
  // cover it.
  StagePainter::SortBackToFront(faces);
  // Five tiles straight ahead show their top and front, two faces apiece.
  ASSERT_EQ(faces.size(), 10u);
  for (size_t i = 1; i < faces.size(); ++i) EXPECT_GE(faces[i - 1].depth, faces[i].depth) << i;
}

TEST_F(StageDrawingTest, NearerBoxCoversFartherOneWhateverTheSceneOrder) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near box made first" : "far box made first");
    // Both orders run in one test, so the objects of the first pass have to go before the second
    // builds its own.
    Scene::Instance().Reset();
    MakeCamera({0, 2, -10}, {0, 0, 0}, 60);
    // With 60 degrees over 720 rows, a length of 1 at distance d spans about 623.5 / d pixels. The
    // near box's front is 5.5 away and reaches 57 pixels from the centre; the far one's is 13.5
    // away and reaches 139. A pixel 100 to the side therefore misses the first and hits the
    // second.
    auto nearBox = [] { BoxObject("Near", {0, 2, -4}, {1, 1, 1}, Color(1, 0, 0)); };
    auto farBox = [] { BoxObject("Far", {0, 2, 4}, {6, 6, 1}, Color(0, 0, 1)); };
    if (nearFirst) {
      nearBox();
      farBox();
    } else {
      farBox();
      nearBox();
    }
    Color32 centre = Render(640, 360);
    // The limits are loose because shading may darken a face; only the dominant channel matters.
    EXPECT_GT(centre.r, 100);
    EXPECT_LT(centre.b, 30);
    // Beside the near box the far one shows.
    Color32 beside = renderer_.surface().At(640 + 100, 360);
    EXPECT_GT(beside.b, 100);
    EXPECT_LT(beside.r, 30);
  }
}

TEST_F(StageDrawingTest, GroundReachingBehindTheCameraIsCutNotFlipped) {
  // A long ground slab running from far ahead to far behind the eye, seen looking slightly down.
  MakeCamera({0, 2, 0}, {10, 0, 0}, 60);
  // The slab's top is at height 0, 2 below the eye, and its corners reach 100 behind it. Projected
  // without the near cut, those would divide by a negative depth and land on the wrong side of the
  // picture.
  BoxObject("Ground", {0, -0.5f, 0}, {200, 1, 200}, Color(0, 0.8f, 0));
  renderer_.Render();
  // Looking down 10 degrees puts the horizon about 623.5 tan 10 = 110 rows above the middle, near
  // row 250. Row 700 is well below it and row 10 well above.
  Color32 bottom = renderer_.surface().At(640, 700);
  Color32 top = renderer_.surface().At(640, 10);
  EXPECT_GT(bottom.g, 80);
  EXPECT_LT(bottom.b, 40) << "the ground is green, the sky is blue";
  EXPECT_GT(top.b, 150) << "sky above the horizon";
}

TEST_F(StageDrawingTest, CameraInsideABoxSeesOutThroughIt) {
  MakeCamera({0, 0, 0}, {0, 0, 0}, 60);
  // The eye is at the centre, 5 from each wall; were inner sides drawn, the wall ahead would paint
  // the centre red.
  BoxObject("Room", {0, 0, 0}, {10, 10, 10}, Color(1, 0, 0));
  Color32 centre = Render(640, 360);
  EXPECT_LT(centre.r, centre.b) << "every face of the box is turned away, so the sky shows";
}

TEST_F(StageDrawingTest, WhatBecomesABoxAndInWhatColour) {
  // A tile: collider on the root, the visible part a child renderer without a material.
  GameObject* tile = GameObject::Create("Normal_");
  tile->SetTag("Cube_Ground");
  tile->SetLayer(8);
  // The collider is 1 high and the child 0.5, so the height checked below tells which of the two
  // gave the box. The collider adds none of its own, or the count would be four.
  auto* tileCollider = tile->AddComponent<BoxCollider>();
  tileCollider->SetSize({2, 1, 2});
  GameObject* top = GameObject::Create("Top", tile->transform());
  top->transform()->SetLocalScale({2, 0.5f, 2});
  auto painted = std::make_shared<Material>("Normal_");
  painted->SetColor(Color(0.55f, 0.78f, 0.40f));
  top->AddComponent<MeshRenderer>()->SetSharedMaterial(painted);

  // A stone piece: a collider and nothing to draw it with.
  GameObject* piece = GameObject::Create("Piece1");
  piece->transform()->SetPosition({5, 0, 0});
  // With no renderer, the collider's size becomes the box's scale and the object's position its
  // centre.
  piece->AddComponent<BoxCollider>()->SetSize({0.4f, 0.3f, 0.5f});

  // A model whose renderer shares its object with a collider: the collider gives the shape.
  GameObject* model = GameObject::Create("zub");
  model->SetTag("Game_Player");
  auto* modelCollider = model->AddComponent<BoxCollider>();
  modelCollider->SetSize({1.8f, 1.6f, 1.8f});
  // The centre is half the height up, so the box stands on the object's origin, from 0 to 1.6.
  modelCollider->SetCenter({0, 0.8f, 0});
  // The second argument is what makes the box come out with lit false.
  auto unlit = std::make_shared<Material>("BodyUnlitMat", "Unlit");
  unlit->SetColor(Color(0.2f, 0.4f, 0.6f));
  model->AddComponent<MeshRenderer>()->SetSharedMaterial(unlit);

  // Not drawn: an inactive object, a disabled renderer and anything in a 2D tree.
  BoxObject("Hidden", {0, 0, 0}, {1, 1, 1}, Color(1, 0, 1))->SetActive(false);
  BoxObject("Off", {0, 0, 0}, {1, 1, 1}, Color(1, 0, 1))->GetComponent<MeshRenderer>()->SetEnabled(false);
  CreateUiObject("Panel")->AddComponent<MeshRenderer>();

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({90, 0, 0});
  sun->AddComponent<Light>()->intensity = 0.5f;

  StageScene scene;
  StagePainter::Collect(scene);
  ASSERT_EQ(scene.boxes.size(), 3u);
  // The indexes follow the order in which the objects were created: tile, piece, model.
  const StageBox& tileBox = scene.boxes[0];
  EXPECT_EQ(tileBox.color, Color(0.55f, 0.78f, 0.40f)) << "a part is drawn in its material's colour";
  // Column 1 is the box's y axis in the world; without rotation its y is the height.
  EXPECT_NEAR(tileBox.localToWorld.GetColumn3(1).y, 0.5f, 1e-5f);

  const StageBox& pieceBox = scene.boxes[1];
  EXPECT_NEAR(pieceBox.localToWorld.GetColumn3(0).x, 0.4f, 1e-5f);
  EXPECT_NEAR(pieceBox.localToWorld.MultiplyPoint3x4(Vector3::zero()).x, 5, 1e-5f);

  const StageBox& modelBox = scene.boxes[2];
  EXPECT_EQ(modelBox.color, Color(0.2f, 0.4f, 0.6f)) << "the material's colour wins over the tag";
  EXPECT_FALSE(modelBox.lit);
  EXPECT_NEAR(modelBox.localToWorld.MultiplyPoint3x4(Vector3::zero()).y, 0.8f, 1e-5f);
  EXPECT_NEAR(modelBox.localToWorld.GetColumn3(1).y, 1.6f, 1e-5f);

  EXPECT_NEAR(scene.lightDirection.y, -1, 1e-4f) << "a sun turned 90 degrees down shines straight down";
  EXPECT_FLOAT_EQ(scene.lightIntensity, 0.5f);
}

TEST_F(StageDrawingTest, TopsFacingTheLightAreBrighterThanSides) {
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({90, 0, 0});
  sun->AddComponent<Light>();
  Camera* cam = StageCamera();
  StageScene scene;
  // No box object exists in this scene, so this only fetches the light that AddFaces shades by.
  StagePainter::Collect(scene);
  CameraProjection p = CameraProjection::From(*cam, Screen::height());
  std::vector<StageFace> faces;
  StagePainter::AddFaces({Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {2, 1, 2}), Color(0.8f, 0.8f, 0.8f)}, p,
                         scene, faces);
  ASSERT_EQ(faces.size(), 2u);
  // The top face is the one whose corners share the highest world y; under a sun straight above it is lit fully.
  float brightest = std::max(faces[0].color.r, faces[1].color.r);
  float dimmest = std::min(faces[0].color.r, faces[1].color.r);
  // The top meets the light head on and keeps its 0.8; the front is edge-on to it and has to fall
  // clearly below.
  EXPECT_NEAR(brightest, 0.8f, 1e-4f);
  EXPECT_LT(dimmest, 0.5f);
}

}  // namespace
