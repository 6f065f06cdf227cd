// The modal window manager on the real scene: which windows a Show hides, one answer per opening, Hide and the
// spotlight, the confirm panels and their backdrops, the buttons popping in one after another, the map's two
// windows, and the corner rule that keeps every window button clear of the buttons on the layers above.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "WindowsFixture.h"
#include "core/flow/StateManager.h"
#include "engine/input/Screen.h"
#include "engine/ui/Image.h"

namespace {

// Ends in a slash so that an object name can be appended as it is.
constexpr const char* kWindows = "UI/Common/ModalWindow/";

// The windows the manager switches, by object name.
const std::vector<std::string>& WindowNames() {
  static const std::vector<std::string> names = {
      "GameCompleteWindow", "RetryWindow", "LearningLevelWindow", "CannotReadWindow", "SettingWindow",
      "DebugWindow",        "GameMenuWindow", "HintWindow",      "ConfirmWindow"};
  return names;
}

// Reads each window's own active flag, whatever its parents' state, into a set, so a comparison
// does not depend on the order of opening. Every listed name must exist in the scene, since the
// found object is used directly.
std::set<std::string> ActiveWindows() {
  std::set<std::string> active;
  for (const std::string& name : WindowNames())
    if (GameObject::Find(kWindows + name)->activeSelf()) active.insert(name);
  return active;
}

// All cases run in one launched scene. Keys are not object names: gameCancelConfirm opens
// GameMenuWindow. In the second case three windows are shown and then the settings, and only the
// menu is left beside them.
TEST_F(WindowsFixture, AShowHidesOnlyTheOtherGroup) {
  struct Case {
    const char* name;
    std::vector<std::string> before;  // keys shown first, in order
    std::string key;
    std::set<std::string> active;
  };
  const std::vector<Case> cases = {
      {"the menu leaves the complete window", {"gameCompleteConfirm"}, "gameCancelConfirm",
       {"GameCompleteWindow", "GameMenuWindow"}},
      {"the settings hide the full windows and confirms, not the menu or hint",
       {"learningLevelWindow", "confirmWindow", "gameCancelConfirm"}, "settingWindow",
       {"SettingWindow", "GameMenuWindow"}},
      {"the settings hide the cannot-read window", {"cannotReadWindow", "hintWindow"}, "settingWindow",
       {"SettingWindow", "HintWindow"}},
      {"the hint hides the menu", {"gameCancelConfirm"}, "hintWindow", {"HintWindow"}},
      {"the complete window hides the retry window and keeps the hint", {"retryNotification", "hintWindow"},
       "gameCompleteConfirm", {"GameCompleteWindow", "HintWindow"}},
      {"an unknown key opens nothing but still hides the full group", {"learningLevelWindow"}, "noSuchWindow", {}},
      {"the debug window opens without an answer", {}, "debugWindow", {"DebugWindow"}},
  };
  LaunchWithSave();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both calls are needed for a clean start: Hide leaves the menu and the hint open, and
    // HideTopMenu closes those. Otherwise a window from the previous case would turn up in this
    // one's set.
    Modal()->Hide();
    Modal()->HideTopMenu();
    std::any options = ModalWindowOptions{{"opts", std::string()}, {"getStar", false}, {"stopBeforeButton", true}};
    for (const std::string& key : c.before) Modal()->Show(key, options);
    ModalWindow::WindowAnswer answer = Modal()->Show(c.key, options);
    EXPECT_EQ(ActiveWindows(), c.active);
    // The two keys have no answer for different reasons: noSuchWindow opens nothing, while
    // debugWindow does open its window. For the other keys the answer is not checked here.
    if (c.key == "noSuchWindow" || c.key == "debugWindow") {
      EXPECT_FALSE(answer);
    }
  }
}

