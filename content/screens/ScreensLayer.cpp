#include <string>

#include "content/SceneAreas.h"
#include "content/UiParts.h"
#include "content/camera/CameraColumn.h"
#include "content/screens/PreviewPager.h"
#include "content/screens/StageSelect.h"
#include "core/ui/AsyncLoadImage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace SceneAreas {

namespace {

using namespace UiParts;

// A screen root: a nested canvas over the whole layer.
Transform* ScreenRoot(const std::string& name, Transform* ui) {
  GameObject* root = Full(name, ui);
  NestedCanvas(root);
  return root->transform();
}

// A picture that loads its texture from the screen pictures while it is shown.
GameObject* LoadedPicture(const std::string& name, Transform* parent, const std::string& resource) {
  GameObject* picture = Picture(name, parent);
  picture->AddComponent<AsyncLoadImage>()->resoucePath = resource;
  return picture;
}

// Background (loaded picture) and StageBg, the first two children of every plain screen.
void Backdrops(const std::string& screen, Transform* root) {
  LoadedPicture("Background", root, screen + "/Background");
  Picture("StageBg", root);
}

void Slides(const std::string& screen, Transform* root) {
  Picture("SlideBackdrop", root);
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "Slide" + std::to_string(i);
    LoadedPicture(name, root, screen + "/" + name);
  }
}

void NoticeScreen(Transform* ui) {
  Transform* root = ScreenRoot("Notice", ui);
  Backdrops("Notice", root);
  GameObject* container = Full("NoticeContainer", root);
  AddImage(container, true, Color::clear());
  AddButton(container);
  container->AddComponent<CanvasGroup>();
  Picture("Title", container->transform());
}

void TitleScreen(Transform* ui) {
  Transform* root = ScreenRoot("Title", ui);
  Backdrops("Title", root);
  GameObject* logo = Placed("Logo", root, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 200),
                            Vector2(1400, 600));
  AddButton(logo, "");
  AddButton(
      Placed("GameStartButton", root, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, -400), Vector2(600, 200)));
}

void IntroScreen(Transform* ui) {
  Transform* root = ScreenRoot("Intro", ui);
  Backdrops("Intro", root);
  Slides("Intro", root);
  AddButton(Placed("SkipButton", root, Vector2(1, 1), Vector2(1, 1), Vector2(-40, -40), Vector2(300, 120)));
  AddButton(Placed("NextButton", root, Vector2(1, 0), Vector2(1, 0), Vector2(-40, 40), Vector2(300, 120)));
}

void GameScreen(Transform* ui) {
  Transform* root = ScreenRoot("Game", ui);
  Picture("BgThumbnail", root, false);
  BuildCameraColumn(root);
  BuildPreviewPager(root);
}

void EndingScreen(Transform* ui) {
  Transform* root = ScreenRoot("Ending", ui);
  Backdrops("Ending", root);
  Slides("Ending", root);
  Picture("Announcement", root, false);
  AddButton(Placed("SkipButton", root, Vector2(1, 1), Vector2(1, 1), Vector2(-40, -40), Vector2(300, 120), false));
}

}  // namespace

void BuildScreensLayer(Transform* views2d) {
  Transform* ui = RootCanvas("UI", views2d, 0)->transform();
  NoticeScreen(ui);
  TitleScreen(ui);
  IntroScreen(ui);
  BuildStageSelectScreen(ui);
  GameScreen(ui);
  EndingScreen(ui);
  BuildModalWindow(Full("Common", ui)->transform());
}

}  // namespace SceneAreas
