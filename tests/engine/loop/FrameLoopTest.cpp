/*
 * Drives a headless engine frame by frame and checks the clocks, the order of phases and
 * callbacks, pause, focus and quit handling, and the application's data path and URL opener.
 * Probes and phase hooks append to one shared journal, and a test compares its text with the exact
 * expected order. TakeJournal returns that text and empties the journal, so a call whose result is
 * dropped clears away setup entries before the part under test. Frame lengths are passed in or
 * follow from the target rate, so the expected times can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "../scene/Probe.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Engine.h"
#include "engine/loop/GameClock.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {
class FrameLoop : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }

  // Every frame phase writes its name to the journal.
  void HookAllPhases() {
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::InputSnapshot, "InputSnapshot"}, {FramePhase::UiEvents, "UiEvents"},
        {FramePhase::Timers, "Timers"},               {FramePhase::Tweens, "Tweens"},
        {FramePhase::MainThreadQueue, "MainThreadQueue"}, {FramePhase::Physics, "Physics"},
        {FramePhase::Particles, "Particles"},         {FramePhase::Layout, "Layout"},
    };
    // The hook owns a copy of its name. A later SetHook for the same phase replaces this one,
    // which the tests that set Layout and Tweens again rely on.
    for (auto [phase, name] : phases) engine.engine().SetHook(phase, [n = std::string(name)] { Journal().push_back(n); });
  }

  HeadlessEngine engine;
};

TEST_F(FrameLoop, ClocksStartAtZeroAndAdvanceScaledAndUnscaled) {
  EXPECT_EQ(Time::time(), 0);
  EXPECT_EQ(Time::deltaTime(), 0);
  EXPECT_EQ(Time::unscaledTime(), 0);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::timeScale(), 1);

  struct Step {
    float scale, dt;
    float delta, unscaledDelta, time, unscaledTime;
    int64_t scaledTicks, unscaledTicks;
  };
  // A second is 3000 ticks. In the second row 0.1 s adds 300 unscaled ticks (150 to 450) but, at
  // scale 0.5, 150 scaled ones (150 to 300). Scale 0 stops the scaled clock while the unscaled one
  // runs on.
  const Step steps[] = {
      {1, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 150, 150},
      {0.5f, 0.1f, 0.05f, 0.1f, 0.1f, 0.15f, 300, 450},
      {0, 0.1f, 0, 0.1f, 0.1f, 0.25f, 300, 750},
      {2, 1.0f / 30, 2.0f / 30, 1.0f / 30, 0.1f + 2.0f / 30, 0.25f + 1.0f / 30, 500, 850},
  };
  int64_t frame = 0;
  for (const auto& s : steps) {
    engine.SetTimeScale(s.scale);
    engine.RunFrame(s.dt);
    ++frame;
    EXPECT_FLOAT_EQ(Time::deltaTime(), s.delta) << frame;
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), s.unscaledDelta) << frame;
    EXPECT_NEAR(Time::time(), s.time, 1e-6f) << frame;
    EXPECT_NEAR(Time::unscaledTime(), s.unscaledTime, 1e-6f) << frame;
    EXPECT_EQ(GameClock::Instance().scaledTicks, s.scaledTicks) << frame;
    EXPECT_EQ(GameClock::Instance().unscaledTicks, s.unscaledTicks) << frame;
    EXPECT_EQ(GameClock::Instance().frame, frame);
    EXPECT_EQ(Time::frameCount(), frame);
  }
}

TEST_F(FrameLoop, RunForCountsFramesAtTheTargetRateAndTimeScaleIsConstantWithinAFrame) {
  engine.RunFor(1.5f);
  EXPECT_EQ(Time::frameCount(), 45) << "1.5 s at the default 30 fps";
  EXPECT_EQ(GameClock::Instance().scaledTicks, 4500);
  EXPECT_EQ(GameClock::Instance().scaledDeltaTicks, 100);

  // One second at 60 fps brings the count to 45 + 60 = 105, with frames of 3000 / 60 = 50 ticks.
  engine.SetTargetFrameRate(60);
  engine.RunFor(1);
  EXPECT_EQ(Time::frameCount(), 105);
  EXPECT_EQ(GameClock::Instance().unscaledDeltaTicks, 50);
  engine.RunFor(0);
  engine.RunFor(-3);
  EXPECT_EQ(Time::frameCount(), 105);

  std::vector<float> seen;
  AddProbe(GameObject::Create("Changer"), "changer", [&](Probe&, const std::string& cb) {
    if (cb != "Update") return;
    seen.push_back(Time::deltaTime());
    // The scale changes between two reads in one Update, so two frames give four entries. The
    // delta stays at 1/30 for the rest of the first frame and is 3/30 in the second.
    Time::SetTimeScale(3);
    seen.push_back(Time::deltaTime());
  });
  engine.SetTargetFrameRate(30);
  engine.RunFrames(2);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FLOAT_EQ(seen[0], 1.0f / 30);
  EXPECT_FLOAT_EQ(seen[1], 1.0f / 30) << "a new scale waits for the next frame";
  EXPECT_FLOAT_EQ(seen[2], 3.0f / 30);
}

TEST_F(FrameLoop, BadFrameLengthsAndTimeScalesAreRefusedWithAWarning) {
  // A refused length still costs a frame, so the count reaches 2 while the clock stays at 0.
  engine.RunFrame(-1);
  engine.RunFrame(std::nanf(""));
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_EQ(Time::unscaledTime(), 0);
  EXPECT_TRUE(LogSink::Contains("frame length -1 refused; the frame runs with 0 s"));
  Time::SetTimeScale(-1);
  Time::SetTimeScale(std::numeric_limits<float>::infinity());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(LogSink::Count("time scale"), 2);
}

TEST_F(FrameLoop, PhasesRunInFrameOrderAndDestroyedMemoryLastsUntilTheEnd) {
  HookAllPhases();
  GameObject* doomed = GameObject::Create("Doomed");
  AddProbe(GameObject::Create("X"), "x", [&](Probe&, const std::string& cb) {
    if (cb == "Update" && Time::frameCount() == 1) Destroy(doomed);
  });
  // At 30 fps the clock reads about 0.033 s in the first frame and 0.067 s in the second, so a
  // delay of 0.05 s falls due in the second.
  Destroy(GameObject::Create("Later"), 0.05f);
  int countInLayout = -1;
  engine.engine().SetHook(FramePhase::Layout, [&] {
    Journal().push_back("Layout");
    countInLayout = Scene::Instance().objectCount();
  });
  Application::SimulatePause(true);
  // Drops what the setup wrote; the pause is still queued at this point and so appears in the list
  // below.
  TakeJournal();
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(),
            "x.Pause(True) InputSnapshot x.Start UiEvents x.Update Timers Tweens MainThreadQueue Physics Particles "
            "Layout");
  // Doomed, X and Later are all counted: Doomed was destroyed in Update, but it is held until the
  // end of the frame.
  EXPECT_EQ(countInLayout, 3) << "freed only after the late pass's hooks";
  EXPECT_EQ(Scene::Instance().objectCount(), 2);
  engine.RunFrames(1);
  EXPECT_EQ(Scene::Instance().objectCount(), 1) << "the delayed destroy ran in the timer pass";
}

TEST_F(FrameLoop, PauseAndFocusReachEnabledComponentsOnActiveObjectsAtTheNextFrame) {
  GameObject *root = nullptr, *hidden = nullptr;
  engine.LoadScene([&] {
    root = GameObject::Create("Root");
    AddProbe(root, "root");
    // This disabled probe and the one on the inactive object must stay out of all the lists below.
    AddProbe(root, "off")->SetEnabled(false);
    hidden = GameObject::Create("Hidden", root->transform());
    AddProbe(hidden, "hidden");
    hidden->SetActive(false);
    AddProbe(GameObject::Create("Child", root->transform()), "child");
  });
  // Uses up the pending Start calls, so that fresh alone shows a Start later.
  engine.RunFrames(1);
  TakeJournal();

  Application::SimulatePause(true);
  Application::SimulateFocus(false);
  EXPECT_EQ(TakeJournal(), "") << "queued, not delivered inside the call";
  // Created after the events were queued, yet it receives them: the receivers are chosen at
  // delivery, which comes before Start.
  AddProbe(GameObject::Create("Fresh"), "fresh");
  TakeJournal();
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(),
            "root.Pause(True) child.Pause(True) fresh.Pause(True) root.Focus(False) child.Focus(False) "
            "fresh.Focus(False) fresh.Start root.Update child.Update fresh.Update");
  Application::SimulateFocus(true);
  Application::SimulatePause(false);
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(),
            "root.Focus(True) child.Focus(True) fresh.Focus(True) root.Pause(False) child.Pause(False) "
            "fresh.Pause(False) root.Update child.Update fresh.Update");
}

TEST_F(FrameLoop, QuitCompletesTheFrameThenTellsActiveComponentsThenTearsDown) {
  HookAllPhases();
  engine.LoadScene([] {
    auto* root = GameObject::Create("Root");
    AddProbe(root, "quitter", [](Probe&, const std::string& cb) {
      // Quit is asked for in the middle of the second frame. other.Update and the remaining phases
      // still run, then the quit and teardown calls follow, and the last four of the five
      // requested frames do not run.
      if (cb == "Update" && Time::frameCount() == 2) Application::Quit();
    });
    auto* hidden = GameObject::Create("Hidden", root->transform());
    AddProbe(hidden, "hidden");
    // The probe on the inactive object gets neither a quit nor a teardown call.
    hidden->SetActive(false);
    AddProbe(GameObject::Create("Other"), "other");
  });
  engine.RunFrames(1);
  TakeJournal();
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_FALSE(Application::isEditor());

  engine.RunFrames(5);
  EXPECT_EQ(TakeJournal(),
            "InputSnapshot UiEvents quitter.Update other.Update Timers Tweens MainThreadQueue Physics Particles Layout "
            "quitter.Quit other.Quit quitter.OnDisable quitter.OnDestroy other.OnDisable other.OnDestroy");
  EXPECT_TRUE(engine.engine().hasQuit());
  EXPECT_EQ(Time::frameCount(), 2) << "no frame runs after the quit";
  EXPECT_EQ(Scene::Instance().objectCount(), 0);
}

TEST_F(FrameLoop, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  HookAllPhases();
  // This replaces the journaling hook, so Tweens is absent from the journal while the phases after
  // it still appear.
  engine.engine().SetHook(FramePhase::Tweens, [] { throw std::runtime_error("bad tween"); });
  engine.RunFrames(1);
  EXPECT_EQ(TakeJournal(), "InputSnapshot UiEvents Timers MainThreadQueue Physics Particles Layout");
  EXPECT_TRUE(LogSink::Contains("exception in the tweens: bad tween"));
}

// Sets an environment variable for one scope and puts the old value back.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because the buffer behind getenv may change with a later
    // setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvOverride() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Kept as a pointer, so the name must outlive this object; the tests pass literals.
  const char* name_;
  // Holds no value when the variable was not set, which lets the destructor unset it instead of
  // setting it to an empty text.
  std::optional<std::string> old_;
};

TEST(ApplicationTest, PersistentDataPathDefaultsFollowTheBaseDirectoryRules) {
  HeadlessEngine engine;
  EXPECT_EQ(Application::persistentDataPath(), engine.persistentDataPath()) << "a test gets its own folder";
  {
    EnvOverride xdg("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(Application::DefaultPersistentDataPath(), "/data/home/vexbit");
  }
  {
    // A relative XDG_DATA_HOME is ignored, and the path is built from HOME instead.
    EnvOverride xdg("XDG_DATA_HOME", "relative/path");
    EnvOverride home("HOME", "/home/kid");
    EXPECT_EQ(Application::DefaultPersistentDataPath(), "/home/kid/.local/share/vexbit");
  }
  {
    EnvOverride xdg("XDG_DATA_HOME", nullptr);
    EnvOverride home("HOME", "/home/kid");
    EXPECT_EQ(Application::DefaultPersistentDataPath(), "/home/kid/.local/share/vexbit");
  }
  {
    EnvOverride xdg("XDG_DATA_HOME", nullptr);
    EnvOverride home("HOME", nullptr);
    // With neither variable set the home folder depends on the machine, so just the ending is
    // compared.
    std::string p = Application::DefaultPersistentDataPath();
    EXPECT_EQ(p.substr(p.size() - std::string("/.local/share/vexbit").size()), "/.local/share/vexbit");
  }
}

TEST(ApplicationTest, OpenUrlGoesToTheInstalledOpenerOnly) {
  HeadlessEngine engine;
  Application::SetUrlOpener(nullptr);
  Application::OpenURL("https://example.org/a");
  EXPECT_TRUE(LogSink::Contains("OpenURL with no opener installed: https://example.org/a"));
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  Application::OpenURL("https://example.org/b");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/b"});
}
}  // namespace
