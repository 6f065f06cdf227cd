// The settings window on the real scene: the help pages' stack and slides, reopening, the confirms, the progress
// reset under the map, the two switches, the debug entries and the list's layout.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/flow/StateManager.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/ToggleButton.h"
#include "engine/device/Urls.h"
#include "engine/log/Log.h"
#include "engine/ui/Toggle.h"
#include "screens/map/Map.h"
#include "screens/map/MapIcon.h"
#include "screens/settings/SettingContent.h"
#include "screens/windows/LearningLevelGraphContent.h"
#include "screens/windows/WindowsFixture.h"

namespace {

using State = StateModel::State;

// Most expectations use full paths built from this one, while many taps pass a short tail such as
// "FaqButton". Renaming an object on either path breaks these lookups.
const std::string kWindow = "UI/Common/ModalWindow/SettingWindow";
const std::string kList = kWindow + "/Base/Scroll View/Viewport/Content";

// The helpers look their objects up afresh on each call and keep no pointer, so they still work
// after a test has torn the engine down and launched again, as the layout test at the end does.
class Settings : public WindowsFixture {
 protected:
  static SettingContent* Content() { return At(kWindow)->GetComponent<SettingContent>(); }
  static float X(const std::string& path) { return RectAt(path)->anchoredPosition().x; }
  static float BaseX() { return X(kWindow + "/Base"); }