// The results and completions recorded by the fixture add up over both openings, so the second
// half expects MAP followed by CANCEL and a count of 2.
TEST_F(WindowsFixture, AMenuAnswersOncePerOpeningAndAgainWhenShownAgain) {
  LaunchWithSave();
  Record(Modal()->Show(ModalWindow::GAME_MENU));
  // The buttons only start to grow from zero scale 0.2 to 0.3 s after the menu opens, so the tap
  // waits for them.
  headless->RunFor(0.7f);
  ASSERT_TRUE(headless->TapObject("GameMenuWindow/Horizontal/MapButton"));
  Frames(2);
  EXPECT_EQ(results, std::vector<Result>{Result::MAP});
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Active(std::string(kWindows) + "GameMenuWindow")) << "answering does not close the menu";

  // Both taps must still reach their buttons, because the menu stays open after MAP; only the
  // delivery of a second result is ruled out.
  ASSERT_TRUE(headless->TapObject("GameMenuWindow/Horizontal/ReplayButton"));
  Frames(2);
  ASSERT_TRUE(headless->TapObject("GameMenuWindow/MenuCloseButton"));
  Frames(2);
  EXPECT_EQ(results.size(), 1u) << "a press after the answer delivers nothing";

  // The answer left the menu open, so it is closed here to make the next Show a new opening with
  // an answer of its own.
  Modal()->HideTopMenu();
  Record(Modal()->Show(ModalWindow::GAME_MENU));
  headless->RunFor(0.7f);
  ASSERT_TRUE(headless->TapObject("GameMenuWindow/Horizontal/BackGameButton"));
  Frames(2);
  EXPECT_EQ(results, (std::vector<Result>{Result::MAP, Result::CANCEL}));
  EXPECT_EQ(completions, 2);
}

TEST_F(WindowsFixture, TheMenuButtonsPopInOneAfterAnother) {
  LaunchWithSave();
  Modal()->Show(ModalWindow::GAME_MENU).Subscribe([](const Result&) {});
  GameObject* row = At("GameMenuWindow/Horizontal");
  const int count = row->transform()->childCount();
  ASSERT_EQ(count, 3);
  // -1 marks a button not yet seen growing. One that never grows keeps it and fails the time check
  // below.
  std::vector<float> started(count, -1);
  // The frame is run before the scales are read, so counting from 1 makes frame * kFrame the time
  // elapsed at the reading.
  for (int frame = 1; frame <= 30; ++frame) {
    Frames(1);
    for (int i = 0; i < count; ++i)
      if (started[i] < 0 && row->transform()->GetChild(i)->localScale().x > 0) started[i] = frame * kFrame;
  }
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    // The expected starts are 0.20, 0.25 and 0.30 s. The tolerance is as wide as the step between
    // neighbours, so this check alone would accept buttons starting together; the comparison of
    // first and last after the loop proves the order.
    EXPECT_NEAR(started[i], 0.2f + 0.05f * static_cast<float>(i), 0.05f);
    EXPECT_FLOAT_EQ(row->transform()->GetChild(i)->localScale().x, 1) << "fully in after 0.35 s";
  }
  EXPECT_LT(started[0], started[2]);
}

TEST_F(WindowsFixture, HideClearsTheSpotlightAndTheFullWindowsButNotTheMenuOrHint) {
  LaunchWithSave();
  Modal()->Show(ModalWindow::GAME_COMPLETE_CONFIRM,
                ModalWindowOptions{{"opts", std::string()}, {"getStar", false}, {"stopBeforeButton", false}})
      .Subscribe([](const Result&) {});
  Frames(3);
  ASSERT_TRUE(Active("ModalWindow/FaceFocusMask/Mask")) << "the spotlight is closing in";
  EXPECT_EQ(Modal()->completeMask.get(), At("ModalWindow/FaceFocusMask/Mask"));
  // The menu and a confirm are opened on top of the complete window, so that the one Hide below
  // meets windows it must close and one it must keep.
  Modal()->Show(ModalWindow::GAME_MENU);
  Modal()->ShowConfirm(ModalWindow::CONFIRM_REMOVE);
  Modal()->Hide();
  EXPECT_FALSE(Active("ModalWindow/FaceFocusMask/Mask"));
  EXPECT_EQ(ActiveWindows(), std::set<std::string>{"GameMenuWindow"});
  // Showing the hint also hides the menu left open above, which is why the hint alone is expected
  // after the next Hide.
  Modal()->Show(ModalWindow::HINT_WINDOW);
  Modal()->Hide();
  EXPECT_EQ(ActiveWindows(), std::set<std::string>{"HintWindow"});
  Modal()->HideTopMenu();
  EXPECT_TRUE(ActiveWindows().empty());
}

