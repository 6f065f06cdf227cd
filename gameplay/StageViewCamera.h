#pragma once
#include <array>
#include <functional>

#include "engine/math/Vector.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

class Camera;
class GameObject;
class Transform;

namespace Game {

// Moves the 3D camera around the tile stage: frames each stage, swings with a finger and springs back, turns a tap
// into the run's pause toggle, pans for the preview's paging, plays the start orbit and the close-up after the goal,
// and slowly turns the sky.
class StageViewCamera : public Component {
 public:
  // Id of the close-up's tweens, paused with the run and killed by ResetPosition.
  static constexpr const char* kCameraAnimId = "CameraAnim";

  // The axis the rig turns around.
  GameObject* cameraAxis = nullptr;
  // The stage centre; the axis is placed on it when the component starts.
  GameObject* targetObject = nullptr;
  // Swing speed factor.
  float rotateSpeed = 25;
  // The stage camera.
  Camera* MainCam = nullptr;
  // A tap may toggle the pause.
  bool IsCanPause = false;
  // A swing is in progress.
  bool isSwipe = false;
  // Pointer position at the last frame of the swing.
  Vector3 baseMousePos{};
  // The lower pitch window runs from here up to 370 degrees.
  float minCameraAngleX = 300;
  // Upper end of the pitch window that starts at -10 degrees.
  float maxCameraAngleX = 20;
  // Swings may start (off during the orbit and after the close-up).
  bool isCanSwipe = true;
  // Never set; a swing's end always springs back.
  bool isRotateAnimate = false;
  // Not used.
  Vector3 entryPos{};
  // The transform of targetObject.
  Transform* targetTrans = nullptr;
  // The framed field of view in degrees, the base of zoom and panning.
  float fieldOfView = 80;
  // The tap-pause flag.
  ReactiveProperty<bool> IsPausing{false};
  // The stage is being touched.
  ReactiveProperty<bool> IsTouchStage{false};
  // Current sky rotation in degrees.
  float skyboxRot = 0;
  // Pointer x at the start of the swing, in pixels.
  float startX = 0;

  // Swings allowed at all.
  bool IsCanRotateCam() const { return isCanRotateCam_; }
  void SetIsCanRotateCam(bool on) { isCanRotateCam_ = on; }
  // The x coordinate of the rig; setting it also widens the view by as many degrees as the pan has units. The
  // setter has a longer name because SetCameraPanning pans by screen pixels.
  float CameraPanning() const;
  void SetCameraPanningValue(float v);

  // Swings become possible.
  void Wake() override;
  // Builds the rig: the axis on the stage centre, this object under it.
  void Start() override;
  // Swing, spring-back, tap pause and the sky.
  void Update() override;
  // The sky is left unturned.
  void OnApplicationQuit() override;

  // Ends the close-up and puts the rig back to its default pose.
  void ResetPosition();
  // Frames the stage on its boundary points, the first carrying the highest altitude as y.
  void UpdatePosition(const std::array<Vector3, 4>& markingPos);
  // Pans by a horizontal screen movement in pixels, so that the stage follows the finger.
  void SetCameraPanning(float screenMoveX);
  // The full-turn orbit that starts play; disposing the handle stops the turn and the zoom without calling back
  // and lets swings start again.
  Disposable RotateAround(float duration, Ease ease, std::function<void()> callback);
  // The close-up of a target, then a turn around it.
  void LookAtAnimation(Transform* targetTransf, float duration, std::function<void()> callback);

 private:
  // Ends a swing: the axis turns back to its rest pose.
  void EndSwipe();
  // Every point lies inside the framing window of the camera's current view.
  bool AllInside(const std::array<Vector3, 4>& points) const;

  bool isCanRotateCam_ = false;
};

}  // namespace Game
