/*
 * Runs the Android capture bridge, and briefly the iOS one, in a headless engine with a scripted
 * detector and a faked Java camera. Control moves in counted steps: a start launches a worker, an
 * engine frame hands in a picture, and the gate lets the worker run a given number of cycles. A
 * picture must be handed in before the cycles that analyse it, and one more engine frame must
 * follow before the result shows in the texture. The detector script, the log and the camera
 * counters are reached through static calls, so the Android fixture resets the game state before
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "capture/bridge/BridgeFixtures.h"
#include "capture/bridge/OCVPlugin_Android.h"
#include "capture/bridge/OCVPlugin_iOS.h"
#include "capture/bridge/WorkerGate.h"
#include "core/flow/GameReset.h"
#include "core/userdata/UserModel.h"
#include "detector/DetectorControl.h"
#include "detector/OcvNativePlugin.h"
#include "engine/device/Camera2API.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaFakes.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "support/HeadlessEngine.h"

namespace {

class BridgeAndroid : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<HeadlessEngine>();
    GameReset::ResetAll();
    gate_ = WorkerGate::Install();
    source_ = std::make_shared<MarkedFrameSource>();
    Camera2API::SetFrameSource(source_);
    bridge_ = MakeBridge("CameraPicture");
  }
  void TearDown() override {
    // Opened first so that workers still parked at the gate, forgotten ones included, can run on
    // and end.
    gate_->Open();
    engine_.reset();
  }

  // The RawImage sits on the same game object because the bridge shows its picture there. The
  // returned pointer is owned by that object, so it must not be used after the object is
  // destroyed.
  OCVPlugin_Android* MakeBridge(const std::string& name) {
    OCVPlugin_Android* made = nullptr;
    engine_->LoadScene([&] {
      GameObject* go = GameObject::Create(name);
      go->AddComponent<RawImage>();
      made = go->AddComponent<OCVPlugin_Android>();
    });
    made->Init();
    return made;
  }

  // Starts the camera and waits until the new worker's first cycle, which finds no frame yet, is over.
  void Start(OCVPlugin_Android* bridge, bool resume = false) {
    // Read before the start, because the worker may finish its first pass before Play() or
    // Resume() returns; a later reading could wait for one pass too many.
    const int64_t before = gate_->passes();
    if (resume) {
      bridge->Resume();
    } else {
      bridge->Play();
    }
    gate_->WaitPasses(before + 1);
  }
  // One engine frame: the plug-in hands in a frame and the main-thread step runs.
  void Frame() { engine_->RunFrames(1); }

  std::unique_ptr<HeadlessEngine> engine_;
  std::shared_ptr<WorkerGate> gate_;
  // Shared with the fake camera, so a test can change the size and tag of the next picture while
  // the camera runs.
  std::shared_ptr<MarkedFrameSource> source_;
  OCVPlugin_Android* bridge_ = nullptr;
};

TEST_F(BridgeAndroid, PublishesEachRunsDetectionsOrderedLeftToRight) {
  struct Case {
    const char* name;
    std::vector<DetectorRecord> records;
    // Scripted apart from the records so that the two can disagree.
    int32_t count;
    std::vector<DetectorRecord> expected;
  };
  // Lists are ordered by the third value of Rec, so 300, 20, 150 becomes 20, 150, 300. With a
  // count of 3 and one record, the two all-zero records have x = 0 and land before the real one at
  // 90.
  const std::vector<Case> cases = {
      {"unordered", {Rec(0, 1, 300, 40), Rec(0, 0, 20, 41), Rec(7, 3, 150, 42)}, 3,
       {Rec(0, 0, 20, 41), Rec(7, 3, 150, 42), Rec(0, 1, 300, 40)}},
      {"labels and directions outside their tables pass on", {Rec(99, -3, 50, 1), Rec(-1, 42, 10, 2)}, 2,
       {Rec(-1, 42, 10, 2), Rec(99, -3, 50, 1)}},
      {"no detections", {}, 0, {}},
      {"negative count", {Rec(0, 0, 10, 10)}, -5, {}},
      {"count above the records reads the detector's zeros", {Rec(0, 2, 90, 5)}, 3,
       {Rec(0, 0, 0, 0), Rec(0, 0, 0, 0), Rec(0, 2, 90, 5)}},
      {"count far out of range", {Rec(0, 0, 10, 10)}, INT32_MAX, {}},
      {"count just above the limit", {Rec(0, 0, 10, 10)}, VexbitPluginBase::kMaxFoundObjects + 1, {}},
  };
  // An unset value and an empty list differ: unset means no run has finished, empty means a run
  // ended without usable detections.
  EXPECT_FALSE(bridge_->GetFoundObjects().has_value()) << "nothing is published before the first run";
  Start(bridge_);
  // One frame is enough for the whole table, since the worker analyses the last frame again on
  // each cycle.
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogSink::Clear();
    // A queued list repeats until the next one, so each case starts from an empty script.
    DetectorControl::Reset();
    DetectorControl::QueueDetectionsWithCount(c.records, c.count);
    gate_->RunCycles(1);
    auto published = bridge_->GetFoundObjects();
    ASSERT_TRUE(published.has_value());
    EXPECT_EQ(AsRecords(*published), c.expected);
    // Both counts beyond the limit give an empty list and a log line. The count of -5 also gives
    // an empty list, but without that line.
    EXPECT_EQ(LogSink::Contains("more than"), c.count > VexbitPluginBase::kMaxFoundObjects);
  }
}

// Only the order by x is promised. The input 80, 40, 80, 40, 10 must come out as 10, 40, 40, 80,
// 80, but either record at 40 may be first.
TEST_F(BridgeAndroid, DetectionsWithTheSameCentreXComeInEitherOrder) {
  const std::vector<DetectorRecord> records = {Rec(0, 1, 80, 10), Rec(0, 2, 40, 20), Rec(0, 3, 80, 30),
                                               Rec(0, 0, 40, 40), Rec(0, 5, 10, 50)};
  Start(bridge_);
  Frame();
  DetectorControl::QueueDetections(records);
  gate_->RunCycles(1);
  auto got = AsRecords(bridge_->GetFoundObjects().value());
  ASSERT_EQ(got.size(), records.size());
  EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), [](auto& a, auto& b) { return a.x < b.x; }));
  // The five records all differ, so equal sizes plus finding each one shows that none was lost or
  // doubled.
  for (const auto& r : records) EXPECT_NE(std::find(got.begin(), got.end(), r), got.end()) << r.y;
}

TEST_F(BridgeAndroid, ShowsTheAnalysedPictureAndFollowsTheFrameSize) {
  // The detector's output is made to differ from its input, so a texture filled with the raw
  // camera picture would fail the marks check.
  DrawInvertedPictures();
  auto* picture = bridge_->GetComponent<RawImage>();
  Start(bridge_);
  Frame();
  EXPECT_FALSE(bridge_->mTex) << "no texture before the camera size is known";
  Frame();
  ASSERT_TRUE(bridge_->mTex) << "the texture is made at the camera size before any picture";
  EXPECT_EQ(picture->texture(), bridge_->mTex);
  EXPECT_EQ(bridge_->mTex->width(), 64);
  EXPECT_EQ(bridge_->mTex->applyCount(), 0);
  // Covers an unchanged size, a smaller one and a larger one. The tag changes as well, so a
  // picture left from the previous round cannot pass.
  for (auto [w, h, tag] : {std::tuple{64, 48, 1}, std::tuple{32, 24, 2}, std::tuple{80, 60, 3}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    source_->width = w;
    source_->height = h;
    source_->tag = static_cast<uint8_t>(tag);
    // The first frame hands the picture in, the cycle analyses it, and the second frame copies the
    // result into the texture.
    Frame();
    gate_->RunCycles(1);
    Frame();
    ExpectInvertedMarks(*bridge_->mTex, w, h, static_cast<uint8_t>(tag), /*topRowFirst=*/true);
    EXPECT_EQ(picture->texture(), bridge_->mTex);
  }
}

