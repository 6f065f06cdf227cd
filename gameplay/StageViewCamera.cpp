/*
 * Drives the stage camera through a two-level rig: Start hangs this object under an axis placed on
 * the stage centre, so turning the axis swings the view around the stage. Update turns pointer
 * drags into axis angles, while the orbit and the close-up drive the same axis with tweens and
 * switch isCanSwipe off so that no new swing competes with them. UpdatePosition measures the
 * framed field of view and keeps it in fieldOfView, from which panning and the orbit's zoom are
 * then worked out. It should therefore run before either of them for each new stage.
 */
#include "gameplay/StageViewCamera.h"

#include <cmath>
#include <memory>
#include <utility>

#include "core/audio/AudioManager.h"
#include "core/ui/InputManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/transform/TransformTweens.h"

namespace Game {

namespace {

// The framing window in viewport fractions.
constexpr float kFrameLeft = 0.225f;
constexpr float kFrameRight = 0.775f;
constexpr float kFrameBottom = 0.1f;
constexpr float kFrameTop = 0.85f;
// A release this close to the press, horizontally, is a tap.
constexpr float kTapPixels = 20;
// The sky turns this many degrees a frame.
constexpr float kSkyStep = 0.025f;

// A tween of the camera's field of view, read when it starts from `from`.
Tween FieldOfView(Camera* camera, std::function<float()> from, float end, float duration) {
  // The reference is tested at each step, because the camera may be gone while the tween still
  // runs.
  Ref<Camera> cam = MakeRef(camera);
  return tw::Value<float>(std::move(from),
                          [cam](float v) {
                            if (cam) cam->SetFieldOfView(v);
                          },
                          end, duration)
      .SetTarget(camera->lifeToken());
}

}  // namespace

void StageViewCamera::Wake() { isCanRotateCam_ = true; }

void StageViewCamera::Start() {
  if (!cameraAxis || !targetObject || !MainCam) {
    LogError("stage camera \"" + gameObject()->name() + "\" lacks its axis, target or camera");
    return;
  }
  // The former parent is read first: the axis takes this object's place under it, and only then
  // does this object move below the axis.
  Transform* former = transform()->parent();
  Transform* axis = cameraAxis->transform();
  axis->SetParent(former);
  axis->SetPosition(targetObject->transform()->position());
  cameraAxis->SetName("CameraAxis");
  transform()->SetParent(axis);
  targetTrans = targetObject->transform();
  skyboxRot = 0;
}

void StageViewCamera::Update() {
  // With swings disallowed the pointer is ignored, but the sky below goes on turning.
  if (IsCanRotateCam() && cameraAxis) {
    Transform* axis = cameraAxis->transform();
    const Vector3 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown(0) && isCanSwipe && !isSwipe) {
      const InputManager& input = InputManager::Instance();
      if (!input.HitTestFunc("WebCamScreen", pointer) && !input.HitTestUI(pointer)) {
        startX = pointer.x;
        // Starting from the pointer itself makes the first step of the swing zero, so the view
        // does not jump on the press.
        baseMousePos = pointer;
        isSwipe = true;
        IsTouchStage.SetValue(true);
      }
    }
    if (isSwipe) {
      const Vector3 d = pointer - baseMousePos;
      const Vector3 angles = axis->eulerAngles();
      const float pitch = angles.x + d.y * rotateSpeed * -0.01f;
      const float yaw = angles.y + d.x * rotateSpeed * 0.01f;
      // Two windows cover the same tilt counted from either end of the circle. With the default
      // speed 25, a drag of -40 pixels in y adds 10 degrees: from 5 that gives 15, inside -10 to
      // 20, and from 355 it gives 365, inside 300 to 370. Outside both windows the pitch stays as
      // it was, while the yaw still follows.
      const bool pitchInWindow = (pitch >= -10 && pitch <= maxCameraAngleX) || (pitch >= minCameraAngleX && pitch <= 370);
      axis->SetEulerAngles(Vector3(pitchInWindow ? pitch : angles.x, yaw, 0));
      baseMousePos = pointer;
      IsTouchStage.SetValue(true);
    }
    if (Input::GetMouseButtonUp(0) && isSwipe) {
      // Only the horizontal distance from the press counts, so a purely vertical drag also passes
      // as a tap. The swing ends below whether or not the pause was toggled.
      if (std::fabs(startX - pointer.x) < kTapPixels && IsCanPause) {
        IsPausing.SetValue(!IsPausing.Value());
        if (AudioManager* audio = AudioManager::Instance()) audio->PauseAll(IsPausing.Value());
      }
      EndSwipe();
    }
  }
  // fmod keeps the sign, so the angle runs from 0 down towards -360 and starts over; one turn
  // takes 14400 frames.
  skyboxRot = std::fmod(skyboxRot - kSkyStep, 360.0f);
  RenderSettings::skybox()->SetFloat("_Rotation", skyboxRot);
}

