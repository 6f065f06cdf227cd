/*
 * Tests the controller that analyses engine camera pictures in cycles started by ParseTexture(). A
 * cycle alternates between threads: a worker step, a main-loop step that copies the pixels, a
 * worker step that runs the detector, and a main-loop step that publishes the results and runs the
 * callback. The fixture's tests step the worker by hand to look between these stages, while the
 * last test uses a real thread. Only one cycle may be in flight, whatever the public perseEnd flag
 * says.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "capture/bridge/BridgeFixtures.h"
#include "capture/bridge/OpenCvController.h"
#include "core/flow/GameReset.h"
#include "core/userdata/UserModel.h"
#include "detector/DetectorControl.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/WebCamTexture.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/threads/BackgroundTask.h"
#include "engine/threads/MainThread.h"
#include "engine/threads/Worker.h"
#include "support/HeadlessEngine.h"

namespace {

class BridgeEngineCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<HeadlessEngine>();
    GameReset::ResetAll();
    // Records each requested sleep so a test can check its length. The lock covers sleeps
    // requested from a worker thread.
    ThreadWaits::SetSleepHook([this](int ms) {
      std::lock_guard lock(sleepsLock_);
      sleeps_.push_back(ms);
    });
    source_ = std::make_shared<MarkedFrameSource>();
    // Needs the engine, since it runs frames until the camera delivers its picture.
    UseCamera(160, 120);
    engine_->LoadScene([&] { controller_ = GameObject::Create("CameraPicture")->AddComponent<OpenCvController>(); });
  }
  void TearDown() override {
    engine_.reset();
    WebCamTexture::Reset();
  }

  // A playing web camera that already delivers w x h marked pictures.
  void UseCamera(int w, int h) {
    source_->width = w;
    source_->height = h;
    WebCamTexture::SetFrameSource(source_);
    WebCamTexture::SetDeliveredSize(w, h);
    camera_ = std::make_shared<WebCamTexture>("", w, h, 30);
    camera_->Play();
    engine_->RunFrames(3);
  }
  // Starts a cycle on the current camera as the camera controller does, counting the callback's runs.
  bool StartCycle(int w, int h) {
    return controller_->ParseTexture(camera_, w, h, [this] {
      ++callbacks_;
      // Copied inside the callback, which shows whether the list was already published at that
      // moment and not just by the end of the frame.
      seenAtCallback_ = controller_->getFoundObjects();
    });
  }
  // Steps one cycle through: worker, main loop, worker, main loop.
  void StepCycle() {
    // RunWorker() returns false when no step is waiting, so these checks also prove that the cycle
    // queued its next step.
    EXPECT_TRUE(BackgroundTask::RunWorker());
    engine_->RunFrames(1);
    EXPECT_TRUE(BackgroundTask::RunWorker());
    engine_->RunFrames(1);
  }

  std::unique_ptr<HeadlessEngine> engine_;
  std::shared_ptr<MarkedFrameSource> source_;
  std::shared_ptr<WebCamTexture> camera_;
  // Owned by its game object and invalid once that is destroyed.
  OpenCvController* controller_ = nullptr;
  int callbacks_ = 0;
  std::optional<std::vector<FoundObject>> seenAtCallback_;
  std::mutex sleepsLock_;
  std::vector<int> sleeps_;
};

TEST_F(BridgeEngineCamera, InitHandsTheDeviceNumberOfTheModelToTheDetector) {
  struct Case {
    const char* model;
    int32_t number;
  };
  // Other models get 0 here, whereas the Android bridge gives them 2. The match is exact as well,
  // and the asus model has no number of its own in this controller.
  for (const Case& c : {Case{"LGE Nexus 5X", 3}, Case{"lge nexus 5x", 0}, Case{"asus ASUS_Z01RD", 0},
                        Case{"Google Pixel 7", 0}}) {
    SCOPED_TRACE(c.model);
    SystemInfo::SetDeviceModel(c.model);
    LogSink::Clear();
    controller_->Init();
    EXPECT_EQ(DetectorControl::cameraState(), c.number);
    const auto lines = LogSink::Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, "set up camera" + std::to_string(c.number));
    EXPECT_EQ(lines.back().text, "set up camera complete");
  }
}

TEST_F(BridgeEngineCamera, ACycleDetectsTheFrameShowsTheAnalysedPictureAndThenRunsTheCallback) {
  DrawInvertedPictures();
  DetectorControl::QueueDetections({Rec(0, 2, 120, 9), Rec(0, 0, 30, 8), Rec(7, 1, 75, 7)});
  // The caller clears this flag when it starts a cycle, and the end of the cycle sets it again.
  controller_->perseEnd = false;
  ASSERT_TRUE(StartCycle(160, 120));
  EXPECT_TRUE(controller_->cycleInFlight());
  EXPECT_FALSE(controller_->getFoundObjects().has_value());

  EXPECT_TRUE(BackgroundTask::RunWorker());
  engine_->RunFrames(1);
  // 160 x 120 is 19200 pixels. They are present after the first main-loop step, while the detector
  // has not run yet.
  EXPECT_EQ(controller_->latestPixels->size(), 160u * 120u) << "the pixels are copied on the main thread";
  EXPECT_EQ(DetectorControl::updateCount(), 0);
  EXPECT_TRUE(BackgroundTask::RunWorker());
  EXPECT_EQ(DetectorControl::updateCount(), 1);
  EXPECT_EQ(DetectorControl::lastWidth(), 160);
  EXPECT_EQ(sleeps_, std::vector<int>{100});
  // The detection is finished, but the results wait for the main loop, so neither the callback nor
  // the flag has moved.
  EXPECT_EQ(callbacks_, 0);
  EXPECT_FALSE(controller_->perseEnd);

  engine_->RunFrames(1);
  EXPECT_EQ(callbacks_, 1);
  EXPECT_TRUE(controller_->perseEnd);
  EXPECT_FALSE(controller_->cycleInFlight());
  const std::vector expected = {Rec(0, 0, 30, 8), Rec(7, 1, 75, 7), Rec(0, 2, 120, 9)};
  ASSERT_TRUE(seenAtCallback_.has_value()) << "the callback reads the detections of its own cycle";
  EXPECT_EQ(AsRecords(*seenAtCallback_), expected);
  EXPECT_EQ(AsRecords(controller_->getFoundObjects().value()), expected);
  ASSERT_TRUE(controller_->generatedCameraTexture());
  EXPECT_TRUE(LogSink::Contains("_generatedCameraTexture160:::120"));
  ExpectInvertedMarks(*controller_->generatedCameraTexture(), 160, 120, source_->tag);
  // The texture is uploaded once per cycle.
  EXPECT_EQ(controller_->generatedCameraTexture()->applyCount(), 1);
}

TEST_F(BridgeEngineCamera, WhileTheSliderIsHeldThePictureIsEmptyButDetectionsGoOn) {
  DrawInvertedPictures();
  DetectorControl::QueueDetections({Rec(0, 1, 50, 50)});
  // Holding the slider affects only what is shown: the texture becomes fully transparent, while
  // the detector still runs and its list is published.
  UserModel::isSliderPointerDown().SetValue(true);
  ASSERT_TRUE(StartCycle(160, 120));
  StepCycle();
  // Released before the assertions, because a failing ASSERT_TRUE leaves the test at once and
  // would keep the slider held.
  UserModel::isSliderPointerDown().SetValue(false);
  ASSERT_TRUE(controller_->generatedCameraTexture());
  const auto& pixels = controller_->generatedCameraTexture()->pixels();
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](Color32 p) { return p == Color32(0, 0, 0, 0); }));
  EXPECT_EQ(AsRecords(controller_->getFoundObjects().value()), std::vector{Rec(0, 1, 50, 50)});
  EXPECT_EQ(callbacks_, 1);
}

TEST_F(BridgeEngineCamera, OnlyFramesWiderThan100PixelsGetATextureWhichFollowsTheFrameSize) {
  DrawInvertedPictures();
  struct Case {
    int w;
    int h;
    int textureW;  // 0: no texture
    int textureH;
  };
  // The limit is strict: width 100 gets no texture and 101 does. The order matters, since the 64 x
  // 48 case expects the 160 x 120 texture of the case before it to remain.
  for (const Case& c : {Case{100, 80, 0, 0}, Case{101, 80, 101, 80}, Case{160, 120, 160, 120}, Case{64, 48, 160, 120},
                        Case{120, 90, 120, 90}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The widths all differ and fit into a byte, so each picture has its own mark.
    source_->tag = static_cast<uint8_t>(c.w);
    UseCamera(c.w, c.h);
    ASSERT_TRUE(StartCycle(c.w, c.h));
    StepCycle();
    const auto& texture = controller_->generatedCameraTexture();
    if (c.textureW == 0) {
      EXPECT_FALSE(texture);
    } else if (c.textureW == c.w) {
      ExpectInvertedMarks(*texture, c.w, c.h, source_->tag);
    } else {
      ASSERT_TRUE(texture);
      EXPECT_EQ(texture->width(), c.textureW) << "a narrow frame's picture is not shown";
    }
  }
  // Every cycle runs its callback, including the two whose pictures were not shown.
  EXPECT_EQ(callbacks_, 5);
  // The line is logged when the texture is first made; the later size changes add none.
  EXPECT_EQ(LogSink::Count("_generatedCameraTexture"), 1);
}

TEST_F(BridgeEngineCamera, NoSecondCycleStartsWhileOneIsInFlight) {
  ASSERT_TRUE(StartCycle(160, 120));
  // The camera controller's pause and resume set perseEnd again while the cycle still runs.
  controller_->perseEnd = false;
  controller_->perseEnd = true;
  // Setting perseEnd does not open the way for a second cycle, because the controller keeps its
  // own record of the one in flight.
  EXPECT_FALSE(StartCycle(160, 120));
  EXPECT_TRUE(LogSink::Contains("still running"));
  EXPECT_EQ(BackgroundTask::pendingWorkerSteps(), 1u);
  EXPECT_TRUE(BackgroundTask::RunWorker());
  engine_->RunFrames(1);
  // Also refused halfway, between the pixel copy and the detection.
  EXPECT_FALSE(StartCycle(160, 120));
  EXPECT_TRUE(BackgroundTask::RunWorker());
  EXPECT_FALSE(BackgroundTask::RunWorker()) << "only one cycle's worker step ever waits";
  engine_->RunFrames(1);
  EXPECT_EQ(callbacks_, 1);
  EXPECT_EQ(DetectorControl::updateCount(), 1);
  EXPECT_TRUE(StartCycle(160, 120)) << "a new cycle starts once the last one has ended";
  StepCycle();
  EXPECT_EQ(callbacks_, 2);
}

TEST_F(BridgeEngineCamera, ACycleWithoutAWholeFrameSkipsTheDetectorAndPublishesAnEmptyList) {
  struct Case {
    const char* name;
    bool playing;
    int w;
    int h;
  };
  // Asking for 320 x 240 needs 76800 pixels from a picture of 19200. The negative size multiplies
  // to 19200, exactly the picture's count, so checking the product alone would accept it.
  const std::vector<Case> cases = {
      {"camera never played", false, 160, 120},
      {"size larger than the picture", true, 320, 240},
      {"zero width", true, 0, 120},
      {"zero height", true, 160, 0},
      {"negative size", true, -160, -120},
  };
  // Queued so that a wrongly started detection would show up in the published list.
  DetectorControl::QueueDetections({Rec(0, 1, 50, 50)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new controller has published nothing yet, so the empty list below must come from this
    // case's own cycle.
    engine_->LoadScene([&] { controller_ = GameObject::Create("Fresh")->AddComponent<OpenCvController>(); });
    if (!c.playing) camera_->Stop();
    const int updates = DetectorControl::updateCount();
    const int before = callbacks_;
    ASSERT_TRUE(StartCycle(c.w, c.h));
    StepCycle();
    EXPECT_EQ(DetectorControl::updateCount(), updates);
    ASSERT_TRUE(controller_->getFoundObjects().has_value());
    EXPECT_TRUE(controller_->getFoundObjects()->empty());
    EXPECT_EQ(callbacks_, before + 1);
    EXPECT_TRUE(controller_->perseEnd);
    // A texture may exist, since the requested size can be wide enough for one, but nothing may
    // have been uploaded into it.
    if (const auto& texture = controller_->generatedCameraTexture()) {
      EXPECT_EQ(texture->applyCount(), 0) << "there is no analysed picture to show";
    }
    camera_->Play();
  }
}

TEST_F(BridgeEngineCamera, AControllerDestroyedDuringACycleEndsItQuietly) {
  ASSERT_TRUE(StartCycle(160, 120));
  EXPECT_TRUE(BackgroundTask::RunWorker());
  // Destroyed between the first worker step and the pixel copy, while the cycle still has steps to
  // come.
  Destroy(controller_->gameObject());
  engine_->RunFrames(1);
  // The remaining worker step still runs and has to end without the controller; no callback and no
  // main-thread work may be left over.
  EXPECT_TRUE(BackgroundTask::RunWorker());
  engine_->RunFrames(2);
  EXPECT_EQ(callbacks_, 0);
  EXPECT_EQ(MainThread::pendingCount(), 0u);
}

// The camera controller's frame step, with the cycles on the real worker thread.
TEST(BridgeEngineCameraThread, CyclesOnTheWorkerThreadFollowOneAnother) {
  HeadlessEngine engine;
  GameReset::ResetAll();
  // From here the worker steps run by themselves, so the test must poll with engine frames and not
  // call RunWorker().
  BackgroundTask::SetExecutor(TaskExecutor::Thread);
  auto source = std::make_shared<MarkedFrameSource>();
  source->width = 120;
  source->height = 90;
  WebCamTexture::SetFrameSource(source);
  WebCamTexture::SetDeliveredSize(120, 90);
  DetectorControl::QueueDetections({Rec(0, 1, 50, 50), Rec(0, 2, 10, 50)});
  auto camera = std::make_shared<WebCamTexture>("", 120, 90, 30);
  camera->Play();
  // The camera reports its real size only a few frames after it starts.
  engine.RunFrames(3);
  OpenCvController* controller = nullptr;
  engine.LoadScene([&] { controller = GameObject::Create("CameraPicture")->AddComponent<OpenCvController>(); });
  int callbacks = 0;
  int refused = 0;
  int inFlightSeen = 0;
  // A stuck cycle then fails the checks at the end instead of hanging the test run.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  auto running = [&] { return callbacks < 30 && std::chrono::steady_clock::now() < guard; };
  for (int frame = 0; running(); ++frame) {
    // Every other frame that finds a cycle in flight, the camera is paused and resumed, which sets perseEnd again.
    if (controller->cycleInFlight() && inFlightSeen++ % 2 == 0) controller->perseEnd = true;
    if (controller->perseEnd) {
      // Cleared before the attempt. If the start is refused, the flag stays down until the cycle
      // in flight ends and raises it, so the loop cannot stall.
      controller->perseEnd = false;
      const bool started = controller->ParseTexture(camera, 120, 90, [&] {
        ++callbacks;
        EXPECT_EQ(controller->getFoundObjects().value().size(), 2u);
      });
      if (!started) ++refused;
    }
    // Held on every fifth frame, so that cycles meet both the shown and the emptied picture.
    UserModel::isSliderPointerDown().SetValue(frame % 5 == 0);
    engine.RunFrames(1);
    std::this_thread::yield();
  }
  // Lets a cycle still in flight end while the locals used by its callback exist, under the same
  // time limit.
  while (controller->cycleInFlight() && std::chrono::steady_clock::now() < guard) {
    engine.RunFrames(1);
    std::this_thread::yield();
  }
  EXPECT_GE(callbacks, 30);
  // Proves that the loop really tried to start during a running cycle; otherwise the test would
  // say nothing about refusals.
  EXPECT_GT(refused, 0);
  EXPECT_FALSE(controller->cycleInFlight());
  // Equal counts also show that the refused starts caused no detection.
  EXPECT_EQ(DetectorControl::updateCount(), callbacks) << "one detection per cycle";
  UserModel::isSliderPointerDown().SetValue(false);
}

}  // namespace
