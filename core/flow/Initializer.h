#pragma once
#include <memory>

#include "core/flow/StateModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class AnalyticsService;
class GameViewController;
class UserCameraOverlay;

// The start-up component on the first scene object: brings the game up once when it starts (log switch, frame
// rate, version, analytics, back key, screens, first screen, sound setting, effect volume, permission checks,
// launch event), then pumps touch input every frame.
class Initializer : public Component {
 public:
  // Run order of the start-up component: before every other Start and Update of the scene.
  static constexpr int kExecutionOrder = -10000;
  // Frames per second the game runs at.
  static constexpr int kFrameRate = 30;

  // The first screen (set in the scene).
  StateModel::State targetState = StateModel::State::Game;
  // The game view controller (set in the scene); start-up does not use it.
  GameViewController* gameViewController = nullptr;
  // The camera-permission overlay checked on pause and resume (set in the scene).
  Ref<UserCameraOverlay> userCameraOverlay;
  // The platform's analytics service, handed to the analytics sender (set in the scene).
  std::shared_ptr<AnalyticsService> analytics;

  Initializer();

  // The start-up sequence; runs once.
  void Start() override;
  // Turns this frame's touches into gesture events.
  void Update() override;

 private:
  void SubscribeApplicationEvents();
};