TEST_F(WindowsFixture, AConfirmShowsItsPanelOverItsBackdropAndAnswersOnce) {
  struct Case {
    const char* key;
    float alpha;
  };
  // confirmUnlock comes first and last, so its darker backdrop must also return after the panels
  // that use 0.266.
  const Case cases[] = {{"confirmUnlock", 0.8f}, {"confirmRemove", 0.266f}, {"confirmWeb", 0.266f},
                        {"confirmPolicy", 0.266f}, {"confirmUnlock", 0.8f}};
  LaunchWithSave();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ModalWindow::ConfirmAnswer answer = Modal()->ShowConfirm(c.key);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(Active(std::string(kWindows) + "ConfirmWindow"));
    // Each of the four panels is compared with the key, so a panel left on from the previous case
    // fails as surely as a missing one.
    for (const char* panel : {"confirmWeb", "confirmPolicy", "confirmRemove", "confirmUnlock"})
      EXPECT_EQ(At(std::string("ConfirmWindow/") + panel)->activeSelf(), std::string(panel) == c.key) << panel;
    EXPECT_FLOAT_EQ(At("UI/Common/ModalWindow/ConfirmWindow")->GetComponent<Image>()->color().a, c.alpha);
    EXPECT_EQ(Modal()->confirmBg.get(), At("UI/Common/ModalWindow/ConfirmWindow")->GetComponent<Image>());

    std::vector<StateModel::ConfirmWindowResult> answers;
    answer.Subscribe([&](const StateModel::ConfirmWindowResult& r) { answers.push_back(r); });
    // YES does not close the window, so the No button can still be tapped. That second press must
    // add nothing to the answers.
    ASSERT_TRUE(headless->TapObject(std::string("ConfirmWindow/") + c.key + "/YesButton"));
    Frames(2);
    ASSERT_TRUE(headless->TapObject(std::string("ConfirmWindow/") + c.key + "/NoButton"));
    Frames(2);
    EXPECT_EQ(answers, std::vector<StateModel::ConfirmWindowResult>{StateModel::ConfirmWindowResult::YES});
    Modal()->HideConfirm();
    EXPECT_FALSE(Active(std::string(kWindows) + "ConfirmWindow"));
  }
  // The last HideConfirm in the loop left the window closed, so finding it active afterwards shows
  // that an unknown key still opens the window itself.
  EXPECT_FALSE(Modal()->ShowConfirm("confirmNothing")) << "an unknown confirm key gives no answer";
  EXPECT_TRUE(Active(std::string(kWindows) + "ConfirmWindow"));
}

TEST_F(WindowsFixture, TheMapOpensTheLearningLevelAndCannotReadWindowsAndTheirButtonsCloseThem) {
  LaunchWithSave();
  StateManager::Instance().Goto(StateModel::State::StageSelect);
  // The change of state takes several frames, so the buttons of the map are tapped only once it
  // has finished, within 3 s at most.
  ASSERT_TRUE(headless->RunUntil([] { return !StateManager::Instance().isProcessing; }, 3));
  headless->RunFor(0.5f);

  ASSERT_TRUE(headless->TapObject("StageSelect/LearningLevelButton"));
  headless->RunFor(0.5f);
  EXPECT_TRUE(Active("LearningLevelWindow"));
  EXPECT_TRUE(Active("LearningLevelWindow/Bg"));
  ASSERT_TRUE(headless->TapObject("LearningLevelWindow/CloseButton"));
  headless->RunFor(0.5f);
  EXPECT_FALSE(Active("LearningLevelWindow"));
  // Looks at the background's own flag. Active would be false here merely because the parent
  // window is closed.
  EXPECT_FALSE(At("LearningLevelWindow/Bg")->activeSelf());

  RectTransform* page = RectAt("CannotReadContent/Scroll View/Viewport/Content");
  // Scrolls the page away while the window is still closed; without this, a position of 0 after
  // opening would prove nothing.
  page->SetAnchoredPosition(Vector2(0, 500));
  ASSERT_TRUE(headless->TapObject("StageSelect/CannotReadButton"));
  headless->RunFor(0.5f);
  EXPECT_TRUE(Active("CannotReadWindow"));
  EXPECT_FLOAT_EQ(page->anchoredPosition().y, 0) << "the help opens at its top";
  ASSERT_TRUE(headless->TapObject("CannotReadWindow/MenuCloseButton"));
  Frames(2);
  EXPECT_FALSE(Active("CannotReadWindow"));
}

