#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "capture/bridge/BridgeFixtures.h"
#include "capture/bridge/OCVPlugin_Android.h"
#include "capture/bridge/OCVPlugin_Eitor.h"
#include "core/flow/GameReset.h"
#include "core/userdata/UserModel.h"
#include "detector/DetectorControl.h"
#include "engine/device/Camera2API.h"
#include "engine/device/WebCamTexture.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "support/HeadlessEngine.h"

namespace {

// Stops the bridge when the application pauses and plays it again on resume unless it was paused before, as the
// camera controller does.
class AppPauseDriver : public Component {
 public:
  VexbitPluginBase* bridge = nullptr;
  bool wasPaused = false;
  void OnApplicationPause(bool paused) override {
    if (paused) {
      wasPaused = !bridge->isPlaying;
      bridge->Stop();
    } else if (!wasPaused) {
      bridge->Play();
    }
  }
};

// Drives a bridge through a long seeded run of camera and application pauses, stops and restarts while its worker
// detects, checking after each step that the camera, the worker and the published list agree.
template <typename Bridge>
void Hammer(HeadlessEngine& engine, Bridge* bridge, MarkedFrameSource& source,
            const std::function<bool()>& cameraRunning) {
  std::mt19937 random(20240611);
  int32_t nextX = 1;
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    switch (random() % 9) {
      case 0: bridge->Play(); break;
      case 1: bridge->Pause(); break;
      case 2: bridge->Resume(); break;
      case 3: bridge->Stop(); break;
      case 4: Application::SimulatePause(true); break;
      case 5: Application::SimulatePause(false); break;
      case 6:
        source.width = source.width == 64 ? 40 : 64;
        source.height = source.width * 3 / 4;
        break;
      case 7:
        DetectorControl::QueueDetections({Rec(0, 1, nextX + 5, 1), Rec(0, 2, nextX, 2)});
        ++nextX;
        break;
      default: break;
    }
    engine.RunFrames(1 + static_cast<int>(random() % 3));
    EXPECT_EQ(bridge->isPlaying, bridge->mThread != nullptr);
    EXPECT_EQ(bridge->isPlaying, cameraRunning());
    if (auto list = bridge->GetFoundObjects()) {
      EXPECT_TRUE(std::is_sorted(list->begin(), list->end(),
                                 [](const FoundObject& a, const FoundObject& b) { return a.centroid.x < b.centroid.x; }));
    }
  }
  // Running again at the last frame size, the analysed picture catches up with the camera.
  bridge->Play();
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  auto caughtUp = [&] { return bridge->mTex && bridge->mTex->width() == source.width && bridge->mTex->applyCount() > 0; };
  while (!caughtUp() && std::chrono::steady_clock::now() < guard) {
    engine.RunFrames(1);
    std::this_thread::yield();
  }
  EXPECT_TRUE(caughtUp());
  bridge->Stop();
  EXPECT_EQ(bridge->mThread, nullptr);
}

TEST(BridgeThread, PluginBridgeSurvivesPausesStopsAndApplicationPausesWhileItsWorkerRuns) {
  HeadlessEngine engine;
  GameReset::ResetAll();
  DrawInvertedPictures();
  auto source = std::make_shared<MarkedFrameSource>();
  Camera2API::SetFrameSource(source);
  OCVPlugin_Android* bridge = nullptr;
  engine.LoadScene([&] {
    GameObject* go = GameObject::Create("CameraPicture");
    go->AddComponent<RawImage>();
    bridge = go->AddComponent<OCVPlugin_Android>();
    go->AddComponent<AppPauseDriver>()->bridge = bridge;
  });
  bridge->Init();
  Hammer(engine, bridge, *source, [] { return Camera2API::isOpen(); });
}

TEST(BridgeThread, EditorBridgeSurvivesPausesStopsAndApplicationPausesWhileItsWorkerRuns) {
  HeadlessEngine engine;
  GameReset::ResetAll();
  DrawInvertedPictures();
  auto source = std::make_shared<MarkedFrameSource>();
  // The stand-in camera delivers the size the source makes; the source follows the size asked for each frame.
  class FollowingSource : public CameraFrameSource {
   public:
    explicit FollowingSource(std::shared_ptr<MarkedFrameSource> s) : s_(std::move(s)) {}
    bool NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) override {
      WebCamTexture::SetDeliveredSize(s_->width, s_->height);
      return s_->NextFrame(w, h, rgba);
    }

   private:
    std::shared_ptr<MarkedFrameSource> s_;
  };
  WebCamTexture::SetFrameSource(std::make_shared<FollowingSource>(source));
  WebCamTexture::SetDeliveredSize(source->width, source->height);
  OCVPlugin_Eitor* bridge = nullptr;
  engine.LoadScene([&] {
    GameObject* go = GameObject::Create("CameraPicture");
    go->AddComponent<RawImage>();
    bridge = go->AddComponent<OCVPlugin_Eitor>();
    go->AddComponent<AppPauseDriver>()->bridge = bridge;
  });
  bridge->Init();
  Hammer(engine, bridge, *source, [&] { return bridge->mWebcam && bridge->mWebcam->isPlaying(); });
  WebCamTexture::Reset();
}

}  // namespace
