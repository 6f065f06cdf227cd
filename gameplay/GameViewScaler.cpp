/*
 * Switches the main camera between three layouts by changing its viewport, depth and, for the
 * wipe, its local height. Each layout first stops the tweens of the one before, then sets the
 * minimized flag and the backdrop, and only then looks for the camera, so the flag changes even
 * when there is none. Layout sizes are given in canvas units from the top-left and pass through
 * GetRect to become viewport fractions. The wipe switches swipe rotation off and the game area
 * switches it on again.
 */
#include "gameplay/GameViewScaler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/overlays/ViewUtils.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/transform/TransformTweens.h"
#include "engine/ui/Image.h"
#include "gameplay/GameViewController.h"
#include "screens/layout/SafeAreaUI.h"

namespace {

constexpr float kStartSeconds = 0.2f;
constexpr float kNormalSeconds = 0.3f;
constexpr float kDefaultDepth = -1;
constexpr float kWipeDepth = 1;
// The wipe starts with the camera raised by this much and lowers it to local height 0 while the
// picture rises.
constexpr float kWipeCameraLift = 20;

Camera* MainCamera(const char* what) {
  Camera* camera = Camera::main();
  if (!camera) LogWarning(std::string("GameViewScaler: no main camera for ") + what);
  return camera;
}

// The camera's rectangle tweened from where it is to end; apply writes each step.
Tween TweenRect(Camera* camera, Rect end, float duration, Ease ease, std::function<void(Rect)> apply) {
  Ref<Camera> cam = MakeRef(camera);
  return tw::Value<Rect>([cam] { return cam ? cam->rect() : Rect{}; }, std::move(apply), end, duration)
      .SetEase(ease)
      .SetTarget(camera->gameObject()->lifeToken());
}

}  // namespace

// Flips the vertical axis, since viewports count from the bottom. On a 1920 by 1080 canvas, (60,
// 620, 488, 400) gives y = 1 - 1020/1080, about 0.056, which is 60 units above the bottom. A
// canvas without size yields the full viewport and avoids a division by zero.
Rect GameViewScaler::GetRect(int x, int y, int w, int h) {
  const Vector2 canvas = ViewUtils::GetCanvasSizeDelta();
  if (canvas.x <= 0 || canvas.y <= 0) return {0, 0, 1, 1};
  const float W = canvas.x, H = canvas.y;
  return {static_cast<float>(x) / W, 1 - static_cast<float>(y + h) / H, static_cast<float>(w) / W,
          static_cast<float>(h) / H};
}

float GameViewScaler::ScreenToCanvasX() const {
  if (const SafeAreaUI* area = targetViewSA.get()) return area->screenToCanvasScale.x;
  // A screen width of 0 counts as 1 to keep the division valid.
  return ViewUtils::GetCanvasSizeDelta().x / static_cast<float>(std::max(Screen::width(), 1));
}

void GameViewScaler::StopLayout() {
  layoutTween.Kill();
  cameraMoveTween.Kill();
}

void GameViewScaler::ShowBgThumbnail(bool shown) {
  if (Image* image = bgThumbnail.get()) image->gameObject()->SetActive(shown);
}

Tween GameViewScaler::ToStartGameSize(bool ease) {
  StopLayout();
  Camera* camera = MainCamera("the full screen");
  if (camera) camera->SetDepth(kDefaultDepth);
  _isMinimaized = false;
  ShowBgThumbnail(false);
  const Rect target{0, 0, 1, 1};
  if (!camera) return {};
  if (!ease) {
    camera->SetRect(target);
    return {};
  }
  Ref<Camera> cam = MakeRef(camera);
  layoutTween = TweenRect(camera, target, kStartSeconds, Ease::Linear, [cam](Rect r) {
    if (cam) cam->SetRect(r);
  });
  return layoutTween;
}

void GameViewScaler::ToWipeGameSize(float duration) {
  StopLayout();
  if (gameViewController) gameViewController->SetIsCanRotateCam(false);
  _isMinimaized = true;
  ShowBgThumbnail(true);
  const float inset = Screen::safeArea().xMin() * ScreenToCanvasX();
  // The larger of the minimum and the safe-area inset wins: an inset of 100 pixels at scale 0.8 is
  // 80 units, so the picture starts at 80 and not at 60.
  const int x = static_cast<int>(std::max(static_cast<float>(kWipeMinLeft), inset));
  const int H = static_cast<int>(ViewUtils::GetCanvasSizeDelta().y);
  const int top = H - kWipeBottom - kWipeHeight;
  const Rect end = GetRect(x, top, kWipeWidth, kWipeHeight);
  // A larger y lies lower, so the picture starts partly below the screen: at canvas height 1080
  // the top edge goes from 922 to 620.
  const Rect start = GetRect(x, top + kWipeRise, kWipeWidth, kWipeHeight);

  Camera* camera = MainCamera("the wipe");
  if (!camera) return;
  camera->SetDepth(kWipeDepth);
  camera->transform()->SetLocalPosition(Vector3(0, kWipeCameraLift, 0));
  cameraMoveTween = tw::LocalMoveY(camera->transform(), 0, duration);
  camera->SetRect(start);
  Ref<Camera> cam = MakeRef(camera);
  layoutTween = TweenRect(camera, end, duration, Ease::InOutExpo, [cam](Rect r) {
    if (cam) cam->SetRect(r);
  });
}

Tween GameViewScaler::ToNormalGameSize(bool ease, std::function<void()> action) {
  StopLayout();
  _isMinimaized = false;
  ShowBgThumbnail(false);
  const Vector2 canvas = ViewUtils::GetCanvasSizeDelta();
  // The width stays that of the whole canvas, so the viewport reaches past the right edge: at 1920
  // units, x is 0.41875 and the width is 1.
  const Rect target = GetRect(kGameAreaLeft, 0, static_cast<int>(canvas.x), static_cast<int>(canvas.y));
  Camera* camera = MainCamera("the game area");
  if (!camera) return {};
  Ref<Camera> cam = MakeRef(camera);
  Ref<GameViewScaler> self = MakeRef(this);
  if (!ease) {
    camera->SetRect(target);
    camera->SetDepth(kDefaultDepth);
    camera->transform()->SetLocalPosition(Vector3::zero());
    if (gameViewController) gameViewController->SetIsCanRotateCam(true);
    return {};
  }
  layoutTween = TweenRect(camera, target, kNormalSeconds, Ease::Linear, [cam, self](Rect r) {
    // The stage is framed for the picture as it is, then the picture takes its next size.
    if (self && self->gameViewController) self->gameViewController->UpdateCameraPosition();
    if (cam) cam->SetRect(r);
  });
  // Depth and swipe rotation change only once the picture has its final size, whereas the
  // immediate path sets them at once.
  layoutTween.OnComplete([cam, self, action = std::move(action)] {
    if (cam) cam->SetDepth(kDefaultDepth);
    if (self && self->gameViewController) self->gameViewController->SetIsCanRotateCam(true);
    if (action) action();
  });
  return layoutTween;
}

bool GameViewScaler::HitTestScreenObject(Vector2 pos) const {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  const Rect r = camera->rect();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Viewport fractions are scaled to pixels; points exactly on an edge count as outside.
  return w * r.x < pos.x && pos.x < w * (r.x + r.width) && h * r.y < pos.y && pos.y < h * (r.y + r.height);
}