// The top-right corner where the settings, menu and hint buttons of the layers above take every tap.
constexpr float kCornerWidth = 400;
// Both sizes are in canvas units, not screen pixels, as they are subtracted from the canvas size
// below.
constexpr float kCornerHeight = 200;

TEST_F(WindowsFixture, NoWindowButtonLiesUnderTheTopRightCornerButtons) {
  struct Screen {
    int width, height;
  };
  // 16:9, 4:3 and a phone's 19.5:9.
  const Screen screens[] = {{1280, 720}, {1024, 768}, {2340, 1080}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    // The old engine has to be gone before the singletons are reset and the next engine is made.
    // Assigning the new one directly would construct it while the old one was still alive.
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
    ::Screen::SetResolution(s.width, s.height);
    ::Screen::ApplyPending();
    // The resolution is applied before the launch, so the scene starts at the size under test.
    LaunchWithSave();
    // The buttons the game moves stand where the complete window's layouts put them.
    Modal()->Show(ModalWindow::GAME_COMPLETE_CONFIRM,
                  ModalWindowOptions{{"opts", std::string()}, {"getStar", false}, {"stopBeforeButton", true}});
    Modal()->HideCompleteText();

    RectTransform* canvas = RectAt("Views/2D/UI");
    const Vector2 size = canvas->rect().size();
    // Measured from the canvas's bottom-left corner. On a 2560 x 1440 canvas it would span x 2160
    // to 2560 and y 1240 to 1440.
    const Rect corner(size.x - kCornerWidth, size.y - kCornerHeight, kCornerWidth, kCornerHeight);
    int checked = 0;
    for (const std::string& window : WindowNames()) {
      GameObject* root = At(kWindows + window);
      // Passing true includes buttons on inactive objects; most of these windows are closed at
      // this point and would otherwise be left out.
      for (BaseButton* button : root->GetComponentsInChildren<BaseButton>(true)) {
        const std::string name = button->gameObject()->name();
        // The panel's tap catcher covers the whole screen on purpose: any tap outside the corner closes it.
        if (name == "LearningLevelAndStarHit") continue;
        ++checked;
        Vector3 corners[4];
        dynamic_cast<RectTransform*>(button->transform())->GetWorldCorners(corners);
        // Corners 0 and 2 are the bottom-left and top-right ones. The canvas's local points are
        // counted from its centre, so half the size is added to match the corner rectangle: a
        // local (0, 0) on a 2560 x 1440 canvas becomes (1280, 720).
        const Vector3 low = canvas->InverseTransformPoint(corners[0]) + Vector3(size.x / 2, size.y / 2, 0);
        const Vector3 high = canvas->InverseTransformPoint(corners[2]) + Vector3(size.x / 2, size.y / 2, 0);
        // The comparisons are strict, so a button that only touches the edge of the corner does
        // not count as overlapping.
        const bool overlaps = low.x < corner.xMax() && high.x > corner.xMin() && low.y < corner.yMax() &&
                              high.y > corner.yMin();
        EXPECT_FALSE(overlaps) << window << "/" << name << " spans (" << low.x << ", " << low.y << ") to ("
                               << high.x << ", " << high.y << ") of a " << size.x << " x " << size.y << " canvas";
      }
    }
    // Guards against the loop passing because it found few or no buttons. The count starts again
    // for each screen size.
    EXPECT_GE(checked, 20) << "every window's buttons are looked at";
  }
}

}  // namespace