  // Opens the window as the shared settings button does, then lets its fade end.
  void Open() {
    // An ASSERT in a helper leaves only the helper, not the test that called it, so a failure here
    // is followed by further failures from the same test. Only the first one tells the cause.
    ModalWindow::WindowAnswer answer = Modal()->Show(ModalWindow::SETTING_WINDOW);
    ASSERT_TRUE(answer);
    answer.Subscribe([](const Result&) {});
    headless->RunFor(0.5f);
  }
  // Taps the object at path and runs the frames the tap takes.
  void Tap(const std::string& path) {
    ASSERT_TRUE(headless->TapObject(path)) << path;
    Frames(3);
  }
  // Reads the save from disk, not from UserModel, so a check on it proves that the change was
  // written out. If the file can't be opened the text is empty, and a search for a key then fails
  // the test.
  std::string SaveText() const {
    std::ifstream in(SavePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Switches to the map and waits for its entry.
  void EnterMap() {
    StateManager::Instance().Goto(State::StageSelect);
    // The state change runs over many frames. Waiting for isProcessing to drop, for 3 seconds at
    // the longest, keeps a test from looking for map objects while the change is still under way.
    // The extra second lets the map settle.
    ASSERT_TRUE(headless->RunUntil([] { return !StateManager::Instance().isProcessing; }, 3));
    headless->RunFor(1);
  }
};

// Pages are children of Base. The page at depth n stands n canvas widths to the right and Base
// moves n widths to the left, so the two cancel out on screen: at depth 2 the page is at 5120,
// Base at -5120, and the sum is 0.
TEST_F(Settings, HelpPagesStackOneCanvasWidthApartAndBackReturnsOnePageAtATime) {
  LaunchWithSave();
  Open();
  const float w = ViewUtils::GetCanvasSizeDelta().x;
  // Pins the width in numbers, so that the multiples of w below can't all pass on a width of 0.
  ASSERT_FLOAT_EQ(w, 2560);
  EXPECT_FALSE(Active(kWindow + "/BackButton")) << "no back button on the main page";

  Tap("HowToPlayButton");
  headless->RunFor(0.5f);
  EXPECT_TRUE(Active("HowToPlayContent"));
  EXPECT_FLOAT_EQ(X(kWindow + "/Base/HowToPlayContent"), w);
  EXPECT_FLOAT_EQ(BaseX(), -w);
  EXPECT_TRUE(Active(kWindow + "/BackButton"));

  Tap("CannotReadLink");
  headless->RunFor(0.5f);
  EXPECT_TRUE(Active(kWindow + "/Base/CannotReadContent"));
  EXPECT_FLOAT_EQ(X(kWindow + "/Base/CannotReadContent"), 2 * w) << "the link's page two widths out";
  EXPECT_FLOAT_EQ(BaseX(), -2 * w);
  // The first page stays on the list beneath the link's page. That is what lets one back tap
  // return to it and not to the main page.
  ASSERT_EQ(Content()->shownContentList.size(), 2u);

  Tap(kWindow + "/BackButton");
  headless->RunFor(0.5f);
  EXPECT_FLOAT_EQ(BaseX(), -w) << "back one page";
  EXPECT_FALSE(Active(kWindow + "/Base/CannotReadContent")) << "the popped page goes when its slide ends";
  EXPECT_TRUE(Active("HowToPlayContent"));
  EXPECT_TRUE(Active(kWindow + "/BackButton"));

  Tap(kWindow + "/BackButton");
  // Checked before the slide has had time to end. The button goes when the tap is handled, while
  // the page itself stays until the slide is over, so the two are checked on either side of the
  // wait.
  EXPECT_FALSE(Active(kWindow + "/BackButton")) << "gone at once on the way to the main page";
  headless->RunFor(0.5f);
  EXPECT_FLOAT_EQ(BaseX(), 0);
  EXPECT_FALSE(Active("HowToPlayContent"));
}

TEST_F(Settings, TheSettingsButtonReopensTheWindowOnTheMainPageScrolledToTheTop) {
  LaunchWithSave();
  GameObject* button = At("Views/2D/Overlay/Common/SettingButton");
  // The test switches the shared button on itself, so the tap doesn't depend on which screen would
  // be showing it.
  button->SetActive(true);
  Frames(1);
  Tap("Views/2D/Overlay/Common/SettingButton");
  headless->RunFor(0.5f);
  ASSERT_TRUE(Active(kWindow)) << "the shared button opens the window";

  Tap("FaqButton");
  headless->RunFor(0.5f);
  // Leaves two pages on the stack, and the lines below scroll both a page and the main list.
  // Closing in this state gives the next opening something to undo in each of the things checked.
  Tap("HowToPlayLink");
  headless->RunFor(0.5f);
  ViewUtils::SetRectAnchorY(At(kWindow + "/Base/FaqContent/Scroll View/Viewport/Content"), 700);
  ViewUtils::SetRectAnchorY(At(kList), 300);
  Tap(kWindow + "/CloseButton");
  EXPECT_FALSE(Active(kWindow));

  Tap("Views/2D/Overlay/Common/SettingButton");
  // Only a few frames have passed since the tap, far fewer than a slide needs, so Base at 0 means
  // the position was set outright and not animated back.
  Frames(1);
  EXPECT_TRUE(Active(kWindow));
  EXPECT_TRUE(Content()->shownContentList.empty());
  EXPECT_FLOAT_EQ(BaseX(), 0);
  EXPECT_FALSE(Active(kWindow + "/BackButton"));
  // Goes through all six pages, including those this test never opened. Their scroll positions are
  // read from the rect, which works on an inactive page too.
  for (const char* page : {"LearningContent", "HowToPlayContent", "RuleContent", "FaqContent", "CannotReadContent",
                           "UiExplanationContent"}) {
    EXPECT_FALSE(Active(page)) << page;
    EXPECT_FLOAT_EQ(RectAt(kWindow + "/Base/" + page + "/Scroll View/Viewport/Content")->anchoredPosition().y, 0)
        << page;
  }
  EXPECT_FLOAT_EQ(RectAt(kList)->anchoredPosition().y, 0) << "the list back at its top";
}

// The end of a back slide hides the page it popped. If that slide were left running after the same
// page is pushed again, its end would hide a page that is now on the stack.
TEST_F(Settings, APagePushedAgainDuringItsBackSlideStaysShownAndOneSlideRuns) {
  LaunchWithSave();
  Open();
  const float w = ViewUtils::GetCanvasSizeDelta().x;
  Tap("HowToPlayButton");
  headless->RunFor(0.5f);
  Tap(kWindow + "/BackButton");
  // Half of the 0.5 seconds given to a whole slide elsewhere, so the next tap lands in the middle
  // of it. The ASSERT below stops the test if the slide has already ended, since nothing would
  // then be tested.
  headless->RunFor(0.25f);
  ASSERT_TRUE(Content()->slide.IsActive()) << "the back slide still runs";
  // Keeps a handle on the old slide, because the push puts a new one in content->slide.
  Tween backSlide = Content()->slide;
  Tap("HowToPlayButton");
  EXPECT_FALSE(backSlide.IsActive()) << "the new slide stops the old one";
  EXPECT_TRUE(Content()->slide.IsActive());
  // Runs past the moment when the old slide would have ended, so a hide left over from it would
  // show up here.
  headless->RunFor(0.6f);
  EXPECT_TRUE(Active("HowToPlayContent")) << "the old slide's end left the page on show";
  EXPECT_FLOAT_EQ(BaseX(), -w);
  EXPECT_TRUE(Active(kWindow + "/BackButton"));
}

TEST_F(Settings, ADoubleTappedPageIsPushedOnceAndOneBackLeavesIt) {
  LaunchWithSave();
  Open();
  const float w = ViewUtils::GetCanvasSizeDelta().x;
  SettingContent* content = Content();
  GameObject* faq = content->faqContent.get();
  // Calls ShowContent directly, twice with no frame between, which is the tightest double tap
  // there can be. Going through Tap would run three frames after the first.
  content->ShowContent(faq);
  Tween first = content->slide;
  content->ShowContent(faq);
  // A second entry for the same page would move Base two widths out and need two back taps to
  // leave.
  EXPECT_EQ(content->shownContentList.size(), 1u);
  EXPECT_TRUE(first.IsActive()) << "the second tap starts no slide of its own";
  headless->RunFor(0.45f);
  EXPECT_TRUE(faq->activeSelf());
  EXPECT_FLOAT_EQ(BaseX(), -w);

  content->BackContent(SettingContent::kSlideSeconds);
  EXPECT_FALSE(Active(kWindow + "/BackButton")) << "one back reaches the main page";
  headless->RunFor(0.45f);
  EXPECT_FLOAT_EQ(BaseX(), 0);
  EXPECT_FALSE(faq->activeSelf());
}

TEST_F(Settings, TheWebAndPolicyConfirmsHandTheirPageOnYesAndNoOnlyClosesThem) {
  struct Case {
    const char* button;
    const char* panel;
    std::string url;
  };
  // The panel constants serve both as names of objects in the scene and as parts of the tap paths
  // below.
  const Case cases[] = {{"WebButton", ModalWindow::CONFIRM_WEB, ApplicationGlobal::kKelmoUrl},
                        {"PolicyButton", ModalWindow::CONFIRM_POLICY, ApplicationGlobal::kKelmoPolicy}};
  LaunchWithSave();
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Both records are cleared once per case, before the No round. The single "OpenURL: " line
    // expected at the end therefore covers both rounds and also shows that No logged none.
    Urls::Reset();
    LogSink::Clear();
    Tap(c.button);
    headless->RunFor(0.3f);
    ASSERT_TRUE(Active(std::string("ConfirmWindow/") + c.panel));
    Tap(std::string(c.panel) + "/NoButton");
    EXPECT_FALSE(Active("ConfirmWindow"));
    EXPECT_TRUE(Active(kWindow)) << "the settings stay open";
    EXPECT_TRUE(Urls::Opened().empty());

    Tap(c.button);
    headless->RunFor(0.3f);
    Tap(std::string(c.panel) + "/YesButton");
    EXPECT_EQ(Urls::Opened(), std::vector<std::string>{c.url});
    EXPECT_EQ(LogSink::Count("OpenURL: "), 1);
    EXPECT_FALSE(Active("ConfirmWindow"));
    EXPECT_TRUE(Active(kWindow));
  }
}

TEST_F(Settings, AResetOnTheMapRedrawsItAndZeroesTheLearningPoints) {
  // The first stage is open without being asked for, so opening two more gives the three that are
  // expected after No.
  LaunchWithSave([] {
    UserModel::OpenStage(Stage::SEQUENCE_2);
    UserModel::OpenStage(Stage::SEQUENCE_3);
    UserModel::CompleteStage(Stage::SEQUENCE_1);
    UserModel::SetIntroWatched(true);
  });
  EnterMap();
  Map* map = At("StageSelect/Map")->GetComponent<Map>();
  // Taken before the reset and read again after it, so the reset has to redraw this same icon. A
  // map that built new icons would leave the pointer stale.
  GameObject* numBg = map->iconMap.at(Stage::SEQUENCE_2)->NumBg.get();
  ASSERT_TRUE(numBg->activeSelf()) << "the second stage is open before the reset";
  // These points are static and outlive any window, so they are set by hand to values other than
  // 0. Otherwise the zeroes expected after the reset would prove nothing.
  LearningLevelGraphContent::currentSequencePoint = 40;
  LearningLevelGraphContent::currentLoopPoint = 30;
  LearningLevelGraphContent::currentIfPoint = 20;
  Open();

  Tap("ResetButton");
  headless->RunFor(0.3f);
  Tap("confirmRemove/NoButton");
  EXPECT_EQ(UserModel::GetOpenedStageList().size(), 3u) << "no keeps the progress";

  Tap("ResetButton");
  headless->RunFor(0.3f);
  Tap("confirmRemove/YesButton");
  headless->RunFor(1);
  EXPECT_EQ(UserModel::GetOpenedStageList(), (std::vector<Stage>{Stage::SEQUENCE_1}));
  EXPECT_FALSE(UserModel::introWatched());
  EXPECT_FALSE(numBg->activeSelf()) << "the map under the window shows the second stage locked";
  EXPECT_EQ(LearningLevelGraphContent::currentSequencePoint, 0);
  EXPECT_EQ(LearningLevelGraphContent::currentLoopPoint, 0);
  EXPECT_EQ(LearningLevelGraphContent::currentIfPoint, 0);
  EXPECT_FALSE(Active("ConfirmWindow"));
  EXPECT_TRUE(Active(kWindow));
  // The save stores stages as numbers, and SEQUENCE_1 is 0. The list in the file must agree with
  // the one UserModel gives above.
  EXPECT_NE(SaveText().find("\"playableStageList\":[0]"), std::string::npos);
}

TEST_F(Settings, TheSwitchesSaveTheirValues) {
  LaunchWithSave();
  Open();
  auto* sound = At(kList + "/SoundToggle")->GetComponent<ToggleButton>();
  EXPECT_TRUE(sound->isOn.Value()) << "shows the saved setting";
  EXPECT_TRUE(Active(kList + "/SoundToggle/On"));
  Tap("SoundToggle/Bg");
  EXPECT_FALSE(UserModel::sound());
  EXPECT_EQ(SoundManager::Instance().entity()->maxVolume, 0) << "the audio is silenced at once";
  EXPECT_TRUE(Active(kList + "/SoundToggle/Off"));
  EXPECT_NE(SaveText().find("\"SoundOn\":false"), std::string::npos);

  EXPECT_FALSE(At(kList + "/DeepLearningToggle")->GetComponent<Toggle>()->isOn()) << "off at every launch";
  Tap("DeepLearningToggle");
  EXPECT_TRUE(UserModel::useDeepLearningPlugin());
  // The setting lives in two places, the saved value in UserModel and the flag in
  // ApplicationGlobal. The switch has to change both.
  EXPECT_TRUE(ApplicationGlobal::useDeepLearningPlugin) << "takes effect at once";
  EXPECT_NE(SaveText().find("\"useDeepLearningPlugin\":true"), std::string::npos);
}

TEST_F(Settings, WithoutTheDebugFlagTheDebugEntriesAreNotShown) {
  LaunchWithSave();
  Open();
  EXPECT_FALSE(Active(kList + "/AutoPlayModeToggle"));
  EXPECT_FALSE(Active(kList + "/OpenAllStageButton"));
  EXPECT_TRUE(Active(kList + "/DeepLearningToggle"));
  // These three are absent from the scene, while the two entries above exist but are inactive.
  // Comparing with nullptr tells the two cases apart.
  for (const char* name : {"DebugStageCompleteButton", "DebugStageUncompleteButton", "DebugWindowButton"})
    EXPECT_EQ(At(kList + "/" + name), nullptr) << name << " is not built";
}

TEST_F(Settings, WithTheDebugFlagTheDebugEntriesAct) {
  // Set ahead of the launch, so that everything the launch sets up finds the flag already on.
  ApplicationGlobal::IsDebug = true;
  LaunchWithSave();
  Open();
  Tap("AutoPlayModeToggle");
  EXPECT_TRUE(ApplicationGlobal::autoCommandMode);

  Tap("DebugWindowButton");
  EXPECT_TRUE(Active("DebugWindow"));
  EXPECT_FALSE(Active(kWindow)) << "the picker takes the settings' place";

  // The picker has closed the settings, so they are opened again to reach the next entry.
  Open();
  Tap("OpenAllStageButton");
  EXPECT_EQ(UserModel::GetOpenedStageList().size(), 39u);
  EXPECT_FALSE(Active(kWindow));
  // Opening all the stages also starts a change to the map, and the state key is read only once
  // that change is over.
  ASSERT_TRUE(headless->RunUntil([] { return !StateManager::Instance().isProcessing; }, 3));
  EXPECT_EQ(StateManager::Instance().currentStateKey, State::StageSelect);
}

// Canvas units of the root canvas from its bottom-left corner.
Rect CanvasRect(const std::string& path) {
  // The path must name an existing object with a RectTransform. Corners 0 and 2 are the lower left
  // and upper right. The canvas measures from its centre, so half its size is added: on a 2560 x
  // 1440 canvas the centre becomes (1280, 720). Objects from different branches of the scene can
  // then be compared directly.
  RectTransform* canvas = dynamic_cast<RectTransform*>(GameObject::Find("Views/2D/UI")->transform());
  const Vector2 size = canvas->rect().size();
  Vector3 corners[4];
  dynamic_cast<RectTransform*>(GameObject::Find(path)->transform())->GetWorldCorners(corners);
  const Vector3 low = canvas->InverseTransformPoint(corners[0]) + Vector3(size.x / 2, size.y / 2, 0);
  const Vector3 high = canvas->InverseTransformPoint(corners[2]) + Vector3(size.x / 2, size.y / 2, 0);
  return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

bool Overlap(const Rect& a, const Rect& b) {
  // The comparisons are strict, so rects that only share an edge don't overlap: one ending at x
  // 100 and one starting at 100 are apart.
  return a.xMin() < b.xMax() && a.xMax() > b.xMin() && a.yMin() < b.yMax() && a.yMax() > b.yMin();
}

TEST_F(Settings, EveryEntryFitsTheViewportCentredAndTheCornerButtonsStayClear) {
  struct Case {
    bool debug;
    int entries;
  };
  // The five extra entries are the auto play switch, the button that opens all stages and the
  // three debug buttons, which are not shown without the flag.
  for (const Case c : {Case{false, 12}, Case{true, 17}}) {
    SCOPED_TRACE(c.debug ? "debug build" : "release build");
    // The old engine goes before the globals are reset and the new one is made after, so neither
    // case sees anything of the other. The flag is set after the reset, which therefore can't undo
    // it.
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
    ApplicationGlobal::IsDebug = c.debug;
    LaunchWithSave();
    At("Views/2D/Overlay/Common/SettingButton")->SetActive(true);
    Open();
    // Opens a page so that the back button is on show for the corner check. This also slides the
    // list one width to the left, which shift makes good: an entry centred at -1280 counts as
    // 1280.
    Content()->ShowContent(Content()->learningContent.get());
    headless->RunFor(0.5f);
    ASSERT_TRUE(Active(kWindow + "/BackButton"));

    const Rect viewport = CanvasRect(kWindow + "/Base/Scroll View/Viewport");
    const Vector2 canvas = ViewUtils::GetCanvasSizeDelta();
    // The list as it stands on the main page.
    const float shift = -BaseX();
    Transform* list = At(kList)->transform();
    int shown = 0;
    // Each starts at the far end of its range, so the first entry shown replaces both.
    float top = 0, bottom = canvas.y;
    for (int i = 0; i < list->childCount(); ++i) {
      GameObject* entry = list->GetChild(i)->gameObject();
      if (!entry->activeSelf()) continue;
      ++shown;
      Rect r = CanvasRect(kList + "/" + entry->name());
      EXPECT_GE(r.yMin(), viewport.yMin()) << entry->name();
      EXPECT_LE(r.yMax(), viewport.yMax()) << entry->name();
      EXPECT_NEAR(r.center().x + shift, canvas.x / 2, 0.5f) << entry->name() << " centred across";
      top = std::max(top, r.yMax());
      bottom = std::min(bottom, r.yMin());
    }
    EXPECT_EQ(shown, c.entries);
    // Equal margins above and below make the sum equal the canvas height: on a height of 1440, a
    // top of 1340 and a bottom of 100 would pass.
    EXPECT_NEAR(top + bottom, canvas.y, 1) << "the entries centred in the window";
    EXPECT_NEAR(viewport.center().x + shift, canvas.x / 2, 0.5f);

    const Rect corner = CanvasRect("Views/2D/Overlay/Common/SettingButton");
    // Both buttons hang from the window and not from Base, so the slide doesn't move them and no
    // shift is needed.
    for (const char* button : {"/CloseButton", "/BackButton"})
      EXPECT_FALSE(Overlap(CanvasRect(kWindow + button), corner)) << button;
  }
}

}  // namespace