TEST_F(BridgeAndroid, SkipsTheDetectorForFramesItCannotRead) {
  struct Case {
    const char* name;
    int bytes;  // -1: no frame at all
    int32_t width;
    int32_t height;
    bool analysed;
  };
  // A frame of 8 x 6 pixels at four bytes each needs 192 bytes, and the short case has 72. The
  // zero and negative sizes come with 192 bytes, so comparing the array length with width x height
  // x 4 would let them through: the size itself must be checked too.
  const std::vector<Case> cases = {
      {"a whole frame", 8 * 6 * 4, 8, 6, true},
      {"no frame", -1, 8, 6, false},
      {"size not known yet", 8 * 6 * 4, 0, 0, false},
      {"fewer bytes than the size needs", 8 * 6 * 3 / 2, 8, 6, false},
      {"empty byte array", 0, 8, 6, false},
      {"negative width", 8 * 6 * 4, -8, 6, false},
      {"negative height", 8 * 6 * 4, 8, -6, false},
      {"zero height", 8 * 6 * 4, 8, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the regular camera fake and replaces only the three calls that deliver the bytes
    // and the size. It is registered before the bridge is made.
    JavaFakeClass fake = Camera2API::FakeClass();
    // The case is captured by copy because the registered fake outlives this loop and its table.
    fake.methods["getYUVBytes"] = [c](const JavaArgs&) -> JavaValue {
      if (c.bytes < 0) return nullptr;
      return JavaBytes(std::make_shared<const std::vector<uint8_t>>(static_cast<size_t>(c.bytes), 9));
    };
    fake.methods["getCameraWidth"] = [c](const JavaArgs&) -> JavaValue { return c.width; };
    fake.methods["getCameraHeight"] = [c](const JavaArgs&) -> JavaValue { return c.height; };
    JavaBridge::Register(OCVPlugin_Android::kCameraClassName, fake);
    OCVPlugin_Android* bridge = MakeBridge(std::string("Picture ") + c.name);
    DetectorControl::QueueDetections({Rec(0, 1, 10, 10)});
    // The detector's counter runs on across the cases, so each case compares against its own
    // starting value.
    const int updates = DetectorControl::updateCount();
    Start(bridge);
    // Hands the frame in through the camera callback directly, so no engine frame is needed before
    // the cycles.
    bridge->OnCameraUpdate("");
    gate_->RunCycles(2);
    // Two cycles on one readable frame mean two detector runs. An unreadable frame gives none, and
    // the published list stays unset instead of becoming empty.
    EXPECT_EQ(DetectorControl::updateCount() - updates, c.analysed ? 2 : 0);
    EXPECT_EQ(bridge->GetFoundObjects().has_value(), c.analysed);
    // The main-thread step must also cope with cycles that left no picture to show.
    Frame();
    bridge->Stop();
    Destroy(bridge->gameObject());
  }
}

TEST_F(BridgeAndroid, PlayPauseResumeAndStopStartTheCameraOncePerRun) {
  // Before the first start both calls must have no effect: nothing is logged as paused, no camera
  // is closed, no worker is ended and firstPlay stays set.
  bridge_->Pause();
  bridge_->Stop();
  EXPECT_FALSE(LogSink::Contains("paused"));
  EXPECT_EQ(Camera2API::closeCount(), 0);
  EXPECT_FALSE(LogSink::Contains("Plugin Thread Killed."));
  EXPECT_TRUE(bridge_->firstPlay);

  Start(bridge_);
  // A second Play() while playing is logged but opens no further camera and starts no further
  // worker.
  bridge_->Play();
  EXPECT_TRUE(bridge_->isPlaying);
  EXPECT_FALSE(bridge_->firstPlay);
  EXPECT_EQ(LogSink::Count("VexbitPluginBase::Play()"), 2);
  EXPECT_EQ(LogSink::Count("Start Camera."), 1);
  EXPECT_EQ(LogSink::Count("mAndroidCameraAPI ThreadStart"), 1);
  EXPECT_EQ(Camera2API::openCount(), 1);
  EXPECT_EQ(Camera2API::requestedWidth(), 1280);
  EXPECT_EQ(Camera2API::requestedHeight(), 720);
  EXPECT_EQ(Camera2API::callbackObjectName(), "CameraPicture");
  EXPECT_EQ(JavaBridge::callCount(JavaFakes::kPlayerClass, "currentActivity"), 1);

  Frame();
  DetectorControl::QueueDetections({Rec(0, 2, 30, 30)});
  gate_->RunCycles(1);

  bridge_->Pause();
  EXPECT_TRUE(LogSink::Contains("paused"));
  EXPECT_FALSE(bridge_->isPlaying);
  EXPECT_FALSE(Camera2API::isOpen());
  EXPECT_EQ(bridge_->mThread, nullptr);
  EXPECT_EQ(LogSink::Count("Plugin Thread Killed."), 1);
  // A single entry shows that the early Pause() and Stop() joined nothing, and that a real stop
  // waits for the worker with a limit of 5000 ms.
  EXPECT_EQ(gate_->joinLimits(), std::vector<int>{5000});
  EXPECT_EQ(AsRecords(bridge_->GetFoundObjects().value()), std::vector{Rec(0, 2, 30, 30)})
      << "the last list stays published while the camera is paused";

  Start(bridge_, true);
  // Like a repeated Play(), this is logged and changes nothing. The Play() count stays at 2, so
  // resuming does not pass through Play().
  bridge_->Resume();
  EXPECT_EQ(LogSink::Count("VexbitPluginBase::Play()"), 2);
  EXPECT_EQ(LogSink::Count("VexbitPluginBase::Resume()"), 2);
  EXPECT_TRUE(LogSink::Contains("VexbitPluginBase::Resume()"));
  EXPECT_EQ(Camera2API::openCount(), 2);
  EXPECT_EQ(LogSink::Count("mAndroidCameraAPI ThreadStart"), 2) << "every start after a stop runs a fresh worker";
  EXPECT_NE(bridge_->mThread, nullptr);

  bridge_->Stop();
  EXPECT_TRUE(LogSink::Contains("VexbitPluginBase::Stop()"));
  // One close for the pause and one for this stop.
  EXPECT_EQ(Camera2API::closeCount(), 2);
  EXPECT_EQ(LogSink::Count("Plugin Thread Killed."), 2);
  EXPECT_TRUE(bridge_->GetFoundObjects().has_value());
}

TEST_F(BridgeAndroid, DeviceNumberAndTuningFollowTheDeviceModel) {
  struct Case {
    const char* model;
    int32_t device;
    float sat;
  };
  // The device number needs an exact match: other letter case or a trailing space turns 3 into 2.
  // The sat value is chosen separately, so the samsung and Huawei models keep number 2 but get 60
  // instead of 90.
  const std::vector<Case> cases = {
      {"LGE Nexus 5X", 3, 90},        {"lge nexus 5x", 2, 90},       {"LGE Nexus 5X ", 2, 90},
      {"asus ASUS_Z01RD", 4, 90},     {"samsung SM-G960F", 2, 60},   {"HUAWEI P20", 2, 60},
      {"Huawei MediaPad", 2, 60},     {"Google Pixel 7", 2, 90},     {"", 2, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    SystemInfo::SetDeviceModel(c.model);
    LogSink::Clear();
    // The same bridge is restarted for each case, so the model has to be evaluated again after a
    // stop and not kept from the first run.
    bridge_->Play();
    Frame();
    EXPECT_EQ(DetectorControl::cameraState(), c.device);
    EXPECT_EQ(static_cast<int32_t>(bridge_->deviceType), c.device);
    EXPECT_EQ(DetectorControl::satValue(), c.sat);
    EXPECT_EQ(DetectorControl::briValue(), 110);
    EXPECT_EQ(DetectorControl::valValue(), 40);
    EXPECT_TRUE(LogSink::Contains(std::string("SystemInfo.deviceModel") + c.model));
    bridge_->Stop();
  }
}

// The expected values follow (parameter - 50) / 50: 100 gives 1, 75 gives 0.5, 50 gives 0 and 0
// gives -1.
TEST_F(BridgeAndroid, SensitivityReachesTheCameraOnlyOnceItIsOpen) {
  Frame();
  EXPECT_EQ(bridge_->mSliderValue, 0);
  UserModel::SetCvParam(100);
  Frame();
  EXPECT_EQ(bridge_->mSliderValue, 1);
  Start(bridge_);
  // The value 1 was already taken over before the start, so these frames see no change and send
  // nothing.
  engine_->RunFrames(3);
  EXPECT_TRUE(Camera2API::isoValues().empty()) << "a change made before the camera opened is not sent later";

  UserModel::SetCvParam(0);
  engine_->RunFrames(3);
  UserModel::SetCvParam(75);
  engine_->RunFrames(2);
  UserModel::SetCvParam(50);
  Frame();
  // Six frames ran but only three values arrive, in the order they were set: a value is sent when
  // it changes, not on every frame.
  EXPECT_EQ(Camera2API::isoValues(), (std::vector<float>{-1.0f, 0.5f, 0.0f}));
}

TEST_F(BridgeAndroid, DestroyedWithTheSceneClosesTheCameraAndEndsTheWorker) {
  Start(bridge_);
  Frame();
  Destroy(bridge_->gameObject());
  EXPECT_FALSE(Camera2API::isOpen());
  EXPECT_TRUE(LogSink::Contains("Plugin Thread Killed."));
  // Read after the destruction, so that passes made by the ending worker are not mistaken for new
  // ones.
  const int64_t passes = gate_->passes();
  Frame();
  EXPECT_EQ(gate_->passes(), passes);
}

TEST_F(BridgeAndroid, AWorkerThatDoesNotEndInTimeIsForgottenAndANewStartMakesANewOne) {
  Start(bridge_);
  // Start() has waited for the worker's first pass, so the latest entry is its thread.
  const std::thread::id oldWorker = gate_->passThreads().back();
  // Makes the next join count as timed out, so the test need not sit through the 5000 ms.
  gate_->GiveUpJoins(1);
  bridge_->Pause();
  EXPECT_EQ(bridge_->mThread, nullptr);
  EXPECT_TRUE(LogSink::Contains("did not end within 5000 ms"));
  EXPECT_TRUE(LogSink::Contains("Plugin Thread Killed."));

  bridge_->Play();
  EXPECT_EQ(LogSink::Count("mAndroidCameraAPI ThreadStart"), 2);
  ASSERT_NE(bridge_->mThread, nullptr);
  const int64_t oldPasses = gate_->PassesOf(oldWorker);
  // Both workers are parked now; once let go the old one sees its stop request and ends without another cycle.
  gate_->Open();
  Frame();
  DetectorControl::QueueDetections({Rec(0, 1, 12, 34)});
  const int64_t now = gate_->passes();
  // Several passes are awaited because a freely running worker may be in a cycle that began before
  // the list was queued. All of them must come from the new worker.
  gate_->WaitPasses(now + 5);
  EXPECT_EQ(gate_->PassesOf(oldWorker), oldPasses);
  EXPECT_EQ(AsRecords(bridge_->GetFoundObjects().value()), std::vector{Rec(0, 1, 12, 34)});
}

TEST_F(BridgeAndroid, AForgottenWorkerInTheMiddleOfADetectionNeverTouchesTheDestroyedBridge) {
  std::mutex m;
  std::condition_variable cv;
  bool inDetector = false;
  bool release = false;
  // This hook runs on the worker inside the detection. It blocks at the first pixel only, which
  // holds the detection open until release is set.
  DetectorControl::SetOutputPattern([&](int32_t x, int32_t y, uint32_t input) {
    if (x == 0 && y == 0) {
      std::unique_lock lock(m);
      inDetector = true;
      cv.notify_all();
      cv.wait(lock, [&] { return release; });
    }
    return input;
  });
  DetectorControl::QueueDetections({Rec(0, 1, 5, 5)});
  Start(bridge_);
  Frame();
  // The worker is let go completely; waiting for a counted cycle would never return, as the
  // detection cannot finish yet.
  gate_->Open();
  {
    // Makes sure the stop below arrives in the middle of a detection and not before it.
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return inDetector; });
  }
  gate_->GiveUpJoins(1);
  bridge_->Stop();
  EXPECT_EQ(bridge_->mThread, nullptr);
  // The release needs its own thread, because Destroy() blocks this one until the detection ends;
  // releasing after it would deadlock.
  std::thread releaser([&] {
    std::lock_guard lock(m);
    release = true;
    cv.notify_all();
  });
  // Destruction waits for the detection in progress; afterwards the worker ends without reaching the bridge.
  Destroy(bridge_->gameObject());
  engine_->RunFrames(2);
  releaser.join();
  // The hook refers to locals of this test, so it must be gone before they are.
  DetectorControl::SetOutputPattern(nullptr);
}

// Playing only sets the flag here. The detections stay unset, not empty, so callers can tell that
// no run ever took place.
TEST(BridgeIOS, NeverStartsACameraOrReportsADetection) {
  HeadlessEngine engine;
  OCVPlugin_iOS* bridge = nullptr;
  engine.LoadScene([&] { bridge = GameObject::Create("CameraPicture")->AddComponent<OCVPlugin_iOS>(); });
  bridge->Play();
  engine.RunFrames(3);
  EXPECT_TRUE(bridge->isPlaying);
  EXPECT_EQ(bridge->mThread, nullptr);
  EXPECT_EQ(Camera2API::openCount(), 0);
  EXPECT_FALSE(bridge->GetFoundObjects().has_value());
  bridge->Stop();
  EXPECT_FALSE(bridge->isPlaying);
}

}  // namespace
