// The launch of the whole game through the real scene: the start-up steps, their order and their guards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LaunchTest.h"
#include "core/audio/SoundManagerEntity.h"
#include "core/flow/GameReset.h"
#include "core/ui/UserCameraOverlay.h"
#include "core/userdata/PersistentData.h"
#include "engine/device/Analytics.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaFakes.h"
#include "engine/device/Permission.h"
#include "engine/input/Input.h"
#include "engine/io/File.h"
#include "engine/loop/Application.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Resources.h"

namespace {

using State = StateModel::State;

// What the rest of start-up had done by the time the launch event went out.
struct AtLaunchEvent {
  AnalyticsEvent event;
  // From here down the defaults are values the start-up test rejects, such as a log that is on or
  // a level of -1. A field left unfilled therefore shows up as a failure.
  bool logOn = true;
  int frameRate = 0;
  bool saved = false;
  State screen = State::None;
  bool screenEntered = false;
  float soundLevel = -1;
  float effectVolume = -1;
};

// Takes the place of the analytics service and photographs the game's state at the moment an event
// arrives. Looking after the launch could not tell which steps came before the event and which
// after.
class RecordingAnalytics : public AnalyticsService {
 public:
  explicit RecordingAnalytics(std::string savePath) : savePath_(std::move(savePath)) {}
  void LogEvent(const AnalyticsEvent& event) override {
    AtLaunchEvent seen;
    seen.event = event;
    seen.logOn = LogSink::IsEnabled();
    seen.frameRate = Application::targetFrameRate();
    // The file is looked for at this moment, which shows that saving came before the event.
    seen.saved = File::Exists(savePath_);
    seen.screen = StateManager::Instance().currentStateKey;
    // A state manager that is still processing is in the middle of a change of screen, so the
    // screen counts as entered once that flag is down.
    seen.screenEntered = !StateManager::Instance().isProcessing;
    // Without a sound component the level stays at -1, which no real setting gives.
    if (SoundManagerEntity* sound = SoundManager::Instance().entity()) seen.soundLevel = sound->maxVolume;
    // Instance() makes a pool when there is none, so the result needs no null check.
    seen.effectVolume = Game::AudioManager::Instance()->Volume;
    recorded.push_back(seen);
  }
  std::vector<AtLaunchEvent> recorded;

