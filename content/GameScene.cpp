/*
 * Builds the scene tree and then joins parts that lie in different areas of it. The area builders
 * hand back just a few pointers: the initializer, the screens, the 2D holder and the camera
 * overlay. The connect functions look up the rest by object path, so they depend on the exact
 * names the builders give and must run after them. A failed lookup is mostly reported to the log
 * and building goes on, which leaves the field concerned without its target.
 */
#include "content/GameScene.h"

#include <cstddef>
#include <memory>
#include <string>

#include "capture/camera/WebCamController.h"
#include "capture/panel/CommandPanelTab.h"
#include "capture/panel/HintContent.h"
#include "content/SceneAreas.h"
#include "content/panel/CommandPanelArea.h"
#include "core/channels/EnumCommon.h"
#include "core/flow/BaseState.h"
#include "core/flow/GAManager.h"
#include "core/flow/Initializer.h"
#include "core/flow/StateModel.h"
#include "core/ui/BaseButton.h"
#include "core/ui/UserCameraOverlay.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "gameplay/GameState.h"
#include "gameplay/GameViewController.h"
#include "gameplay/GameViewScaler.h"
#include "screens/TitleState.h"
#include "screens/layout/SafeAreaUI.h"
#include "screens/preview/PreviewUI.h"
#include "screens/preview/StageName.h"
#include "screens/windows/ModalWindow.h"

namespace {

// Pairs each screen with its 2D root by name and hands them all the same modal window. A missing
// window is logged once, before the loop, and the roots are still connected.
void ConnectScreens(const SceneAreas::Screens& screens) {
  GameObject* holder = GameObject::Find("UI/Common/ModalWindow");
  ModalWindow* modal = holder ? holder->GetComponent<ModalWindow>() : nullptr;
  if (!modal) LogError("BuildScene: no modal window at UI/Common/ModalWindow");
  for (size_t i = 0; i < screens.size(); ++i) {
    // The array starts at slot 0 but the states start at 1, so slot 0 is state 1 (Notice). The
    // same offset is used in BuildStates and must change there too.
    const auto state = static_cast<StateModel::State>(i + 1);
    const std::string path = "Views/2D/UI/" + std::string(EnumCommon::Name(state));
    screens[i]->root2d = MakeRef(GameObject::Find(path));
    if (!screens[i]->root2d) LogError("BuildScene: no screen root at " + path);
    screens[i]->modalWindow = MakeRef(modal);
  }
}

// The game-area layouts' backdrop and safe-area scale lie on the game screen.
void ConnectGameViewScaler() {
  GameObject* gameView = GameObject::Find("Views/3D/_GameView");
  auto* scaler = gameView ? gameView->GetComponent<GameViewScaler>() : nullptr;
  GameObject* backdrop = GameObject::Find("UI/Game/BgThumbnail");
  // Both objects are needed, so if either is absent neither field of the scaler is touched.
  if (!scaler || !backdrop) {
    LogError("BuildScene: the game-area layouts miss the game view or UI/Game/BgThumbnail");
    return;
  }
  scaler->bgThumbnail = MakeRef(backdrop->GetComponent<Image>());
  if (GameObject* back = GameObject::Find("UI/Game/PreviewUI/BackButton"))
    scaler->targetViewSA = MakeRef(back->GetComponent<SafeAreaUI>());
}

// The game screen's parts: the camera, the column set with its stage-number label, the hint window's content, the
// preview and the in-game menu button.
void ConnectGameState(BaseState* screen) {
  // The cast gives null when the slot holds another kind of screen, which the check below reports
  // together with a missing root.
  auto* game = dynamic_cast<GameState*>(screen);
  GameObject* root = GameObject::Find("Views/2D/UI/Game");
  if (!game || !root) {
    LogError("BuildScene: no game screen to connect");
    return;
  }
  game->webCamController = MakeRef(root->GetComponentInChildren<WebCamController>(true));
  game->commandPanel = MakeRef(root->GetComponentInChildren<CommandPanelTab>(true));
  game->previewUI = MakeRef(root->GetComponentInChildren<PreviewUI>(true));
  // The label, the hint content and the menu button are looked up by their own paths instead of
  // under root, and each lookup is guarded because Find may return null.
  if (GameObject* label = GameObject::Find("UI/Game/CommandPanelTab/StageName"))
    game->stageName = MakeRef(label->GetComponent<StageName>());
  if (GameObject* hint = GameObject::Find("HintWindow/HintContent"))
    game->hintContent = MakeRef(hint->GetComponent<HintContent>());
  if (GameObject* menu = GameObject::Find(BaseState::kTimeButtonPath))
    game->backToTopButton = MakeRef(menu->GetComponent<BaseButton>());
  // Checked after every assignment, so one absent part does not keep the others from being
  // connected.
  if (!game->webCamController || !game->commandPanel || !game->previewUI || !game->stageName || !game->hintContent ||
      !game->backToTopButton)
    LogError("BuildScene: the game screen misses one of its parts");
}

}  // namespace

void BuildScene() {
  // Comes before the builders, so that resource paths loaded while the tree is being built already
  // have something behind them.
  RegisterPlaceholderResources();

  Initializer* initializer = SceneAreas::BuildStartupObjects();
  SceneAreas::BuildSound();
  const SceneAreas::Screens screens = SceneAreas::BuildStates();
  Transform* views2d = SceneAreas::BuildViews();
  SceneAreas::BuildScreensLayer(views2d);
  SceneAreas::BuildMenuOverlay(views2d);
  UserCameraOverlay* overlay = SceneAreas::BuildOverlayLayer(views2d);
  SceneAreas::BuildTutorialLayer(views2d);
  AttachHintContent();

  // From here on objects are found by path, which works only once the builders above have created
  // them.
  ConnectScreens(screens);
  ConnectGameViewScaler();
  // Subtracting 1 turns the state number back into its array slot, the reverse of the cast in
  // ConnectScreens.
  ConnectGameState(screens[static_cast<size_t>(StateModel::State::Game) - 1]);
  initializer->targetState = StateModel::State::Notice;
  if (GameObject* gameView = GameObject::Find("Views/3D/_GameView"))
    initializer->gameViewController = gameView->GetComponent<GameViewController>();
  initializer->userCameraOverlay = MakeRef(overlay);
  // The title screen shares the one camera overlay with the initializer.
  if (auto* title = dynamic_cast<TitleState*>(screens[static_cast<size_t>(StateModel::State::Title) - 1]))
    title->userCameraOverlay = MakeRef(overlay);
  initializer->analytics = std::make_shared<AnalyticsService>();
}