void StageViewCamera::OnApplicationQuit() { RenderSettings::skybox()->SetFloat("_Rotation", 0); }

void StageViewCamera::EndSwipe() {
  isSwipe = false;
  IsTouchStage.SetValue(false);
  if (cameraAxis) tw::Rotate(cameraAxis->transform(), Vector3::zero(), 0.5f).SetEase(Ease::OutCubic);
}

float StageViewCamera::CameraPanning() const { return transform()->position().x; }

// Takes an absolute x, not a step. The view is widened from the framed value, so repeated calls do
// not add up: framed at 60, a v of -3 gives 63 degrees.
void StageViewCamera::SetCameraPanningValue(float v) {
  Vector3 p = transform()->position();
  p.x = v;
  transform()->SetPosition(p);
  if (MainCam) MainCam->SetFieldOfView(fieldOfView + std::fabs(v));
}

void StageViewCamera::ResetPosition() {
  // Killed first, or a running close-up would go on moving the rig after the reset.
  tw::Kill(kCameraAnimId);
  IsTouchStage.SetValue(false);
  if (cameraAxis) {
    // The axis goes back before this object, which hangs under it and would be carried along.
    cameraAxis->transform()->SetPosition(Vector3::zero());
    cameraAxis->transform()->SetRotation(Quaternion::identity());
  }
  transform()->SetPosition(Vector3(0, 22, -15));
}

bool StageViewCamera::AllInside(const std::array<Vector3, 4>& points) const {
  bool inside = true;
  for (const Vector3& p : points) {
    // Depends on the camera's present pose and field of view, so the caller sets both first and
    // also makes sure that MainCam is there.
    const Vector3 v = MainCam->WorldToViewportPoint(p);
    if (v.x < kFrameLeft || v.x > kFrameRight || v.y < kFrameBottom || v.y > kFrameTop) inside = false;
  }
  return inside;
}

void StageViewCamera::UpdatePosition(const std::array<Vector3, 4>& markingPos) {
  if (!MainCam) {
    LogError("stage camera \"" + gameObject()->name() + "\" has no camera to frame the stage with");
    return;
  }
  const Vector3 p = transform()->position();
  // Half of the highest altitude lifts the camera: a y of 4 gives a height of 24. The pose is
  // fixed before the trials, as each of them measures through it.
  transform()->SetPosition(Vector3(p.x, markingPos[0].y * 0.5f + 22, -15));
  transform()->SetRotation(Quaternion::Euler(55, 0, 0));
  MainCam->transform()->SetLocalPosition(Vector3::zero());
  MainCam->SetFieldOfView(80);
  // The view narrows one more step after the first trial that fails, and also after the last one that passes.
  bool inside = true;
  // Trials run from 80 degrees down in steps of 2. If 62 passes and 60 fails, the result is 58; if
  // all pass, the last trial is at 40 and the result is 38.
  do {
    inside = AllInside(markingPos);
    MainCam->SetFieldOfView(MainCam->fieldOfView() - 2);
  } while (inside && MainCam->fieldOfView() > 38);
  fieldOfView = MainCam->fieldOfView();
}

void StageViewCamera::SetCameraPanning(float screenMoveX) {
  if (!MainCam || !targetTrans) return;
  // Two screen points 100 pixels apart, taken at the target's depth, give the world width of a
  // pixel there. Left minus right is negative, so the camera moves against the finger: if 100
  // pixels span 2 units, a movement of 50 gives x = -1. The movement is the whole distance, not
  // the change since the last call.
  const float depth = MainCam->WorldToScreenPoint(targetTrans->position()).z;
  const Vector3 left = MainCam->ScreenToWorldPoint(Vector3(100, 0, depth));
  const Vector3 right = MainCam->ScreenToWorldPoint(Vector3(200, 0, depth));
  SetCameraPanningValue(screenMoveX * (left.x - right.x) / 100);
}

