/*
 * Runs the screen state machine with scripted screens, then checks the base screen class by
 * itself. A switch calls the old screen's exit, waits for its report, calls the new screen's entry
 * and waits again; the machine is busy in between. The scripted screens either report at once,
 * which finishes a switch inside Goto, or hold the report until a test sends it, which lets the
 * test look at the halfway points. Screens write their calls to one shared journal, and the
 * machine is a singleton, so it is reset around each switching test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/channels/EnumCommon.h"
#include "core/channels/GameViewUtil.h"
#include "core/flow/BaseState.h"
#include "core/flow/GameReset.h"
#include "core/flow/StateManager.h"
#include "core/ui/BaseButton.h"
#include "engine/log/Log.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameViewController.h"
#include "support/HeadlessEngine.h"

namespace {

using State = StateModel::State;

// One call a screen received, with what it could see at that moment.
struct Call {
  std::string what;
  // The machine's current key at the time of the call, which shows whether the key changes before
  // or after the exit runs.
  State keyDuringCall = State::None;
  StateOptions options;
};

// A screen that records its calls and reports its exit and entry either at once or when the test says so.
class ScriptedState : public BaseState {
 public:
  // Has to be set before the machine's Init, because recording uses it without a null check.
  std::vector<Call>* journal = nullptr;
  // Governs entry and exit alike. When false the base method is not called, and the test has to
  // send the report through CompleteEnter or CompleteExit.
  bool reportAtOnce = true;

  void Init(const StateOptions& options) override {
    Record("Init", options);
    BaseState::Init(options);
  }
  void OnEnter(const StateOptions& options) override {
    // Recorded before the base call, because the base reports at once and that report can run the
    // next step before returning.
    Record("OnEnter", options);
    if (reportAtOnce) BaseState::OnEnter(options);
  }
  void OnExit(const StateOptions& options) override {
    // The order matters most here: the base call can start the next screen's entry, which would
    // then stand in the journal ahead of this exit.
    Record("OnExit", options);
    if (reportAtOnce) BaseState::OnExit(options);
  }

 private:
  void Record(const char* what, const StateOptions& options) {
    // The id comes from the machine, which has to assign it before calling Init for entries such
    // as "Title.Init" to come out right.
    journal->push_back({id + "." + what, StateManager::Instance().currentStateKey, options});
  }
};

// The screen map as start-up builds it: every state but None, by number, with its object name.
std::vector<std::pair<State, std::string>> ScreenMap() {
  std::vector<std::pair<State, std::string>> map;
  // Starts at 1 to leave out None. The numbering gives the order in which screens are created and
  // registered.
  for (int32_t i = 1; i < EnumTraits<State>::count; ++i) {
    auto state = static_cast<State>(i);
    map.emplace_back(state, std::string(EnumCommon::Name(state)) + "State");
  }
  return map;
}

std::vector<std::string> Names(const std::vector<Call>& calls) {
  std::vector<std::string> out;
  for (const Call& c : calls) out.push_back(c.what);
  return out;
}

class ScreenSwitching : public ::testing::Test {
 protected:
  // The objects must exist before the machine's Init, which looks them up by name. Screens are
  // stored in map order, so a state's number minus one is its index.
  void SetUp() override {
    GameReset::ResetAll();
    engine.LoadScene([this] {
      GameObject* states = GameObject::Create("States");
      for (const auto& [state, name] : ScreenMap()) {
        auto* screen = GameObject::Create(name, states->transform())->AddComponent<ScriptedState>();
        screen->journal = &journal;
        screens.push_back(screen);
      }
    });
    StateManager::Instance().Init(ScreenMap(), MakeStateOptions({}));
  }
  // Lets the machine drop its screens while the engine that owns them still exists.
  void TearDown() override { GameReset::ResetAll(); }

  // Reads the fixture's own list, not the machine's registry, so it also finds screens that a
  // later Init left out. None has no entry and must not be passed.
  ScriptedState* Screen(State state) { return screens[static_cast<size_t>(state) - 1]; }
  StateManager& machine() { return StateManager::Instance(); }

  // Lands on a screen through a finished first switch, then clears the records.
  void LandOn(State state) {
    // Works only while the screens involved report at once, since the switch has to finish inside
    // this call.
    machine().Goto(state);
    ASSERT_EQ(machine().currentStateKey, state);
    ASSERT_FALSE(machine().isProcessing);
    journal.clear();
    LogSink::Clear();
  }

  HeadlessEngine engine;
  std::vector<ScriptedState*> screens;
  std::vector<Call> journal;
};

TEST_F(ScreenSwitching, RegistrationNamesEachScreenAndRunsItsInitInMapOrder) {
  EXPECT_EQ(Names(journal), (std::vector<std::string>{"Notice.Init", "Title.Init", "StageSelect.Init", "Game.Init",
                                                       "Intro.Init", "Ending.Init"}));
  // The screens see null options even though SetUp passes an options object to the machine's Init.
  for (const Call& c : journal) EXPECT_EQ(c.options, nullptr) << c.what;
  EXPECT_EQ(machine().GetStateObject(State::StageSelect), Screen(State::StageSelect));
  EXPECT_EQ(machine().GetStateObject(State::StageSelect)->id, "StageSelect");
  EXPECT_EQ(machine().GetStateObject(State::None), nullptr);
  EXPECT_EQ(machine().currentStateKey, State::None);
  EXPECT_FALSE(machine().isProcessing);
}

TEST_F(ScreenSwitching, MissingObjectsAndObjectsWithoutAScreenAreLoggedAndSkipped) {
  // This load adds to the scene: TitleState from SetUp must still be found below.
  engine.LoadScene([] { GameObject::Create("PlainObject"); });
  // One entry for each outcome: a proper screen, a name with no object, and an object with no
  // screen on it. A bad entry must not keep the others from being registered.
  machine().Init({{State::Title, "TitleState"}, {State::Intro, "NoSuchObject"}, {State::Ending, "PlainObject"}},
                 nullptr);
  EXPECT_NE(machine().GetStateObject(State::Title), nullptr);
  EXPECT_EQ(machine().GetStateObject(State::Notice), nullptr) << "a new registration replaces the old one";
  EXPECT_EQ(machine().GetStateObject(State::Intro), nullptr);
  EXPECT_EQ(machine().GetStateObject(State::Ending), nullptr);
  EXPECT_TRUE(LogSink::Contains("NoSuchObject"));
  EXPECT_TRUE(LogSink::Contains("PlainObject"));

  // A screen dropped from the registry no longer drives the machine.
  machine().Goto(State::Title);
  // Holds back the exit report too, so the forced switch from Title to itself stops at its first
  // step.
  Screen(State::Title)->reportAtOnce = false;
  machine().Goto(State::Title, MakeStateOptions({{"force", true}}));
  ASSERT_TRUE(machine().isProcessing);
  // Notice is still in the scene and can still report, but the second Init must have dropped the
  // machine's subscription to it. Otherwise this report would be logged and would advance Title's
  // switch.
  Screen(State::Notice)->CompleteEnter();
  EXPECT_TRUE(machine().isProcessing);
  EXPECT_FALSE(LogSink::Contains("[Notice]"));
}

// With None as the current state there is no screen to leave, so the switch consists of the entry
// alone. The journal still begins with the six Init calls from SetUp.
TEST_F(ScreenSwitching, FirstGotoRunsTheEntryAloneAndEndsWithItsReport) {
  machine().Goto(State::Notice);
  EXPECT_EQ(Names(journal), (std::vector<std::string>{"Notice.Init", "Title.Init", "StageSelect.Init", "Game.Init",
                                                       "Intro.Init", "Ending.Init", "Notice.OnEnter"}));
  EXPECT_TRUE(LogSink::Contains("[Notice] EnterComplete"));
  EXPECT_EQ(machine().currentStateKey, State::Notice);
  EXPECT_FALSE(machine().isProcessing);
  // No step is left waiting once the last report is in.
  EXPECT_TRUE(machine().actionList.empty());
}

// Takes one switch apart: the exit runs inside Goto, the entry runs inside CompleteExit, and the
// machine becomes free inside CompleteEnter. Both screens get the options given to Goto.
TEST_F(ScreenSwitching, ASwitchWaitsForEachReportAndHandsTheSameOptionsOn) {
  LandOn(State::StageSelect);
  Screen(State::StageSelect)->reportAtOnce = false;
  Screen(State::Ending)->reportAtOnce = false;
  StateOptions options = MakeStateOptions({{"stage", GameViewUtil::Stage::LOOP_3}});

  machine().Goto(State::Ending, options);
  ASSERT_EQ(Names(journal), std::vector<std::string>{"StageSelect.OnExit"});
  EXPECT_EQ(journal[0].keyDuringCall, State::Ending) << "the exit already knows where the switch goes";
  EXPECT_EQ(journal[0].options, options);
  EXPECT_TRUE(machine().isProcessing);

  Screen(State::StageSelect)->CompleteExit();
  EXPECT_TRUE(LogSink::Contains("[StageSelect] ExitComplete"));
  ASSERT_EQ(Names(journal), (std::vector<std::string>{"StageSelect.OnExit", "Ending.OnEnter"}));
  EXPECT_EQ(journal[1].options, options);
  // The exit report finishes only half of the switch, so the machine stays busy until the entry
  // reports.
  EXPECT_TRUE(machine().isProcessing);

  Screen(State::Ending)->CompleteEnter();
  EXPECT_TRUE(LogSink::Contains("[Ending] EnterComplete"));
  EXPECT_FALSE(machine().isProcessing);
  EXPECT_EQ(machine().currentStateKey, State::Ending);
}

// Options without a "force" key are let through just like force true; the checks apply only to
// null options or an explicit false. A refused request must change nothing: no screen call, no new
// key, no queued step, and the busy flag as it was.
TEST_F(ScreenSwitching, BusyAndSameScreenChecksApplyOnlyWithoutOptionsOrWithForceFalse) {
  struct Case {
    const char* name;
    bool busy;  // the stage-select entry is still waiting for its report
    State target;
    StateOptions options;
    const char* refusal;  // null: accepted
  };
  const Case cases[] = {
      {"busy, no options", true, State::Title, nullptr, "now processing."},
      {"busy, force false", true, State::Title, MakeStateOptions({{"force", false}}), "now processing."},
      {"busy, force true", true, State::Title, MakeStateOptions({{"force", true}}), nullptr},
      {"busy, no force key", true, State::Game,
       MakeStateOptions({{"stage", GameViewUtil::Stage::IF_2}, {"clickPos", Vector2(10, 20)}}), nullptr},
      {"same, no options", false, State::StageSelect, nullptr, "you are already in StageSelect."},
      {"same, force false", false, State::StageSelect, MakeStateOptions({{"force", false}}),
       "you are already in StageSelect."},
      {"same, force true", false, State::StageSelect, MakeStateOptions({{"force", true}}), nullptr},
      {"same, no force key", false, State::StageSelect, MakeStateOptions({{"stage", GameViewUtil::Stage::IF_2}}),
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a new registration, so a switch left open by the previous case cannot
    // make the machine look busy.
    machine().Reset();
    machine().Init(ScreenMap(), nullptr);
    // A busy case holds StageSelect's entry report, so the Goto below is still unfinished when the
    // tested request arrives.
    Screen(State::StageSelect)->reportAtOnce = !c.busy;
    machine().Goto(State::StageSelect);
    ASSERT_EQ(machine().isProcessing, c.busy);
    journal.clear();
    LogSink::Clear();

    machine().Goto(c.target, c.options);
    if (c.refusal) {
      EXPECT_TRUE(LogSink::Contains(c.refusal));
      EXPECT_TRUE(journal.empty());
      EXPECT_EQ(machine().currentStateKey, State::StageSelect);
      EXPECT_EQ(machine().isProcessing, c.busy);
      EXPECT_TRUE(machine().actionList.empty());
      continue;
    }
    ASSERT_FALSE(journal.empty());
    // The exit starts even where the entry had not reported yet. In those busy cases the screen
    // holds its exit report as well, so the first call is all that can be checked here.
    EXPECT_EQ(journal[0].what, "StageSelect.OnExit");
    EXPECT_EQ(journal[0].options, c.options);
    EXPECT_EQ(machine().currentStateKey, c.target);
    if (!c.busy) {
      // A forced switch to the current screen runs its exit and then its entry again.
      EXPECT_EQ(Names(journal), (std::vector<std::string>{"StageSelect.OnExit", "StageSelect.OnEnter"}));
      EXPECT_FALSE(machine().isProcessing);
    }
  }
}

// Opens a stage while the map is still entering. The new request replaces the open switch, leaving
// two reports to wait for: one after the map's exit and one after the game's entry.
TEST_F(ScreenSwitching, AStageOpenedDuringTheMapEntryRunsTheMapExitAtOnceThenTheGameEntry) {
  Screen(State::StageSelect)->reportAtOnce = false;
  Screen(State::Game)->reportAtOnce = false;
  machine().Goto(State::StageSelect);
  journal.clear();

  machine().Goto(State::Game,
                 MakeStateOptions({{"stage", GameViewUtil::Stage::LOOP_1}, {"clickPos", Vector2(1, 2)}}));
  EXPECT_EQ(Names(journal), std::vector<std::string>{"StageSelect.OnExit"});
  // The map's late entry report and its exit report each advance one step of what remains.
  Screen(State::StageSelect)->CompleteEnter();
  // The late entry report is taken as the end of the map's exit, because a report moves the
  // machine on whatever its kind.
  EXPECT_EQ(Names(journal), (std::vector<std::string>{"StageSelect.OnExit", "Game.OnEnter"}));
  EXPECT_TRUE(machine().isProcessing);
  // The map's second report fills the last wait, so the switch ends although the game screen has
  // sent none of its own.
  Screen(State::StageSelect)->CompleteExit();
  EXPECT_FALSE(machine().isProcessing);
  EXPECT_EQ(machine().currentStateKey, State::Game);
  EXPECT_EQ(journal.size(), 2u);
}

// Asks for None and for Ending, a real state left out of this registration. Both are refused even
// with force true, and the switch to Title that is under way must not notice.
TEST_F(ScreenSwitching, AnUnregisteredTargetIsRefusedWhateverTheOptions) {
  machine().Init({{State::Notice, "NoticeState"}, {State::Title, "TitleState"}}, nullptr);
  Screen(State::Title)->reportAtOnce = false;
  machine().Goto(State::Notice);
  // Notice reports its exit at once and Title holds its entry, so the machine is busy with Title
  // as the current state.
  machine().Goto(State::Title, MakeStateOptions({{"force", true}}));
  ASSERT_TRUE(machine().isProcessing);
  journal.clear();

  // While a switch runs, the busy check speaks first for the requests it applies to.
  const std::pair<StateOptions, bool> optionSets[] = {
      {nullptr, true},
      {MakeStateOptions({{"force", false}}), true},
      {MakeStateOptions({{"force", true}}), false},
      {MakeStateOptions({{"stage", GameViewUtil::Stage::JUMP_1}}), false},
  };
  for (const auto& [options, busyCheckSpeaks] : optionSets) {
    for (State target : {State::None, State::Ending}) {
      LogSink::Clear();
      machine().Goto(target, options);
      const std::string expected =
          busyCheckSpeaks ? "now processing." : std::string(EnumCommon::Name(target)) + " is not registered.";
      EXPECT_TRUE(LogSink::Contains(expected)) << expected;
      EXPECT_EQ(machine().currentStateKey, State::Title);
      EXPECT_TRUE(machine().isProcessing);
      // Title's entry is the last step of its switch, so a waiting step here could only come from
      // the refused request.
      EXPECT_TRUE(machine().actionList.empty());
      EXPECT_TRUE(journal.empty());
    }
  }
  // Ends the open switch, so the busy check no longer speaks and even a request without options
  // reaches the registration check.
  Screen(State::Title)->CompleteEnter();
  LogSink::Clear();
  machine().Goto(State::None);
  EXPECT_TRUE(LogSink::Contains("None is not registered."));
  EXPECT_FALSE(machine().isProcessing);
}

TEST_F(ScreenSwitching, ASecondEntryReportFindsTheSwitchOverAndLeavesItOver) {
  Screen(State::Title)->reportAtOnce = false;
  machine().Goto(State::Title);
  ASSERT_TRUE(machine().isProcessing);
  Screen(State::Title)->CompleteEnter();
  EXPECT_FALSE(machine().isProcessing);
  Screen(State::Title)->CompleteEnter();
  EXPECT_FALSE(machine().isProcessing);
  // The second report is still logged, although there is no step left for it to advance.
  EXPECT_EQ(LogSink::Count("[Title] EnterComplete"), 2);
  EXPECT_EQ(machine().currentStateKey, State::Title);
}

// A destroyed screen could never send its exit report. The machine has to log the loss and go
// straight on to the entry, or it would wait forever.
TEST_F(ScreenSwitching, AScreenThatIsGoneIsSkippedInsteadOfStallingTheSwitch) {
  LandOn(State::Title);
  Destroy(Screen(State::Title)->gameObject());
  machine().Goto(State::Intro);
  EXPECT_TRUE(LogSink::Contains("the screen of Title is gone"));
  EXPECT_EQ(Names(journal), std::vector<std::string>{"Intro.OnEnter"});
  EXPECT_FALSE(machine().isProcessing);
}

// Builds the object tree in which a plain base screen looks up its shared parts. Names and nesting
// matter here, and SetUp adds no components to the parts, so a test can also see what happens when
// they are missing. Init is left to each test, which can first set fields as a scene would.
class BaseScreenParts : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.LoadScene([this] {
      GameObject* views = GameObject::Create("Views");
      GameObject* v3d = GameObject::Create("3D", views->transform());
      gameView = GameObject::Create("_GameView", v3d->transform());
      GameObject* v2d = GameObject::Create("2D", views->transform());
      GameObject* overlay = GameObject::Create("Overlay", v2d->transform());
      GameObject* common = GameObject::Create("Common", overlay->transform());
      setting = GameObject::Create("SettingButton", common->transform());
      GameObject* menu = GameObject::Create("MenuOverlay", v2d->transform());
      // Two nested objects share this name, and the time and hint buttons hang under the inner
      // one.
      GameObject* inner = GameObject::Create("MenuOverlay", menu->transform());
      time = GameObject::Create("TimeButton", inner->transform());
      hint = GameObject::Create("HintButton", inner->transform());
      root2d = GameObject::Create("Root2d");
      screen = GameObject::Create("TitleState")->AddComponent<BaseState>();
    });
  }

  // Puts the real shared parts on the objects the screen looks up.
  void AddParts() {
    controller = gameView->AddComponent<GameViewController>();
    settingButton = setting->AddComponent<BaseButton>();
    timeButton = time->AddComponent<BaseButton>();
    hint->AddComponent<BaseButton>();
  }

  HeadlessEngine engine;
  GameObject *gameView = nullptr, *setting = nullptr, *time = nullptr, *hint = nullptr, *root2d = nullptr;
  GameViewController* controller = nullptr;
  BaseButton *settingButton = nullptr, *timeButton = nullptr;
  BaseState* screen = nullptr;
};

// Parts found by lookup are hidden, while a part already set on the screen is kept and its
// counterpart in the tree is not touched. The hint button shows this: its preset sits on an object
// outside the tree.
TEST_F(BaseScreenParts, InitHidesTheRootAndFindsAndHidesTheSharedPartsTheSceneLeftUnset) {
  AddParts();
  screen->root2d = MakeRef(root2d);
  GameObject* elsewhere = GameObject::Create("PresetHint");
  BaseButton* preset = elsewhere->AddComponent<BaseButton>();
  screen->hintButton = MakeRef(preset);
  screen->Init(nullptr);

  EXPECT_FALSE(root2d->activeSelf());
  EXPECT_EQ(screen->gameViewController, controller);
  EXPECT_FALSE(gameView->activeSelf());
  EXPECT_EQ(screen->settingButton, settingButton);
  EXPECT_EQ(screen->timeButton, timeButton);
  EXPECT_FALSE(setting->activeSelf());
  EXPECT_FALSE(time->activeSelf());
  EXPECT_EQ(screen->hintButton, preset);
  EXPECT_TRUE(hint->activeSelf()) << "a button set in the scene is left alone";

  // Shown again by hand to prove that HideContent hides the view itself and does not rely on Init
  // having done so.
  gameView->SetActive(true);
  screen->HideContent();
  EXPECT_FALSE(gameView->activeSelf());
}

// The game view is hidden through its controller, so without one it stays on, in Init and in
// HideContent alike. The buttons are hidden through their objects and need no component for it.
TEST_F(BaseScreenParts, WithoutAControllerTheGameViewStaysOnAndButtonObjectsStillGo) {
  screen->Init(nullptr);
  EXPECT_EQ(screen->gameViewController, nullptr);
  EXPECT_TRUE(gameView->activeSelf());
  EXPECT_FALSE(setting->activeSelf());
  EXPECT_FALSE(time->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
  screen->HideContent();
  EXPECT_TRUE(gameView->activeSelf());
}

TEST_F(BaseScreenParts, PartsDestroyedAfterInitAreLetGoNotRead) {
  AddParts();
  screen->Init(nullptr);
  // Makes sure the part was found at first, so that the null below comes from the destruction and
  // not from a failed lookup.
  ASSERT_EQ(screen->gameViewController, controller);
  Destroy(gameView);
  Destroy(setting);
  engine.RunFrames(1);
  EXPECT_EQ(screen->gameViewController, nullptr);
  EXPECT_EQ(screen->settingButton, nullptr);
  EXPECT_EQ(screen->timeButton, timeButton);
  // Has to get through with the view and the setting button gone while the time button is still
  // there.
  screen->HideContent();
}

TEST_F(BaseScreenParts, TheBaseScreenReportsItsExitAndEntryAtOnce) {
  std::vector<StateModel::Transition> heard;
  // Subscribed before the calls, because the base screen reports from within OnExit and OnEnter
  // and a later listener would miss both.
  Disposable d = screen->eventObserver.SubscribeChanges([&](const StateModel::Transition& t) { heard.push_back(t); });
  screen->OnExit(nullptr);
  screen->OnEnter(nullptr);
  EXPECT_EQ(heard, (std::vector<StateModel::Transition>{StateModel::Transition::ExitComplete,
                                                        StateModel::Transition::EnterComplete}));
  // The listener writes to a local vector, so it is removed before that vector goes out of scope;
  // the screen lives longer.
  d.Dispose();
}

}  // namespace
