#include "content/GameScene.h"

#include <cstddef>
#include <memory>
#include <string>

#include "content/SceneAreas.h"
#include "core/BaseButton.h"
#include "core/BaseState.h"
#include "core/EnumCommon.h"
#include "core/GAManager.h"
#include "core/Initializer.h"
#include "core/StateModel.h"
#include "core/UserCameraOverlay.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameViewController.h"

namespace {

// The screens recognise the shared buttons and the game view they find by path through these lookups.
void InstallScreenLookups() {
  BaseState::Lookups& lookups = BaseState::lookups();
  lookups.button = [](GameObject* object) { return object->GetComponent<BaseButton>(); };
  lookups.gameViewController = [](GameObject* object) { return object->GetComponent<GameViewController>(); };
  lookups.gameViewObject = [](GameViewController* controller) { return controller->gameObject(); };
}

void ConnectScreens(const SceneAreas::Screens& screens) {
  for (size_t i = 0; i < screens.size(); ++i) {
    const auto state = static_cast<StateModel::State>(i + 1);
    const std::string path = "Views/2D/UI/" + std::string(EnumCommon::Name(state));
    screens[i]->root2d = GameObject::Find(path);
    if (!screens[i]->root2d) LogError("BuildScene: no screen root at " + path);
  }
}

}  // namespace

void BuildScene() {
  RegisterPlaceholderResources();
  InstallScreenLookups();

  Initializer* initializer = SceneAreas::BuildStartupObjects();
  SceneAreas::BuildSound();
  const SceneAreas::Screens screens = SceneAreas::BuildStates();
  Transform* views2d = SceneAreas::BuildViews();
  SceneAreas::BuildScreensLayer(views2d);
  SceneAreas::BuildMenuOverlay(views2d);
  UserCameraOverlay* overlay = SceneAreas::BuildOverlayLayer(views2d);
  SceneAreas::BuildTutorialLayer(views2d);

  ConnectScreens(screens);
  initializer->targetState = StateModel::State::Notice;
  if (GameObject* gameView = GameObject::Find("Views/3D/_GameView"))
    initializer->gameViewController = gameView->GetComponent<GameViewController>();
  initializer->userCameraOverlay = MakeRef(overlay);
  initializer->analytics = std::make_shared<AnalyticsService>();
}
