/*
 * Checks how a camera controller picks a device and size, when it reports itself ready, and what
 * it does without a device. The device list, the delivered size and the start-up delay are set
 * through static calls before SetUpWebCamera, which reads the list and creates the texture. Each
 * test, or each case of the table, has its own HeadlessEngine, and frames are run by hand so that
 * readiness can be tied to an exact frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/camera/WebCamTextureController.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/WebCamTexture.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "support/HeadlessEngine.h"

namespace {

std::vector<WebCamDevice> Devices(const std::vector<std::string>& names) {
  std::vector<WebCamDevice> out;
  for (const auto& n : names) out.push_back({n, false});
  return out;
}

// The callback has run by the time LoadScene returns, so the pointer is already set. The object
// belongs to the engine's scene and must not be used after the engine is gone.
WebCamTextureController* MakeController(HeadlessEngine& engine) {
  WebCamTextureController* made = nullptr;
  engine.LoadScene([&] { made = GameObject::Create("CameraPicture")->AddComponent<WebCamTextureController>(); });
  return made;
}

TEST(WebCamTextureController, SetUpPicksTheDeviceAndSizeAndLeavesThePicturePaused) {
  struct Case {
    const char* name;
    std::vector<std::string> devices;
    bool editor;
    const char* model;
    std::string device;
    int width, height;
  };
  // In the editor the order of preference counts, not the order of the list: "USB_Camera #3" wins
  // although "USB_Camera" stands before it. "USB_Camera #2" is not a preferred name, so that case
  // falls back to the last device, "Dock".
  const std::vector<Case> cases = {
      {"device build takes the first", {"Front", "Back"}, false, "Google Pixel 7", "Front", 1280, 720},
      {"editor takes the first preferred name listed", {"USB_Camera", "Laptop", "USB_Camera #3"}, true, "PC",
       "USB_Camera #3", 1280, 720},
      {"editor prefers the BUFFALO camera", {"USB_Camera", "BUFFALO BSW50KM02 USB Camera"}, true, "PC",
       "BUFFALO BSW50KM02 USB Camera", 1280, 720},
      {"editor without a preferred name takes the last", {"Laptop", "USB_Camera #2", "Dock"}, true, "PC", "Dock", 1280,
       720},
      {"the HUAWEI 503HW asks for 960 x 540", {"Back"}, false, "HUAWEI 503HW Build", "Back", 960, 540},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessEngine engine;
    Application::SetIsEditor(c.editor);
    SystemInfo::SetDeviceModel(c.model);
    WebCamTexture::SetDevices(Devices(c.devices));
    WebCamTextureController* controller = MakeController(engine);
    LogSink::Clear();
    controller->SetUpWebCamera();

    // Builds the expected log text, for example "2:::" followed by "Front" and "Back" on lines of
    // their own.
    std::string listing = std::to_string(c.devices.size()) + ":::";
    for (const auto& d : c.devices) listing += "\n" + d;
    EXPECT_TRUE(LogSink::Contains(listing));
    EXPECT_TRUE(controller->_isEnableCam);
    const auto& camera = controller->webCamTexture();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->deviceName(), c.device);
    EXPECT_EQ(camera->requestedWidth(), c.width);
    EXPECT_EQ(camera->requestedHeight(), c.height);
    EXPECT_EQ(camera->requestedFPS(), 12);
    // Setting up only prepares the texture; playing is left to a later call.
    EXPECT_FALSE(camera->isPlaying());
    EXPECT_TRUE(controller->isPause());
  }
}

TEST(WebCamTextureController, ReadyOnlyFromTheFrameAfterThePictureReportsItsSize) {
  HeadlessEngine engine;
  WebCamTexture::SetStartupFrames(3);
  WebCamTexture::SetDeliveredSize(640, 480);
  WebCamTextureController* controller = MakeController(engine);
  controller->SetUpWebCamera();

  // Both stay at -1 until their event is seen, and the loop stops at the first ready frame or
  // after ten frames.
  int sizedFrame = -1;
  int readyFrame = -1;
  for (int frame = 1; frame <= 10 && readyFrame < 0; ++frame) {
    engine.RunFrames(1);
    // A width of 16 or less is taken as a placeholder from before the first real picture. If the
    // size appears in frame 3, for example, the controller may be ready in frame 4 and no sooner.
    if (sizedFrame < 0 && controller->webCamTexture()->width() > 16) sizedFrame = frame;
    if (controller->isCamReady()) readyFrame = frame;
  }
  ASSERT_GT(sizedFrame, 0);
  EXPECT_EQ(readyFrame, sizedFrame + 1);
  EXPECT_EQ(controller->_width, 640);
  EXPECT_EQ(controller->_height, 480);
  // Ready stays ready whether the picture plays or not.
  controller->Stop();
  EXPECT_TRUE(controller->isPause());
  EXPECT_TRUE(controller->isCamReady());
}

TEST(WebCamTextureController, WithoutADeviceNothingIsSetUpAndItIsNeverReady) {
  HeadlessEngine engine;
  WebCamTexture::SetDevices({});
  WebCamTextureController* controller = MakeController(engine);
  LogSink::Clear();
  controller->SetUpWebCamera();
  EXPECT_TRUE(LogSink::Contains("0:::"));
  EXPECT_TRUE(LogSink::Contains("no camera device"));
  EXPECT_FALSE(controller->_isEnableCam);
  EXPECT_EQ(controller->webCamTexture(), nullptr);
  controller->Play();
  // Play clears the paused state even with no texture to start, and Pause below sets it again, so
  // isPause alone does not tell whether a camera exists.
  EXPECT_FALSE(controller->isPause());
  for (int frame = 0; frame < 10; ++frame) {
    engine.RunFrames(1);
    EXPECT_FALSE(controller->isCamReady());
  }
  controller->Pause();
  EXPECT_TRUE(controller->isPause());
}

}  // namespace
