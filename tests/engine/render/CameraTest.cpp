#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Instance().Reset();
    Screen::Reset();
    Screen::ApplyPending();
  }
  void TearDown() override {
    Scene::Instance().Reset();
    Screen::Reset();
    Screen::ApplyPending();
  }

  static Camera* MakeCamera(const std::string& name, float fov = 90, Rect rect = {0, 0, 1, 1}) {
    GameObject* go = GameObject::Create(name);
    auto* cam = go->AddComponent<Camera>();
    cam->SetFieldOfView(fov);
    cam->SetRect(rect);
    return cam;
  }
};

void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// A 90 degree camera at the origin looking along +z on a 1280 x 720 screen: at depth 10 the view is 20 units high
// and 20 * 16 / 9 wide.
TEST_F(CameraTest, WorldToScreenMatchesHandComputedPoints) {
  Camera* cam = MakeCamera("Cam");
  EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
  struct Case {
    Vector3 world;
    Vector3 screen;
  };
  const Case cases[] = {
      {{0, 0, 10}, {640, 360, 10}},      // centre ray
      {{0, 10, 10}, {640, 720, 10}},     // top edge
      {{0, -5, 10}, {640, 180, 10}},     // halfway down
      {{10, 0, 10}, {1000, 360, 10}},    // 10 / (20 * 16 / 9) of the width right of centre
      {{-5, 2.5f, 5}, {280, 540, 5}},    // nearer plane, same fractions as (-10, 5, 10)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
  }
  ExpectNear(cam->ScreenToWorldPoint({1280, 720, 10}), {10 * 16.0f / 9.0f, 10, 10});
}

TEST_F(CameraTest, ViewportPastTheScreenEdgeIsClippedAndSetsTheAspect) {
  // The game-area layout: from 804 of 2560 canvas units to past the right edge.
  Camera* cam = MakeCamera("Cam", 90, {804.0f / 2560.0f, 0, 1, 1});
  Rect px = cam->pixelRect();
  EXPECT_FLOAT_EQ(px.x, 402);
  EXPECT_FLOAT_EQ(px.width, 878);
  EXPECT_FLOAT_EQ(px.y, 0);
  EXPECT_FLOAT_EQ(px.height, 720);
  EXPECT_FLOAT_EQ(cam->aspect(), 878.0f / 720.0f);
  // The centre ray lands in the middle of the visible part, not of the whole rectangle.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {402 + 439, 360, 10});
  ExpectNear(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});

  // Half the screen from x 0.5 on: aspect 640 / 720; a point can lie beyond viewport 1.
  cam->SetRect({0.5f, 0, 1, 1});
  float aspect = 640.0f / 720.0f;
  float vx = 0.5f + 10 / (20 * aspect);
  ExpectNear(cam->WorldToViewportPoint({10, 0, 10}), {vx, 0.5f, 10});
  ExpectNear(cam->WorldToScreenPoint({10, 0, 10}), {640 + vx * 640, 360, 10});
  EXPECT_GT(vx, 1.0f);

  // The wipe picture's start rectangle hangs below the screen: only its top part is visible.
  cam->SetRect({0.1f, -0.2f, 0.2f, 0.5f});
  px = cam->pixelRect();
  EXPECT_FLOAT_EQ(px.y, 0);
  EXPECT_NEAR(px.height, 0.3f * 720, 1e-3);
  EXPECT_NEAR(cam->aspect(), (0.2f * 1280) / (0.3f * 720), 1e-5);
}

TEST_F(CameraTest, ScreenSizeComesFromTheScreen) {
  Camera* cam = MakeCamera("Cam");
  Screen::SetResolution(1000, 1000);
  Screen::ApplyPending();
  EXPECT_FLOAT_EQ(cam->aspect(), 1);
  ExpectNear(cam->WorldToScreenPoint({10, 0, 10}), {1000, 500, 10});
}

TEST_F(CameraTest, DepthIsMeasuredAlongTheForwardOfATurnedCamera) {
  // The stage camera's pose: high above and behind the stage, pitched down 55 degrees.
  Camera* cam = MakeCamera("Cam", 80, {0.3f, 0, 1, 1});
  cam->transform()->SetPosition({0, 22, -15});
  cam->transform()->SetEulerAngles({55, 0, 0});
  Transform* t = cam->transform();
  Vector3 ahead = t->position() + t->forward() * 12;
  Vector3 screen = cam->WorldToScreenPoint(ahead);
  Rect px = cam->pixelRect();
  ExpectNear(screen, {px.x + px.width / 2, px.y + px.height / 2, 12});
  // Moving sideways or up on the camera's plane changes the pixel, never the depth.
  Vector3 aside = ahead + t->right() * 3 + t->up() * 2;
  Vector3 s2 = cam->WorldToScreenPoint(aside);
  EXPECT_NEAR(s2.z, 12, 1e-3);
  EXPECT_GT(s2.x, screen.x);
  EXPECT_GT(s2.y, screen.y);
  // Back and forth through the screen lands on the same world point.
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-9, 3, 8}, Vector3{10, 7, 11}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
    ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
  }
  // The panning measure: world x between screen x 100 and 200 at the stage centre's depth.
  float depth = cam->WorldToScreenPoint({0, 0, 0}).z;
  float perPixel = (cam->ScreenToWorldPoint({100, 0, depth}).x - cam->ScreenToWorldPoint({200, 0, depth}).x) / 100;
  float expected = -2 * depth * std::tan(40 * 3.14159265f / 180) * cam->aspect() / px.width;
  EXPECT_NEAR(perPixel, expected, 1e-5);
}

TEST_F(CameraTest, ACameraThatShowsNothingStaysFinite) {
  Camera* cam = MakeCamera("Cam", 60, {1.5f, 0, 1, 1});
  EXPECT_FLOAT_EQ(cam->pixelRect().width, 0);
  EXPECT_FLOAT_EQ(cam->aspect(), 1);
  Vector3 w = cam->ScreenToWorldPoint({100, 100, 5});
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(w.z));
  Vector3 s = cam->WorldToScreenPoint(cam->transform()->position());
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  cam->SetFieldOfView(0);
  EXPECT_GT(cam->fieldOfView(), 0);
  cam->SetFieldOfView(400);
  EXPECT_LT(cam->fieldOfView(), 180);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = MakeCamera("Plain");
  EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never the main one";
  Camera* first = MakeCamera("First");
  first->gameObject()->SetTag("MainCamera");
  Camera* second = MakeCamera("Second");
  second->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), first);

  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  first->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), first);
  Destroy(first->gameObject());
  EXPECT_EQ(Camera::main(), second);
  Destroy(second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_NE(plain, nullptr);
}

TEST_F(CameraTest, AllCamerasRunInDepthOrderThenCreationOrder) {
  Camera* stage = MakeCamera("Stage");
  stage->SetDepth(-1);
  Camera* ui = MakeCamera("UI");
  ui->SetDepth(0);
  Camera* overlay = MakeCamera("Overlay");
  overlay->SetDepth(0);
  Camera* hidden = MakeCamera("Hidden");
  hidden->SetDepth(-5);
  hidden->SetEnabled(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{stage, ui, overlay}));
  // Bringing the stage camera to the front redraws it over the others.
  stage->SetDepth(5);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, overlay, stage}));
}

}  // namespace
