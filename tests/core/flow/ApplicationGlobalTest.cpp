#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/flow/ApplicationEventManager.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/GameReset.h"
#include "engine/device/DeviceStandIns.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaFakes.h"
#include "engine/device/Permission.h"
#include "engine/device/SystemInfo.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "support/HeadlessEngine.h"

namespace {

using SnackType = GameViewUtil::SnackType;

class ProcessSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    GameReset::ResetAll();
    DeviceStandIns::Reset();
  }
  void TearDown() override {
    GameReset::ResetAll();
    DeviceStandIns::Reset();
  }
};

TEST_F(ProcessSettings, DeviceChecksLookForTheirTextAnywhereInTheDeviceStrings) {
  struct Case {
    const char* operatingSystem;
    bool norvane;
  };
  // "5.0.12" counts because it contains "5.0.1": this is a text search, not a version comparison.
  // API-21 appears in rows with either answer, so it does not decide.
  const Case systems[] = {
      {"Android OS 5.0.1 / API-21 (LRX22C)", true},
      {"Android OS 5.0.12 / API-21", true},
      {"Android OS 5.0 / API-21", false},
      {"Android OS 5.0.2 / API-21", false},
      {"", false},
  };
  for (const Case& c : systems) {
    SystemInfo::SetOperatingSystem(c.operatingSystem);
    EXPECT_EQ(ApplicationGlobal::IsNORVANE(), c.norvane) << c.operatingSystem;
  }
  struct Model {
    const char* model;
    bool is5X;
  };
  // Case matters: "5x" does not pass for "5X".
  const Model models[] = {{"LGE Nexus 5X", true}, {"LGE Nexus 5", false}, {"Nexus 5x", false}};
  for (const Model& m : models) {
    SystemInfo::SetDeviceModel(m.model);
    EXPECT_EQ(ApplicationGlobal::Is5X(), m.is5X) << m.model;
  }
}

TEST_F(ProcessSettings, EveryLaunchStartsFromTheFirstValues) {
  ApplicationGlobal::tempStage = GameViewUtil::Stage::NONE;
  ApplicationGlobal::useDeepLearningPlugin = true;
  ApplicationGlobal::selectedSnackMap[SnackType::MIXED] = true;
  ApplicationGlobal::Reset();
  EXPECT_EQ(ApplicationGlobal::tempStage, GameViewUtil::Stage::SEQUENCE_1);
  EXPECT_FALSE(ApplicationGlobal::useDeepLearningPlugin);
  // The MIXED entry added above must be gone, not merely false. JUMP is absent too, so readers of
  // the map can't count on an entry for each course.
  const std::map<SnackType, bool> courses{
      {SnackType::SEQUENCE, false}, {SnackType::LOOP, false}, {SnackType::IF, false}};
  EXPECT_EQ(ApplicationGlobal::selectedSnackMap, courses);
  EXPECT_EQ(ApplicationGlobal::androidVersion, "1.0.1");
}

TEST_F(ProcessSettings, SelectSnackSetsTheEntryBeforeTellingTheChannel) {
  std::vector<bool> seen;
  Disposable d = ApplicationGlobal::eventObserver.Subscribe([&](const StateModel::ApplicationGlobal& e) {
    // operator[] adds a false entry where none exists. If SelectSnack told the channel first, seen
    // would be {false, true}: the fresh entry, then the value left by the first call.
    if (e == StateModel::ApplicationGlobal::SELECT_SNACK)
      seen.push_back(ApplicationGlobal::selectedSnackMap[SnackType::JUMP]);
  });
  ApplicationGlobal::SelectSnack(SnackType::JUMP, true);
  ApplicationGlobal::SelectSnack(SnackType::JUMP, false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(ApplicationGlobal::selectedSnackMap.count(SnackType::JUMP), 1u);
  // eventObserver is static and outlives this test, while the handler refers to the local seen.
  d.Dispose();
}

// Records what the permission check asks of the overlay.
struct FakeOverlay : CameraPermissionOverlay {
  std::vector<std::string> calls;
  void IsAndroid() override { calls.push_back("IsAndroid"); }
  void Show() override { calls.push_back("Show"); }
  void Hide() override { calls.push_back("Hide"); }
};

TEST_F(ProcessSettings, ThePermissionCheckHidesTheOverlayOnlyWhenTheCameraIsGranted) {
  struct Case {
    const char* name;
    bool granted;
    bool breakCompat;  // the support library's class is missing: no answer is not a grant
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"granted", true, false, {"IsAndroid", "Hide"}},
      {"refused", false, false, {"IsAndroid", "Show"}},
      {"no support library", true, true, {"IsAndroid", "Show"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the two settings below, which it would otherwise undo.
    DeviceStandIns::Reset();
    Permission::SetCameraGranted(c.granted);
    if (c.breakCompat) JavaBridge::Unregister(JavaFakes::kContextCompatClass);
    FakeOverlay overlay;
    ApplicationGlobal::CheckPermission(&overlay);
    EXPECT_EQ(overlay.calls, c.calls);
    // Holds for the row without the support class too, so that path must also release what it
    // obtained.
    EXPECT_EQ(JavaBridge::handlesObtained(), JavaBridge::handlesReleased()) << "every Java handle is released";
  }
  // Puts back the class that the last case unregistered, and with it the camera grant the next
  // line expects.
  DeviceStandIns::Reset();
  EXPECT_TRUE(ApplicationGlobal::Check(ApplicationGlobal::kCameraPermission));
  EXPECT_FALSE(ApplicationGlobal::Check("android.permission.RECORD_AUDIO"));
}

TEST_F(ProcessSettings, WithoutAJavaBridgeThereIsNoCheckAndTheOverlayIsLeftAlone) {
  JavaBridge::SetAvailable(false);
  FakeOverlay overlay;
  ApplicationGlobal::CheckPermission(&overlay);
  EXPECT_TRUE(overlay.calls.empty());
  EXPECT_FALSE(ApplicationGlobal::Check(ApplicationGlobal::kCameraPermission));
  // Nothing is asserted afterwards: the point is that a null overlay is tolerated when there is no
  // bridge.
  ApplicationGlobal::CheckPermission(nullptr);
}

TEST(ApplicationEvents, EngineCallbacksBecomeEventsOnTheChannel) {
  ApplicationEventManager* manager = nullptr;
  HeadlessEngine engine(
      [&] { manager = GameObject::Create("ApplicationEventManager")->AddComponent<ApplicationEventManager>(); });
  std::vector<StateModel::Application> heard;
  // The returned Disposable is dropped and events are still expected, so the subscription must not
  // depend on keeping it.
  manager->eventObserver.Subscribe([&](const StateModel::Application& e) {
    if (e != StateModel::Application::NONE) heard.push_back(e);
  });
  engine.RunFrames(1);
  Application::SimulatePause(true);
  Application::SimulatePause(false);
  Application::SimulateFocus(false);
  Application::SimulateFocus(true);
  engine.RunFrames(1);
  Application::Quit();
  engine.RunFrames(1);
  using E = StateModel::Application;
  // The comparison is exact, so the frames run in between may add no event of their own and QUIT
  // may come only once.
  EXPECT_EQ(heard, (std::vector<E>{E::PAUSE, E::RESUME, E::FOCUS_OUT, E::FOCUS_IN, E::QUIT}));
}

}  // namespace