Disposable StageViewCamera::RotateAround(float duration, Ease ease, std::function<void()> callback) {
  if (!cameraAxis || !MainCam) return {};
  isCanSwipe = false;
  Transform* axis = cameraAxis->transform();
  axis->SetRotation(Quaternion::identity());
  Ref<StageViewCamera> self = MakeRef(this);
  const float half = duration / 2;
  // The way back is made when the way out ends, so the handle keeps whichever of the two is current.
  auto zoomBack = std::make_shared<Tween>();
  // With a framed view of 50 degrees, the way out runs from 50 to 70 and the way back from 65 to
  // 50.
  Tween zoomOut = FieldOfView(MainCam, [self] { return self ? self->fieldOfView : 0.0f; }, fieldOfView + 20, half)
                      .SetEase(Ease::InExpo)
                      .OnComplete([self, half, zoomBack] {
                        if (!self || !self->MainCam) return;
                        // The way back starts 5 degrees short of where the way out ended.
                        *zoomBack = FieldOfView(self->MainCam, [self] { return self ? self->fieldOfView + 15 : 0.0f; },
                                                self->fieldOfView, half)
                                        .SetEase(Ease::OutExpo);
                      });
  Tween turn = tw::LocalRotate(axis, Vector3(0, -360, 0), duration, RotateMode::LocalAxisAdd)
                   .SetEase(ease)
                   .OnComplete([self, callback = std::move(callback)] {
                     if (!self) return;
                     // Set before the callback, so a callback that forbids swings again has the
                     // last word.
                     self->isCanSwipe = true;
                     if (callback) callback();
                   });
  return Disposable([self, zoomOut, zoomBack, turn]() mutable {
    // Read before Kill ends the turn. Once the turn has completed, disposing leaves isCanSwipe
    // alone, so it cannot undo a later close-up that switched swings off.
    const bool running = turn.IsActive();
    turn.Kill();
    zoomOut.Kill();
    zoomBack->Kill();
    if (running && self) self->isCanSwipe = true;
  });
}

void StageViewCamera::LookAtAnimation(Transform* targetTransf, float duration, std::function<void()> callback) {
  // A swing in progress is ended first, or Update would keep writing the axis angles during the
  // close-up.
  if (isSwipe) EndSwipe();
  isCanSwipe = false;
  if (!targetTransf || !cameraAxis || !MainCam) {
    LogWarning("stage camera has nothing to close up on");
    return;
  }
  const Vector3 target = targetTransf->position();
  const Vector3 forward = targetTransf->forward();
  const Vector3 lookPoint = target + Vector3(0, 1.3f, 0) + forward * 0.1f;
  const Vector3 offset = targetTransf->right() * 1.5f + forward * 1.5f;
  // The approach takes two fifths of the time and the turn the rest: 2 and 3 seconds out of 5.
  // Target and offset are read once here, so a target that moves later is not followed.
  const float approach = duration * 2 / 5;
  Ref<StageViewCamera> self = MakeRef(this);
  Ref<Camera> cam = MakeRef(MainCam);
  FieldOfView(MainCam, [cam] { return cam ? cam->fieldOfView() : 80.0f; }, 80, approach)
      .SetEase(Ease::InQuart)
      .SetId(kCameraAnimId);
  tw::Move(cameraAxis->transform(), target + Vector3(0, 1.3f, 0), approach).SetId(kCameraAnimId);
  tw::LocalMove(transform(), offset, approach)
      .SetEase(Ease::InQuad)
      .SetId(kCameraAnimId)
      .OnUpdate([self, lookPoint] {
        // Aimed anew at each step, because the axis and this object are both moving.
        if (self) self->transform()->LookAt(lookPoint);
      })
      .OnComplete([self, offset, duration, callback = std::move(callback)] {
        if (!self || !self->cameraAxis) return;
        // The side on which the camera ends up picks the direction: an offset x of -1.5 turns by
        // 360 degrees, one of 1.5 by -360.
        const float turn = offset.x < 0 ? 360.0f : -360.0f;
        tw::LocalRotate(self->cameraAxis->transform(), Vector3(0, turn, 0), duration * 3 / 5, RotateMode::LocalAxisAdd)
            .SetEase(Ease::OutQuad)
            .SetId(kCameraAnimId)
            .OnComplete(callback);
      });
}

}  // namespace Game
