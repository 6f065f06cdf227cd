// Scripts played on the whole game in the test's own process: each check once holding and once failing with its
// line number, waits that time out in game time, and clicks that refuse what a finger would not reach.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "core/flow/StateManager.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/PersistentData.h"
#include "engine/io/File.h"
#include "engine/loop/GameClock.h"
#include "engine/loop/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "support/ScriptHarness.h"

namespace {

// Runs an action once, after the given seconds of game time.
class After : public Component {
 public:
  // Both fields are filled in by Schedule after the component has been added, so Update has to
  // cope with an action that is still empty.
  float seconds = 0;
  std::function<void()> action;
  void Update() override {
    // Adding up the frame steps measures the delay in game time, so the action runs in the first
    // update at or past the limit, however long the test itself takes.
    elapsed_ += Time::deltaTime();
    // The exchange empties the member before the call. Later updates then find no action and do
    // nothing, which is what keeps it to one run while the component stays in the scene.
    if (action && elapsed_ >= seconds) std::exchange(action, nullptr)();
  }

 private:
  float elapsed_ = 0;
};

// Each call makes an object of its own, so several delays can run side by side without sharing a
// timer.
void Schedule(float seconds, std::function<void()> action) {
  auto* after = GameObject::Create("After")->AddComponent<After>();
  after->seconds = seconds;
  after->action = std::move(action);
}

// The path must name an object in the scene, because the result of Find is used unchecked. Find
// has to reach inactive objects too, since the tests use this to turn them on.
void Activate(const char* path) { GameObject::Find(path)->SetActive(true); }
void Deactivate(const char* path) { GameObject::Find(path)->SetActive(false); }

// Game time since the start-up frame.
double SecondsAfterStartUp() { return TicksToSeconds(GameClock::Instance().unscaledTicks) - 1.0 / 30; }

constexpr const char* kNotice = "Views/2D/UI/Notice";
constexpr const char* kNoticeContainer = "Views/2D/UI/Notice/NoticeContainer";

// Every case plays a three-line script on a fresh game and compares the exit status and the start
// of the error text.
TEST(ScriptPlay, EachCheckHoldsOrFailsWithItsLineNumber) {
  struct Case {
    std::string check;
    // Empty when the check holds.
    std::string failure;
    // Handed to Play along with the script. One case uses it to delete the save file, so the same
    // expect-save line is seen both holding and failing.
    std::function<void()> prepare;
  };
  // A failure text is compared as a prefix, so it may stop early: "there is no save file at "
  // leaves out the path, which differs from run to run.
  const Case cases[] = {
      {"expect-screen Notice", ""},
      {"expect-screen Title", "expected the screen Title, but the screen is Notice"},
      {"expect-active Views/2D/UI/Common", ""},
      {"expect-active Views/2D/UI/Title", "\"Views/2D/UI/Title\" is not active"},
      {"expect-active Views/2D/UI/Nowhere", "no object at \"Views/2D/UI/Nowhere\""},
      {"expect-inactive Views/2D/UI/Title", ""},
      {"expect-inactive Views/2D/UI/Common", "\"Views/2D/UI/Common\" is active"},
      {"expect-inactive Views/2D/UI/Nowhere", "no object at \"Views/2D/UI/Nowhere\""},
      {"expect-save playableStageList [0]", ""},
      {"expect-save cvParam 50.0", ""},
      {"expect-save version \"1.0.1\"", ""},
      {"expect-save playableStageList [0,1]", "the save file holds playableStageList = [0], not [0,1]"},
      {"expect-save noSuchKey 1", "the save file has no key \"noSuchKey\""},
      {"expect-save version \"1.0.1\"", "there is no save file at ",
       [] { File::Delete(PersistentData::PersistentFilePath()); }},
      {"expect-events 1 App Launch", ""},
      {"expect-events 0 Stage Play", ""},
      {"expect-events 2 App Launch", "the run sent 1 events \"App\" \"Launch\", not 2"},
      {"expect-events 1 App Launch Home", "the run sent 0 events \"App\" \"Launch\" \"Home\", not 1"},
      {"expect-log-count 1 [Notice] EnterComplete", ""},
      {"expect-log-count 2 [Notice] EnterComplete", "the log holds 1 lines with \"[Notice] EnterComplete\", not 2"},
      {"expect-no-log [Title] EnterComplete", ""},
      {"expect-no-log [Notice] EnterComplete", "the log holds 1 lines with \"[Notice] EnterComplete\", not 0"},
      {"wait-until-screen Notice", ""},
      {"wait-until-screen Title 1", "the screen was not Title within 1 s; the screen is Notice"},
      {"wait-until-active Views/2D/UI/Common", ""},
      {"wait-until-active Views/2D/UI/Title 0.5", "\"Views/2D/UI/Title\" was not active within 0.5 s"},
      {"wait-until-active Views/2D/UI/Nowhere 0.5",
       "\"Views/2D/UI/Nowhere\" was not active within 0.5 s; there is no such object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check);
    // A new harness for each case keeps the log, the sent events and the save file of one check
    // from counting in the next.
    ScriptHarness harness;
    const ScriptOutcome run = harness.Play("# a check after a short wait\nwait 0.1\n" + c.check + "\n", c.prepare);
    if (c.failure.empty()) {
      EXPECT_EQ(run.status, 0) << run.errors;
      EXPECT_EQ(run.errors, "");
    } else {
      EXPECT_EQ(run.status, 1) << run.errors;
      // Searching backwards from position 0 can match only at the very start, so 0 means the
      // errors begin with this text.
      EXPECT_EQ(run.errors.rfind("line 3: " + c.failure, 0), 0u) << run.errors;
    }
  }
}

TEST(ScriptPlay, WithTheDebugFlagNoEventIsSent) {
  ScriptHarness harness(true);
  // The second line proves that the game did start and reach the Notice screen. Without it, zero
  // events could also mean that nothing had run.
  const ScriptOutcome run = harness.Play("expect-events 0 App Launch\nexpect-log [Notice] EnterComplete\n");
  EXPECT_EQ(run.status, 0) << run.errors;
}

TEST(ScriptPlay, WaitsStepGameTimeUntilTheConditionHoldsOrTheLimitHasPassed) {
  {
    ScriptHarness harness;
    // The object turns active after 2 s, well inside the limit of 5 s, so the wait must end
    // because its condition holds and not because time ran out.
    const ScriptOutcome run = harness.Play("wait-until-active Views/2D/UI/Title 5\n",
                                           [] { Schedule(2, [] { Activate("Views/2D/UI/Title"); }); });
    EXPECT_EQ(run.status, 0) << run.errors;
    // The small allowance is for rounding in the conversion from ticks to seconds.
    EXPECT_GE(SecondsAfterStartUp(), 2 - 1e-6);
    EXPECT_LT(SecondsAfterStartUp(), 2.1) << "the wait went on after the object turned active";
  }
  {
    ScriptHarness harness;
    // The second line checks the screen straight after the wait, so it holds only if the wait did
    // not end before the switch.
    const ScriptOutcome run = harness.Play("wait-until-screen Title 5\nexpect-screen Title\n", [] {
      Schedule(1, [] { StateManager::Instance().Goto(StateModel::State::Title); });
    });
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_LT(SecondsAfterStartUp(), 1.1) << "the wait went on after the screen had switched";
  }
  {
    ScriptHarness harness;
    // Nothing is scheduled here, so Title stays inactive and the wait must use up its whole limit
    // before it fails.
    const ScriptOutcome run = harness.Play("wait-until-active Views/2D/UI/Title 1.5\n");
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_NEAR(SecondsAfterStartUp(), 1.5, 1e-3);
  }
  {
    ScriptHarness harness;
    // The limit counts from the start of the wait and not of the script: 0.5 s of plain waiting
    // and then 10 s give the 10.5 s checked below.
    const ScriptOutcome run = harness.Play("wait 0.5\nwait-until-screen Ending\n");
    EXPECT_EQ(run.errors.rfind("line 2: the screen was not Ending within 10 s", 0), 0u) << run.errors;
    EXPECT_NEAR(SecondsAfterStartUp(), 10.5, 1e-3) << "the limit without a number is 10 s";
  }
}

TEST(ScriptPlay, AClickReachesItsObjectOrIsRefused) {
  struct Case {
    std::string path;
    // Empty when the click goes through.
    std::string failure;
    std::function<void()> prepare;
  };
  // The third case turns the container off at 0.05 s, inside the script's wait of 0.1 s, so the
  // object is already inactive when the click comes.
  const Case cases[] = {
      {kNoticeContainer, "", [] { Activate(kNotice); }},
      // A touch on a child of the object is a touch on the object.
      {kNotice, "", [] { Activate(kNotice); }},
      {kNoticeContainer, "\"Views/2D/UI/Notice/NoticeContainer\" is not active, so it cannot be clicked",
       [] { Schedule(0.05f, [] { Deactivate(kNoticeContainer); }); }},
      {kNoticeContainer,
       "\"Views/2D/UI/Notice/NoticeContainer\" is covered at its centre by "
       "\"Views/2D/Overlay/Effect/TransparentOverlay\"",
       [] {
         // The notice is turned on as well, so the click is refused for the overlay in front and
         // not because the container is inactive.
         Activate(kNotice);
         Activate("Views/2D/Overlay/Effect/TransparentOverlay");
       }},
      // The picture on the container takes no touches, so the container in front of it is what a finger reaches.
      {std::string(kNoticeContainer) + "/Title",
       "\"Views/2D/UI/Notice/NoticeContainer/Title\" is covered at its centre by "
       "\"Views/2D/UI/Notice/NoticeContainer\"",
       [] { Activate(kNotice); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Declared before the harness and so destroyed after it, because the click handler holds a
    // reference to this counter.
    int clicks = 0;
    ScriptHarness harness;
    const ScriptOutcome run = harness.Play("wait 0.1\nclick " + c.path + "\n", [&] {
      if (c.prepare) c.prepare();
      // The counter hangs on the container's button whichever path is clicked. A click on the
      // notice must therefore reach its child to count.
      GameObject::Find(kNoticeContainer)->GetComponent<BaseButton>()->onClick.Add([&clicks] { ++clicks; });
    });
    if (c.failure.empty()) {
      EXPECT_EQ(run.status, 0) << run.errors;
      EXPECT_EQ(clicks, 1);
    } else {
      EXPECT_EQ(run.status, 1) << run.errors;
      EXPECT_EQ(run.errors.rfind("line 2: " + c.failure, 0), 0u) << run.errors;
      EXPECT_EQ(clicks, 0) << "a refused click still tapped";
    }
  }
}

TEST(ScriptPlay, OnceTheGameHasQuitOnlyTheChecksOfWhatItLeftAreStillPlayed) {
  {
    ScriptHarness harness;
    // These checks read the save file, the sent events and the log, which can still be answered
    // after the escape key has ended the game.
    const ScriptOutcome run = harness.Play(
        "key escape\n"
        "expect-save version \"1.0.1\"\n"
        "expect-events 1 App Launch\n"
        "expect-log [Notice] EnterComplete\n"
        "expect-log-count 1 [Notice] EnterComplete\n"
        "expect-no-log [Title] EnterComplete\n");
    EXPECT_EQ(run.status, 0) << run.errors;
  }
  ScriptHarness harness;
  const ScriptOutcome run = harness.Play(
      "key escape\n"
      "expect-screen Notice\n"
      "expect-active Views/2D/UI/Common\n"
      "expect-inactive Views/2D/UI/Title\n"
      "wait-until-screen Notice\n"
      "wait-until-active Views/2D/UI/Common\n"
      "expect-events 2 App Launch\n");
  EXPECT_EQ(run.status, 1) << run.errors;
  // The text ends at an opening quote, so what is quoted after it is left open.
  for (int line = 2; line <= 6; ++line)
    EXPECT_NE(run.errors.find("line " + std::to_string(line) + ": the game has quit; \""), std::string::npos)
        << run.errors;
  EXPECT_NE(run.errors.find("line 7: the run sent 1 events"), std::string::npos) << run.errors;
}

}  // namespace
