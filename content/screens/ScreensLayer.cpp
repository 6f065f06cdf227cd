/*
 * Builds the whole UI layer: one root canvas, then each screen as a child of it, then the modal
 * window. The game screen is assembled here from the camera column, the command panel and the
 * preview pager.
 */
#include "content/SceneAreas.h"
#include "content/UiParts.h"
#include "content/camera/CameraColumn.h"
#include "content/panel/CommandPanelArea.h"
#include "content/screens/PreviewPager.h"
#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenParts.h"
#include "content/screens/StageSelect.h"
#include "engine/scene/GameObject.h"

namespace SceneAreas {

namespace {

using namespace UiParts;
using ScreenParts::ScreenRoot;

void GameScreen(Transform* ui) {
  Transform* root = ScreenRoot("Game", ui);
  Picture("BgThumbnail", root, false);
  BuildCameraColumn(root);
  BuildCommandPanel(root);
  BuildPreviewPager(root);
}

}  // namespace

void BuildScreensLayer(Transform* views2d) {
  Transform* ui = RootCanvas("UI", views2d, 0)->transform();
  // Siblings stack in the order they are created, so "Common" comes last to keep the modal window
  // over the screens.
  ScreenBuilders::BuildNotice(ui);
  ScreenBuilders::BuildTitle(ui);
  ScreenBuilders::BuildIntro(ui);
  BuildStageSelectScreen(ui);
  GameScreen(ui);
  ScreenBuilders::BuildEnding(ui);
  BuildModalWindow(Full("Common", ui)->transform());
}

}  // namespace SceneAreas
