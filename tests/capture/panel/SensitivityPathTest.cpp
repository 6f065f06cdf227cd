// The sensitivity slider on the game screen: its value reaches the plug-in camera only while the camera is open,
// and the save file only when the slider is let go.
#include <vector>

#include "capture/camera/CameraFixture.h"
#include "capture/panel/ShutterBar.h"
#include "content/GameScene.h"
#include "content/panel/CommandPanelArea.h"
#include "core/userdata/PersistentData.h"
#include "engine/io/File.h"
#include "engine/ui/Slider.h"

namespace {

// Puts the camera column and the command panel in one scene, so that slider, camera and save file
// can be followed together.
class SensitivityPath : public CameraScene {
 protected:
  void BuildWithPanel() {
    engine_->LoadScene([&] {
      RegisterPlaceholderResources();
      GameObject::Create("ApplicationEventManager")->AddComponent<ApplicationEventManager>();
      GameObject* ui = UiParts::RootCanvas("UI", nullptr, 0);
      GameObject* game = UiParts::Full("Game", ui->transform());
      controller_ = BuildCameraColumn(game->transform());
      BuildCommandPanel(game->transform());
    });
    controller_->Init();
    bridge_ = controller_->pluginOcv;
    bar = GameObject::Find("UI/Game/ShutterBar")->GetComponent<ShutterBar>();
    bar->Init();
  }
  // Reads the file and not UserModel, so it sees only what was saved; -1 means no file or one that
  // does not parse.
  int SavedCvParam() const {
    auto bytes = File::ReadAllBytes(engine_->persistentDataPath() + "/vexbit/pdata1707");
    auto data = bytes ? PersistentData::FromFileText(*bytes) : std::nullopt;
    return data ? data->cvParam : -1;
  }
  ShutterBar* bar = nullptr;
};

TEST_F(SensitivityPath, TheSliderReachesTheOpenCameraAtOnceAndTheSaveFileOnRelease) {
  // 90 is saved first, so the 50 found later in memory and on disk comes from the set-up.
  UserModel::SetCvParam(90);
  UserModel::SaveCVParam();
  BuildWithPanel();
  EXPECT_EQ(UserModel::cvParam(), 50);
  EXPECT_EQ(SavedCvParam(), 50) << "every launch starts from 50, saved";

  bar->OnSliderPointerDown();
  bar->cvSlider->SetValue(75);
  Frames(3);
  EXPECT_TRUE(Camera2API::isoValues().empty()) << "nothing reaches a closed camera";
  StartShot();
  Frames(3);
  // The camera gets (value - 50) / 50: 75 gives 0.5 and 20 gives -0.6. Three frames leave a single
  // entry, so an unchanged value is not sent again.
  EXPECT_EQ(Camera2API::isoValues(), (std::vector<float>{0.5f})) << "75 reaches the camera once it is open";
  bar->cvSlider->SetValue(20);
  Frames(2);
  EXPECT_EQ(Camera2API::isoValues(), (std::vector<float>{0.5f, -0.6f}));
  // The pointer has been down since before the 75, so nothing is saved yet.
  EXPECT_EQ(SavedCvParam(), 50);
  bar->OnSliderPointerUp();
  EXPECT_EQ(SavedCvParam(), 20);
}

}  // namespace
