#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capture/bridge/BridgeFixtures.h"
#include "capture/bridge/OCVPlugin_Android.h"
#include "capture/bridge/OpenCvController.h"
#include "capture/bridge/WorkerGate.h"
#include "capture/camera/ScalableQuad.h"
#include "capture/camera/WebCamController.h"
#include "capture/camera/WebCamTextureController.h"
#include "capture/program/CommandParser.h"
#include "content/UiParts.h"
#include "content/camera/CameraColumn.h"
#include "core/audio/SoundManager.h"
#include "core/channels/VexbitLetters.h"
#include "core/flow/ApplicationEventManager.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/GameReset.h"
#include "core/ui/InputManager.h"
#include "core/userdata/TutorialModel.h"
#include "core/userdata/UserModel.h"
#include "detector/DetectorControl.h"
#include "engine/device/Camera2API.h"
#include "engine/device/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "support/HeadlessEngine.h"

// The operating-system string of a NORVANE device.
inline constexpr const char* kNorvaneOs = "Android OS 5.0.1 / API-21";

// The camera column inside a game screen under the root canvas "UI", with the application-event object, built as
// the game builds it, and the camera controller initialised. The detector worker is parked after every cycle, so a
// test lets it run exactly one detection per frame on the plug-in path.
class CameraScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<HeadlessEngine>();
    ResetGame();
    gate_ = WorkerGate::Install();
    UseSmallCameraFrames();
  }
  void TearDown() override {
    gate_->Open();
    engine_.reset();
    ResetGame();
  }

  // A new engine and game state, for the next case of a table.
  void Fresh() {
    gate_->Open();
    engine_.reset();
    ResetGame();
    engine_ = std::make_unique<HeadlessEngine>();
    gate_ = WorkerGate::Install();
    UseSmallCameraFrames();
    controller_ = nullptr;
    bridge_ = nullptr;
    events_.clear();
    programs_.clear();
  }

  // The Java camera delivers small marked pictures: what the detector reports is scripted, and small frames keep
  // every frame cheap.
  void UseSmallCameraFrames() { Camera2API::SetFrameSource(std::make_shared<MarkedFrameSource>()); }

  static void ResetGame() { GameReset::ResetAll(); }

  // Builds the scene and calls Init, on a NORVANE device or not; every event of the channel is recorded with the
  // program the controller held when it came.
  void Build(bool norvane = false) {
    if (norvane) SystemInfo::SetOperatingSystem(kNorvaneOs);
    engine_->LoadScene([&] {
      GameObject::Create("ApplicationEventManager")->AddComponent<ApplicationEventManager>();
      GameObject* ui = UiParts::RootCanvas("UI", nullptr, 0);
      GameObject* game = UiParts::Full("Game", ui->transform());
      controller_ = BuildCameraColumn(game->transform());
    });
    controller_->eventObserver.SubscribeChanges([this](StateModel::WebCamState state) {
      events_.push_back(state);
      programs_.push_back(VexbitLetters::Write(controller_->currentCodeList));
    });
    controller_->Init();
    bridge_ = controller_->pluginOcv;
    events_.clear();
    programs_.clear();
  }

  // Starts a shot and, when it starts the bridge, waits until the new worker's first cycle (no frame yet) is over.
  void StartShot() {
    const int64_t before = gate_->passes();
    const bool wasPlaying = bridge_ && bridge_->isPlaying;
    controller_->StartShot();
    if (!wasPlaying && bridge_ && bridge_->isPlaying) gate_->WaitPasses(before + 1);
  }
  // Runs frames; after each, a playing bridge's worker runs one detection on the frame that came in.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine_->RunFrames(1);
      if (bridge_ && bridge_->isPlaying && bridge_->mThread) gate_->RunCycles(1);
    }
  }
  // How many PARSE_END events came so far.
  int ParseEnds() const {
    int n = 0;
    for (auto e : events_) n += e == StateModel::WebCamState::PARSE_END;
    return n;
  }
  // The programs that came with PARSE_END, in letters.
  std::vector<std::string> ParsedPrograms() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < events_.size(); ++i)
      if (events_[i] == StateModel::WebCamState::PARSE_END) out.push_back(programs_[i]);
    return out;
  }
  GameObject* RightColumn() const { return controller_->scalableQuad->rightColumn; }

  std::unique_ptr<HeadlessEngine> engine_;
  std::shared_ptr<WorkerGate> gate_;
  WebCamController* controller_ = nullptr;
  OCVPlugin_Android* bridge_ = nullptr;
  std::vector<StateModel::WebCamState> events_;
  std::vector<std::string> programs_;
};