 private:
  std::string savePath_;
};

// Gives -1 when there is no sound component, which cannot be mistaken for the muted level 0.
float SoundLevel() {
  SoundManagerEntity* sound = SoundManager::Instance().entity();
  return sound ? sound->maxVolume : -1;
}

TEST_F(LaunchTest, StartUpRunsItsStepsOnceAndSendsTheLaunchEventLast) {
  // The log is switched on first, so finding it off in the snapshot proves that start-up did it.
  LogSink::SetEnabled(true);
  auto analytics = std::make_shared<RecordingAnalytics>(SavePath());
  // The callback runs before start-up takes its steps. The recorder has to be in place by then,
  // because the event goes out during the launch.
  Launch([&] { StartUp()->analytics = analytics; });
  // Extra frames give a repeated event the chance to appear.
  Frames(30);

  // An assertion that stops the test, because front() on an empty list is undefined.
  ASSERT_EQ(analytics->recorded.size(), 1u) << "one launch event, however long the game runs";
  const AtLaunchEvent& seen = analytics->recorded.front();
  EXPECT_EQ(seen.event, (AnalyticsEvent{"App", "Launch", std::nullopt, std::nullopt}));
  EXPECT_FALSE(seen.logOn) << "the log is switched off first without the debug flag";
  EXPECT_EQ(seen.frameRate, Initializer::kFrameRate);
  EXPECT_TRUE(seen.saved) << "the version is written, and the save file with it, at launch";
  EXPECT_EQ(seen.screen, State::Notice);
  EXPECT_TRUE(seen.screenEntered);
  EXPECT_FLOAT_EQ(seen.soundLevel, 0.8f) << "the saved sound setting (on at a first launch)";
  EXPECT_FLOAT_EQ(seen.effectVolume, 0) << "the in-game effects stay silent until a stage starts";

  EXPECT_EQ(UserModel::version(), ApplicationGlobal::androidVersion);
  // Drops the copy held in memory, so the next instance() has to load the saved file.
  PersistentData::Reset();
  EXPECT_EQ(PersistentData::instance().version, "1.0.1") << "the version is in the file, not only in memory";
  EXPECT_EQ(GAManager::ga, analytics);
  EXPECT_EQ(LogSink::Count("[Notice] EnterComplete"), 1);
}

TEST_F(LaunchTest, TheSceneHandsTheEngineAnalyticsSinkOverAndTheLaunchReachesIt) {
  Launch();
  // No recorder is put in here, so the event has to arrive at the engine's own sink. Comparing
  // whole lists also rules out a second event.
  EXPECT_EQ(Analytics::Events(), (std::vector<AnalyticsEvent>{{"App", "Launch", std::nullopt, std::nullopt}}));
}

TEST_F(LaunchTest, TheDebugFlagKeepsTheLogOnAndSendsNoAnalytics) {
  struct Case {
    bool debug;
    bool logOn;
    size_t events;
  };
  // Without the flag the log goes off and one event is sent; with it the log stays on and none is.
  for (const Case c : {Case{false, false, 1}, Case{true, true, 0}}) {
    SCOPED_TRACE(c.debug ? "debug" : "release");
    // The old engine has to go first. A plain assignment would construct the new one while the old
    // still exists, and the reset between them gives each case a clean start.
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
    LogSink::SetEnabled(true);
    // Set before Launch, since start-up reads the flag while it runs.
    ApplicationGlobal::IsDebug = c.debug;
    Launch();
    EXPECT_EQ(LogSink::IsEnabled(), c.logOn);
    EXPECT_EQ(Analytics::Events().size(), c.events);
  }
}

TEST_F(LaunchTest, AllSixScreensAreRegisteredByNameAndTheNoticeScreenIsEntered) {
  Launch();
  StateManager& machine = StateManager::Instance();
  // One enum name ties three things together. For Title, the screen's id is Title, its object is
  // TitleState and its 2D root is Title, so renaming one breaks the link.
  for (State state : {State::Notice, State::Title, State::StageSelect, State::Game, State::Intro, State::Ending}) {
    BaseState* screen = machine.GetStateObject(state);
    ASSERT_NE(screen, nullptr) << EnumCommon::Name(state);
    EXPECT_EQ(screen->id, EnumCommon::Name(state));
    EXPECT_EQ(screen->gameObject()->name(), std::string(EnumCommon::Name(state)) + "State");
    ASSERT_NE(screen->root2d, nullptr);
    EXPECT_EQ(screen->root2d->name(), EnumCommon::Name(state));
  }
  EXPECT_EQ(machine.currentStateKey, State::Notice);
  EXPECT_FALSE(machine.isProcessing);
  // Registration ran each screen's Init, which finds the shared buttons by path and hides them.
  for (const char* path : {BaseState::kSettingButtonPath, BaseState::kTimeButtonPath, BaseState::kHintButtonPath}) {
    GameObject* button = GameObject::Find(path);
    ASSERT_NE(button, nullptr) << path;
    EXPECT_FALSE(button->activeSelf()) << path;
  }
  // Title has not been entered at this point, so its references must come from registration and
  // not from showing the screen.
  BaseState* title = machine.GetStateObject(State::Title);
  EXPECT_NE(title->settingButton, nullptr);
  EXPECT_NE(title->timeButton, nullptr);
  EXPECT_NE(title->hintButton, nullptr);
  EXPECT_NE(title->gameViewController, nullptr);
  EXPECT_EQ(title->gameViewController, StartUp()->gameViewController);
  EXPECT_FALSE(GameObject::Find("Views/3D/_GameView")->activeSelf()) << "hidden until the game screen shows it";
}

TEST_F(LaunchTest, ASavedSoundSettingIsAppliedAtLaunch) {
  struct Case {
    bool sound;
    float level;
  };
  for (const Case c : {Case{false, 0.0f}, Case{true, 0.8f}}) {
    SCOPED_TRACE(c.sound ? "sound on" : "sound off");
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
    UserModel::SetSound(c.sound);
    // The engine is kept this time while the game's state is reset, so Launch has to take the
    // setting from what was saved.
    GameReset::ResetAll();
    Launch();
    EXPECT_FLOAT_EQ(SoundLevel(), c.level);
    for (const auto& [name, source] : SoundManager::Instance().entity()->soundMap) {
      // Only silence is the same for each source. With sound on, select is louder than the rest,
      // so a single expected value would not fit.
      if (!c.sound) {
        EXPECT_FLOAT_EQ(source->volume(), 0) << name << " is muted";
      }
    }
    EXPECT_EQ(UserModel::sound(), c.sound);
  }
}

// No frame runs between setting and reading, so the change has to reach the component within the
// call.
TEST_F(LaunchTest, TheSoundSettingReachesTheSoundComponentThroughTheUserModel) {
  Launch();
  UserModel::SetSound(false);
  EXPECT_FLOAT_EQ(SoundLevel(), 0);
  UserModel::SetSound(true);
  EXPECT_FLOAT_EQ(SoundLevel(), 0.8f);
}

TEST_F(LaunchTest, PauseAndResumeCheckTheCameraPermissionAndNothingElseDoes) {
  Launch();
  GameObject* overlay = GameObject::Find("Views/2D/Overlay/UserCameraOverlay");
  ASSERT_NE(overlay, nullptr);
  // Counts calls to the Java permission check. It starts from 0, so the totals 1 and 2 below mean
  // one check for the pause and one for the resume.
  auto checks = [] { return JavaBridge::callCount(JavaFakes::kContextCompatClass, "checkSelfPermission"); };
  ASSERT_EQ(checks(), 0);

  Application::SimulateFocus(false);
  Application::SimulateFocus(true);
  Frames(1);
  EXPECT_EQ(checks(), 0) << "focus changes are not permission checks";

  // The answer is set before the pause, because the pause triggers the check that reads it.
  Permission::SetCameraGranted(false);
  Application::SimulatePause(true);
  Frames(1);
  EXPECT_EQ(checks(), 1);
  EXPECT_TRUE(overlay->activeSelf()) << "without the permission the overlay asks for it";
  EXPECT_FALSE(GameObject::Find("UserCameraOverlay/IOS")->activeSelf()) << "the Android variant is kept";

  Permission::SetCameraGranted(true);
  Application::SimulatePause(false);
  Frames(1);
  EXPECT_EQ(checks(), 2);
  EXPECT_FALSE(overlay->activeSelf()) << "with the permission the overlay goes away";
}

TEST_F(LaunchTest, AMissingSceneObjectNamedAtStartUpIsLoggedAndSkipped) {
  struct Case {
    const char* object;
    const char* logged;
  };
  const Case cases[] = {
      {"ApplicationEventManager", "no scene object ApplicationEventManager"},
      {"NoticeState", "Notice is not registered."},
      {"GameState", "no scene object named GameState"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
    // Renaming hides the object from lookups by name but leaves it and its components alive. It
    // happens before start-up looks for it, so each row reaches a different missing-object branch.
    Launch([&] { GameObject::Find(c.object)->SetName(std::string(c.object) + " (gone)"); });
    EXPECT_TRUE(LogSink::Contains(c.logged));
    EXPECT_EQ(Analytics::Events().size(), 1u) << "start-up goes on to its last step";
    // A pause afterwards exercises the handling that depends on start-up's lookups. The game must
    // get through it without quitting.
    Application::SimulatePause(true);
    Frames(2);
    EXPECT_FALSE(headless->engine().hasQuit());
  }
}

TEST_F(LaunchTest, AMissingPermissionOverlayIsReportedOnPauseInsteadOfCrashing) {
  Launch();
  // The overlay is removed after start-up has finished, so the pause handler itself has to cope
  // with its absence.
  Destroy(GameObject::Find("Views/2D/Overlay/UserCameraOverlay"));
  Application::SimulatePause(true);
  Frames(1);
  EXPECT_TRUE(LogSink::Contains("no camera-permission overlay"));
}

TEST_F(LaunchTest, TheBackKeyQuitsTheGame) {
  Launch();
  // A few idle frames first show that the game does not quit unprompted. The queued key then takes
  // effect in the next frame.
  Frames(3);
  EXPECT_FALSE(headless->engine().hasQuit());
  Input::QueueKeyDown(KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(headless->engine().hasQuit());
}

// Records whether the screens were already registered when its own Start ran.
class StartProbe : public Component {
 public:
  bool screensRegistered = false;
  // Kept apart from the other flag so that a Start that never ran is not read as screens that were
  // missing.
  bool started = false;
  void Start() override {
    started = true;
    screensRegistered = StateManager::Instance().GetStateObject(State::Notice) != nullptr;
  }
};

TEST_F(LaunchTest, StartUpRunsBeforeEveryOtherStartAndThenPumpsInput) {
  StartProbe* probe = nullptr;
  Launch([&] {
    // First among the roots and at a low run order of its own, it still starts after the start-up component.
    GameObject* first = GameObject::Create("Probe");
    first->transform()->SetSiblingIndex(0);
    // The probe belongs to the scene. The test keeps a plain pointer and reads it while the scene
    // is still loaded.
    probe = first->AddComponent<StartProbe>();
    probe->SetExecutionOrder(-1);
  });
  ASSERT_TRUE(probe->started);
  EXPECT_TRUE(probe->screensRegistered);

  int downs = 0;
  // The handler refers to the local counter, so the subscription has to be disposed of before the
  // test returns.
  Disposable d = InputManager::Instance().OnDown.Subscribe([&](InputManager*, const InputEventArgs&) { ++downs; });
  Input::QueuePointerDown(0, Vector2(100, 100));
  Frames(1);
  EXPECT_EQ(downs, 1) << "the start-up component turns each frame's touches into gesture events";
  d.Dispose();
}

TEST_F(LaunchTest, TheWholeLaunchIsQuiet) {
  Launch();
  Frames(90);
  // Comparing with an empty list, and not just a count, makes a failure print the messages
  // themselves.
  EXPECT_EQ(Complaints(), std::vector<std::string>{}) << "no warning or error from the scene as authored";
  EXPECT_EQ(Resources::missCount(), 0) << "every resource loaded at launch is registered";
}

}  // namespace
