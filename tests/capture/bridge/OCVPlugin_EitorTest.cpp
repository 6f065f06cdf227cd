/*
 * Tests the editor bridge, which takes its pictures from the engine's web camera instead of the
 * Java one. Init() already makes the first start, which opens the camera and stops again; a later
 * Play() runs the camera and the worker. Pictures then go from the web camera through the
 * main-thread step to the worker's detector and back into the texture, so engine frames and gated
 * cycles must alternate in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/bridge/BridgeFixtures.h"
#include "capture/bridge/OCVPlugin_Eitor.h"
#include "capture/bridge/WorkerGate.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/GameReset.h"
#include "core/userdata/UserModel.h"
#include "detector/DetectorControl.h"
#include "engine/device/WebCamTexture.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "support/HeadlessEngine.h"

namespace {

class BridgeEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<HeadlessEngine>();
    GameReset::ResetAll();
    gate_ = WorkerGate::Install();
    source_ = std::make_shared<MarkedFrameSource>();
    // The delivered size differs from the 1920 x 1080 the bridge asks for, so a test can tell
    // whether the real size is used.
    source_->width = 48;
    source_->height = 36;
    WebCamTexture::SetFrameSource(source_);
    WebCamTexture::SetDeliveredSize(48, 36);
    WebCamTexture::SetDevices({{"Front camera", true}, {"Desk camera", false}});
  }
  void TearDown() override {
    gate_->Open();
    // The engine goes before the resets below, so the bridge is torn down while its camera and
    // settings are still in place.
    engine_.reset();
    GameReset::ResetAll();
    WebCamTexture::Reset();
  }

  // Init() is left to the test, because it already picks and opens a device: the device list has
  // to be final by then, and its effects are checked themselves.
  OCVPlugin_Eitor* MakeBridge() {
    OCVPlugin_Eitor* made = nullptr;
    engine_->LoadScene([&] {
      GameObject* go = GameObject::Create("CameraPicture");
      go->AddComponent<RawImage>();
      made = go->AddComponent<OCVPlugin_Eitor>();
    });
    return made;
  }

  std::unique_ptr<HeadlessEngine> engine_;
  std::shared_ptr<WorkerGate> gate_;
  std::shared_ptr<MarkedFrameSource> source_;
};

TEST_F(BridgeEditor, TheFirstStartOnlyOpensTheCameraAndTheSecondRunsIt) {
  OCVPlugin_Eitor* bridge = MakeBridge();
  bridge->Init();
  EXPECT_TRUE(LogSink::Contains("!!!!! StartCamera"));
  EXPECT_TRUE(LogSink::Contains("List: Front camera"));
  EXPECT_TRUE(LogSink::Contains("List: Desk camera"));
  EXPECT_TRUE(LogSink::Contains("Webcam: Desk camera"));
  EXPECT_EQ(DetectorControl::cameraStates(), std::vector<int32_t>{0});
  ASSERT_TRUE(bridge->mWebcam);
  EXPECT_EQ(bridge->mWebcam->requestedWidth(), 1920);
  EXPECT_EQ(bridge->mWebcam->requestedHeight(), 1080);
  // The start made by Init() ends stopped: firstPlay is used up and the camera exists, but neither
  // the camera nor a worker is running.
  EXPECT_FALSE(bridge->isPlaying);
  EXPECT_FALSE(bridge->firstPlay);
  EXPECT_FALSE(bridge->mWebcam->isPlaying());
  EXPECT_EQ(bridge->mThread, nullptr);
  EXPECT_TRUE(LogSink::Contains("VexbitPluginBase::Stop()"));

  // Taken before Play(), so the new worker's first pass is counted however early it comes.
  const int64_t passes = gate_->passes();
  bridge->Play();
  gate_->WaitPasses(passes + 1);
  EXPECT_TRUE(bridge->isPlaying);
  EXPECT_TRUE(bridge->mWebcam->isPlaying());
  EXPECT_NE(bridge->mThread, nullptr);
  EXPECT_EQ(LogSink::Count("Webcam: "), 1) << "the camera is opened once";

  bridge->Pause();
  EXPECT_FALSE(bridge->mWebcam->isPlaying());
  EXPECT_EQ(bridge->mThread, nullptr);
  EXPECT_TRUE(LogSink::Contains("Plugin Thread Killed."));
}

TEST_F(BridgeEditor, OpensTheSecondDeviceWhenThereAreTwoOrMoreElseTheFirst) {
  struct Case {
    std::vector<WebCamDevice> devices;
    const char* opened;  // nullptr: none
  };
  // The choice is the second entry, not the last: with A, B and C it is still B.
  const std::vector<Case> cases = {
      {{}, nullptr},
      {{{"Only camera", false}}, "Only camera"},
      {{{"A", false}, {"B", false}}, "B"},
      {{{"A", false}, {"B", false}, {"C", false}}, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened ? c.opened : "no device");
    WebCamTexture::SetDevices(c.devices);
    OCVPlugin_Eitor* bridge = MakeBridge();
    bridge->Init();
    bridge->Play();
    engine_->RunFrames(4);
    if (c.opened) {
      ASSERT_TRUE(bridge->mWebcam);
      EXPECT_EQ(bridge->mWebcam->deviceName(), c.opened);
      EXPECT_TRUE(bridge->mWebcam->isPlaying());
    } else {
      EXPECT_FALSE(bridge->mWebcam);
      EXPECT_TRUE(LogSink::Contains("no camera device"));
      EXPECT_FALSE(bridge->mTex) << "without a camera there is nothing to show";
      // This compares the running total with zero, which holds because the case without devices
      // comes first in the table.
      EXPECT_EQ(DetectorControl::updateCount(), 0);
    }
    bridge->Stop();
    Destroy(bridge->gameObject());
  }
}

TEST_F(BridgeEditor, CameraFramesReachTheDetectorAndTheAnalysedPictureIsShown) {
  DrawInvertedPictures();
  DetectorControl::QueueDetections({Rec(0, 3, 40, 5), Rec(0, 1, 4, 6)});
  OCVPlugin_Eitor* bridge = MakeBridge();
  bridge->Init();
  const int64_t passes = gate_->passes();
  bridge->Play();
  gate_->WaitPasses(passes + 1);
  // 75 maps to (75 - 50) / 50 = 0.5, the value expected in the log below.
  UserModel::SetCvParam(75);
  // The camera needs a few frames before it reports its delivered size, and the bridge takes the
  // size over from it.
  engine_->RunFrames(3);
  ASSERT_EQ(bridge->mWebcam->width(), 48);
  EXPECT_EQ(bridge->mCameraWidth, 48);
  EXPECT_EQ(bridge->mCameraHeight, 36);
  EXPECT_TRUE(LogSink::Contains("Slider Value Changed:: 0.5"));

  // The cycle analyses the picture taken by the frames above; the engine frame after it brings the
  // result into the texture.
  gate_->RunCycles(1);
  engine_->RunFrames(1);
  ASSERT_TRUE(bridge->mTex);
  ExpectInvertedMarks(*bridge->mTex, 48, 36, source_->tag);
  EXPECT_EQ(bridge->GetComponent<RawImage>()->texture(), bridge->mTex);
  EXPECT_EQ(AsRecords(bridge->GetFoundObjects().value()), (std::vector{Rec(0, 1, 4, 6), Rec(0, 3, 40, 5)}));
}

TEST_F(BridgeEditor, TakesNoFrameWhileTheDetectorSwitchIsOnOrTheCameraIsPaused) {
  OCVPlugin_Eitor* bridge = MakeBridge();
  bridge->Init();
  bridge->Play();
  // With the switch on, the bridge takes nothing from a camera that is playing, so neither input
  // data nor a texture appears.
  ApplicationGlobal::useDeepLearningPlugin = true;
  engine_->RunFrames(4);
  EXPECT_FALSE(bridge->cameraInputData);
  EXPECT_FALSE(bridge->mTex);

  // Switched off before the pause, so that the pause alone explains the missing input in the next
  // check.
  ApplicationGlobal::useDeepLearningPlugin = false;
  bridge->Pause();
  engine_->RunFrames(2);
  EXPECT_FALSE(bridge->cameraInputData);

  // One frame after resuming the input arrives, which shows that the earlier checks did not pass
  // merely because no picture was available.
  bridge->Resume();
  engine_->RunFrames(1);
  EXPECT_TRUE(bridge->cameraInputData);
}

}  // namespace
