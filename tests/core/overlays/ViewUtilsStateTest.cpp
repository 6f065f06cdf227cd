/*
 * Checks the parts of ViewUtils that keep static state or reach into the scene: lifting controls
 * to another parent and putting them back, the list of shown tutorial dialogs, cancellable timers,
 * canvas measures, and small chores for camera, memory and activation. Lifts, dialogs and timers
 * each leave an entry in a static list, and the tests check that list next to the visible effect,
 * since a stale entry would affect later calls. The lists outlive a test's scene, so the tests
 * depend on the reset that OverlayScene does before and after each of them.
 */
#include <string>
#include <vector>

#include "OverlayScene.h"
#include "core/ui/BaseButton.h"
#include "engine/input/Screen.h"
#include "engine/media/GC.h"
#include "engine/media/Resources.h"
#include "engine/render/Camera.h"

namespace {

using Names = std::vector<std::string>;

// Names in sibling order, so that comparing the result checks the position of a child as well as
// its presence.
Names ChildNames(const Transform* parent) {
  Names out;
  for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i)->gameObject()->name());
  return out;
}

// A bar placed off the canvas centre with three controls, so that its space and the containers' differ.
class Lifting : public OverlayScene {
 protected:
  Lifting() {
    bar = Panel("Bar", ui, {300, -400}, {1000, 200});
    a = Panel("A", bar, {-300, 0});
    b = Panel("B", bar, {100, 20});
    c = Panel("C", bar, {300, -10});
    // Two children already in the container make the insertion index visible.
    Panel("X", container);
    Panel("Y", container);
  }

  RectTransform* bar = nullptr;
  RectTransform* a = nullptr;
  RectTransform* b = nullptr;
  RectTransform* c = nullptr;
};

TEST_F(Lifting, ChangeParentKeepsTheScreenPlaceAndRecordsTheOldParentAndIndex) {
  struct Case {
    int index;
    Names order;
  };
  // An index of -1 appends; others count from the front, so 1 puts B between X and Y.
  const Case cases[] = {{-1, {"X", "Y", "B"}}, {0, {"B", "X", "Y"}}, {1, {"X", "B", "Y"}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    const Vector3 before = b->position();
    ParentChangeData record = ViewUtils::ChangeParent(b, container, k.index);
    EXPECT_EQ(ChildNames(container), k.order);
    // Compared in world space: the anchored position has to change, because the bar and the
    // full-screen container have different centres.
    EXPECT_NEAR(b->position().x, before.x, 1e-3f);
    EXPECT_NEAR(b->position().y, before.y, 1e-3f);
    // The record holds where B came from, second in the bar, and not the index it was moved to.
    EXPECT_EQ(record.index, 1);
    EXPECT_EQ(record.parent.get(), bar);
    EXPECT_EQ(record.targetTransform.get(), b);
    ASSERT_EQ(ViewUtils::changedObjects.size(), 1u);
    // Undone within the loop, so the next case starts from the same order and finds a single entry
    // in the list.
    ViewUtils::BackObjects();
    EXPECT_EQ(ChildNames(bar), (Names{"A", "B", "C"}));
  }
}

TEST_F(Lifting, OnlyMovesNotMadeFromARecordAreRecorded) {
  // With the last argument true the move still returns its record but leaves no entry, so
  // BackObjects would not undo it and the caller must keep the record.
  ParentChangeData record = ViewUtils::ChangeParent(b, container, -1, true);
  EXPECT_TRUE(ViewUtils::changedObjects.empty());

  // A record passed alone is an instruction to go back, so it must not add an entry of its own.
  ViewUtils::ChangeParent(record);
  EXPECT_EQ(ChildNames(bar), (Names{"A", "B", "C"}));
  EXPECT_TRUE(ViewUtils::changedObjects.empty());

  // Here a record serves as the destination, with just its index and parent filled in. Moving
  // another control by it is a new lift and is recorded with the old place of C, index 2 in the
  // bar.
  ParentChangeData into{0, MakeRef(static_cast<Transform*>(container2)), {}, {}};
  ViewUtils::ChangeParent(c, into);
  EXPECT_EQ(c->parent(), container2);
  ASSERT_EQ(ViewUtils::changedObjects.size(), 1u);
  EXPECT_EQ(ViewUtils::changedObjects[0].parent.get(), bar);
  EXPECT_EQ(ViewUtils::changedObjects[0].index, 2);
}

// Controls moved while lifted come back to the place they had under their own parent, in their old order.
TEST_F(Lifting, BackObjectsPutsEveryControlBackAtItsIndexAndPlace) {
  ViewUtils::ChangeParent(b, container);
  // B leaves index 1 first, then A leaves index 0, so C alone remains. Undoing the latest move
  // first gives A, C and then A, B, C; undoing in the order of lifting would end as A, C, B.
  ViewUtils::ChangeParent(a, container2, 0);
  // Moved while lifted, so keeping the screen place on the way back would be wrong: the position
  // recorded under the bar must win.
  b->SetAnchoredPosition({-700, 500});
  a->SetLocalScale({1.2f, 1.2f, 1});

  ViewUtils::BackObjects();
  EXPECT_EQ(ChildNames(bar), (Names{"A", "B", "C"}));
  EXPECT_EQ(ChildNames(container), (Names{"X", "Y"}));
  EXPECT_EQ(b->anchoredPosition(), Vector2(100, 20));
  EXPECT_EQ(a->anchoredPosition(), Vector2(-300, 0));
  EXPECT_TRUE(ViewUtils::changedObjects.empty());
}

TEST_F(Lifting, AControlLiftedTwiceReturnsToItsOwnParent) {
  const Vector3 home = b->position();
  ViewUtils::ChangeParent(b, container);
  // The second lift starts from the first container, so its entry names that container as the old
  // parent; the earlier entry still has to lead B back to the bar.
  ViewUtils::ChangeParent(b, container2);
  // C was at index 1 when lifted, as B had already gone. It has to be back before B takes index 1
  // again for the order to come out right.
  ViewUtils::ChangeParent(c, container2);

  ViewUtils::BackObjects();
  EXPECT_EQ(b->parent(), bar);
  EXPECT_EQ(ChildNames(bar), (Names{"A", "B", "C"}));
  EXPECT_EQ(b->anchoredPosition(), Vector2(100, 20));
  EXPECT_NEAR(b->position().x, home.x, 1e-3f);
  EXPECT_NEAR(b->position().y, home.y, 1e-3f);
  EXPECT_EQ(container->childCount(), 2);
  EXPECT_EQ(container2->childCount(), 0);
  EXPECT_TRUE(ViewUtils::changedObjects.empty());
}

TEST_F(Lifting, BackObjectsSkipsWhatIsGoneAndDoesNothingWhenNothingIsLifted) {
  // With nothing lifted the call must be silent, so callers can use it without checking the list
  // first.
  ViewUtils::BackObjects();
  EXPECT_EQ(ChildNames(bar), (Names{"A", "B", "C"}));
  EXPECT_TRUE(LogSink::Lines().empty());

  RectTransform* other = Panel("Other", ui, {-600, 300});
  RectTransform* lone = Panel("Lone", other);
  ViewUtils::ChangeParent(b, container);
  // The three lifts cover both kinds of loss: B is destroyed itself, Lone loses its old parent,
  // and C between the same containers is unharmed.
  ViewUtils::ChangeParent(lone, container);
  ViewUtils::ChangeParent(c, container);
  Destroy(b->gameObject());
  Destroy(other->gameObject());

  ViewUtils::BackObjects();
  EXPECT_EQ(ChildNames(bar), (Names{"A", "C"}));
  // With no parent to return to, Lone stays where it was lifted to; C, lifted after it, still goes
  // home.
  EXPECT_EQ(lone->parent(), container);
  EXPECT_TRUE(LogSink::Contains("ViewUtils: BackObjects skips a lifted control that is gone"));
  EXPECT_TRUE(LogSink::Contains("ViewUtils: the old parent of a lifted control is gone"));
  // Entries that could not be restored are dropped too, so they are not tried again by the next
  // call.
  EXPECT_TRUE(ViewUtils::changedObjects.empty());
}

using Dialogs = OverlayScene;

// Covers three kinds of dialog: an object with a canvas group, an object shown by fading alone,
// and a component whose image is faded.
TEST_F(Dialogs, ShowingADialogSwitchesItOnListsItAndPlaysItsShow) {
  RectTransform* balloon = Panel("Balloon", tutorial);
  auto* group = balloon->gameObject()->AddComponent<CanvasGroup>();
  balloon->gameObject()->SetActive(false);
  RectTransform* hint = Panel("Hint", tutorial);
  hint->gameObject()->GetComponent<Image>()->SetAlpha(0.5f);
  hint->gameObject()->SetActive(false);
  BaseButton* arrow = Panel("Arrow", tutorial)->gameObject()->AddComponent<BaseButton>();
  arrow->gameObject()->SetActive(false);

  ViewUtils::ShowTutorialDialog(balloon->gameObject(), 0.3f);
  // The flag leaves out the scaling, so the hint stays at scale 1, and its image fades from its
  // own alpha and not from zero.
  ViewUtils::ShowTutorialDialog(hint->gameObject(), 0.3f, true);
  ViewUtils::ShowTutorialDialog(arrow, 0.3f);
  for (GameObject* go : {balloon->gameObject(), hint->gameObject(), arrow->gameObject()})
    EXPECT_TRUE(go->activeSelf()) << go->name();
  ASSERT_EQ(ViewUtils::tutorialShownObjects.size(), 3u);
  EXPECT_EQ(balloon->localScale().x, 0.9f);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(hint->localScale().x, 1);
  EXPECT_EQ(arrow->transform()->localScale().x, 0.9f);
  EXPECT_EQ(arrow->image->color().a, 0);
  Frames(5);
  // This fade lasts the full 0.3 s: five frames are 500 of 900 ticks, which takes the alpha from
  // 0.5 to about 0.778.
  EXPECT_NEAR(hint->gameObject()->GetComponent<Image>()->color().a, 0.5f + 0.5f * 500 / 900, 1e-4f);
  Frames(5);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_EQ(hint->gameObject()->GetComponent<Image>()->color().a, 1);
  EXPECT_EQ(arrow->transform()->localScale().x, 1);

  ViewUtils::HideTutorialDialog(arrow);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
  // Hiding takes just that dialog off the list, even when it is named by a component and not by
  // its object.
  EXPECT_EQ(ViewUtils::tutorialShownObjects.size(), 2u);
  ViewUtils::HideTutorialDialog(hint->gameObject());
  EXPECT_FALSE(hint->gameObject()->activeSelf());
  ASSERT_EQ(ViewUtils::tutorialShownObjects.size(), 1u);
  EXPECT_EQ(ViewUtils::tutorialShownObjects[0].get(), balloon->gameObject());
}

TEST_F(Dialogs, HideAllHidesEveryDialogTheOverlaysAndTheGuard) {
  RectTransform* one = Panel("One", tutorial);
  RectTransform* two = Panel("Two", tutorial);
  ViewUtils::ShowTutorialDialog(one->gameObject(), 0.2f);
  ViewUtils::ShowTutorialDialog(two->gameObject(), 0.2f, true);
  effect().ShowBlackOverlay();
  ViewUtils::ShowTransparentOverlay();
  // The guard and both overlays are switched on separately from the dialogs, so hiding them shows
  // that the call clears more than the list.
  TempRootGuard::Instance()->ShowTutorialGuard();

  ViewUtils::HideAllTutorialDialog();
  EXPECT_FALSE(one->gameObject()->activeSelf());
  EXPECT_FALSE(two->gameObject()->activeSelf());
  EXPECT_TRUE(ViewUtils::tutorialShownObjects.empty());
  EXPECT_FALSE(Child("BlackOverlay")->activeSelf());
  EXPECT_FALSE(Child("TransparentOverlay")->activeSelf());
  EXPECT_FALSE(guardImage->activeSelf());
}

TEST_F(Dialogs, OverlayShortcutsReachTheOverlayComponent) {
  int taps = 0;
  ViewUtils::ShowTransparentOverlay();
  EXPECT_TRUE(Child("TransparentOverlay")->activeSelf());
  // Armed through ViewUtils and tapped on the real overlay: two taps give one call, as the handler
  // is used up by the first.
  ViewUtils::SetClickTransparentOverlay([&] { ++taps; });
  headless->TapCanvas(kCanvas / 2);
  Frames(3);
  headless->TapCanvas(kCanvas / 2);
  Frames(3);
  EXPECT_EQ(taps, 1);
  // Armed again and dropped before the tap, so the count must stay at 1.
  ViewUtils::SetClickTransparentOverlay([&] { ++taps; });
  ViewUtils::UnsetClickTransparentOverlay();
  headless->TapCanvas(kCanvas / 2);
  Frames(3);
  EXPECT_EQ(taps, 1);
  ViewUtils::HideTransparentOverlay();
  EXPECT_FALSE(Child("TransparentOverlay")->activeSelf());
}

class Timers : public OverlayScene {
 protected:
  ViewUtils::Callback Log(std::string name) {
    // The name is captured by value because the callback runs long after Log has returned.
    return [this, name] { fired.push_back(name); };
  }
  Names fired;
};

TEST_F(Timers, ATimerFiresOnceAfterItsDelayAndForgetsItsHandle) {
  ViewUtils::SetTimer(0.5f, Log("half"));
  EXPECT_EQ(ViewUtils::tutorialTimerDisposableList.size(), 1u);
  // Half a second is 15 frames, so nothing may fire in the first 14.
  Frames(14);
  EXPECT_TRUE(fired.empty());
  Frames();
  EXPECT_EQ(fired, Names{"half"});
  // A timer that has fired takes its own handle off the list; otherwise the list would grow with
  // every timer used.
  EXPECT_TRUE(ViewUtils::tutorialTimerDisposableList.empty());
  Frames(30);
  EXPECT_EQ(fired, Names{"half"});
}

TEST_F(Timers, TimersAreCancelledOneByOneOrAllAtOnce) {
  Disposable first = ViewUtils::SetTimer(0.2f, Log("first"));
  Disposable second = ViewUtils::SetTimer(0.4f, Log("second"));
  ViewUtils::SetTimer(0.6f, Log("third"));
  ViewUtils::UnsetTimer(second);
  EXPECT_EQ(ViewUtils::tutorialTimerDisposableList.size(), 2u);
  // An empty handle and one already cancelled are both ignored, and neither may remove somebody
  // else's entry.
  ViewUtils::UnsetTimer(Disposable());
  ViewUtils::UnsetTimer(second);
  EXPECT_EQ(ViewUtils::tutorialTimerDisposableList.size(), 2u);
  // Twenty frames are about 0.67 s, enough for the 0.6 s timer, so the missing name shows that the
  // second was cancelled and not just late.
  Frames(20);
  EXPECT_EQ(fired, (Names{"first", "third"}));
  // Cancelling a timer that has already fired is harmless.
  ViewUtils::UnsetTimer(first);
  EXPECT_TRUE(ViewUtils::tutorialTimerDisposableList.empty());

  ViewUtils::SetTimer(0.1f, Log("a"));
  ViewUtils::SetTimer(0.3f, Log("b"));
  ViewUtils::UnsetAllTimer();
  EXPECT_TRUE(ViewUtils::tutorialTimerDisposableList.empty());
  Frames(20);
  EXPECT_EQ(fired, (Names{"first", "third"}));
}

TEST_F(Timers, ATimersActionMayCancelTheOthersOrChainANewOne) {
  ViewUtils::SetTimer(0.1f, [this] {
    fired.push_back("chain");
    ViewUtils::SetTimer(0.1f, Log("chained"));
  });
  ViewUtils::SetTimer(0.3f, [this] {
    fired.push_back("stop");
    // Empties the list from inside a timer's own action, so the code that runs timers must cope
    // with the list changing under it.
    ViewUtils::UnsetAllTimer();
  });
  ViewUtils::SetTimer(0.4f, Log("never"));
  // On frame 3 the first timer fires, leaves the list and adds its successor, so the size is again
  // 3. The successor fires before the stop at frame 9, which cancels the timer due at frame 12.
  Frames(3);
  EXPECT_EQ(ViewUtils::tutorialTimerDisposableList.size(), 3u);
  Frames(20);
  EXPECT_EQ(fired, (Names{"chain", "chained", "stop"}));
  EXPECT_TRUE(ViewUtils::tutorialTimerDisposableList.empty());
}

using Canvases = OverlayScene;

TEST_F(Canvases, CanvasSizeAndScreenPositionsFollowTheScreen) {
  struct Case {
    int width, height;
    Vector2 canvas;
  };
  // The canvas height stays 1440 and the width follows the aspect: 1024 x 768 has a scale of 768 /
  // 1440, so the width is 1024 * 1440 / 768 = 1920.
  const Case cases[] = {{1280, 720, {2560, 1440}}, {1024, 768, {1920, 1440}}, {2400, 1080, {3200, 1440}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.width);
    Screen::SetResolution(k.width, k.height);
    // The new resolution reaches the canvas during a frame, so the size is read after one.
    Frames();
    const Vector2 size = ViewUtils::GetCanvasSizeDelta();
    EXPECT_NEAR(size.x, k.canvas.x, 1e-2f);
    EXPECT_NEAR(size.y, k.canvas.y, 1e-2f);
    const float w = size.x, h = size.y;
    const auto W = static_cast<float>(k.width), H = static_cast<float>(k.height);
    struct Point {
      Vector2 screen;
      bool fromCenter;
      Vector2 canvas;
    };
    // From the centre, y grows upwards; otherwise the origin is the top-left corner and y is
    // negative downwards, as the circle mask expects. On the 1280 x 720 screen, pixel (320, 360)
    // counted from the centre is (-640, 0).
    const Point points[] = {{{0, 0}, true, {-w / 2, -h / 2}},
                            {{0, 0}, false, {0, -h}},
                            {{W, H}, true, {w / 2, h / 2}},
                            {{W / 2, H}, false, {w / 2, 0}},
                            {{W / 4, H / 2}, true, {-w / 4, 0}}};
    for (const Point& p : points) {
      const Vector2 got = ViewUtils::ScreentToCanvasPos(p.screen, p.fromCenter);
      EXPECT_NEAR(got.x, p.canvas.x, 1e-2f) << p.screen.x << "," << p.screen.y << " " << p.fromCenter;
      EXPECT_NEAR(got.y, p.canvas.y, 1e-2f) << p.screen.x << "," << p.screen.y << " " << p.fromCenter;
    }
  }
}

TEST_F(Canvases, TheRootCanvasIsCachedAndFoundAgainOnceItIsGone) {
  Canvas* first = ViewUtils::GetRootCanvas();
  // The first call fills the cache, so the destruction below tests that a cached canvas which has
  // gone is not handed out again.
  ASSERT_EQ(first, ui->gameObject()->GetComponent<Canvas>());
  Transform* layers = ui->parent();
  Destroy(ui->gameObject());
  EXPECT_EQ(ViewUtils::GetRootCanvas(), nullptr);
  // Without a canvas the size is zero, so a caller that divides by it has to check first.
  EXPECT_EQ(ViewUtils::GetCanvasSizeDelta(), Vector2::zero());
  EXPECT_TRUE(LogSink::Contains("ViewUtils: no canvas at Views/2D/UI"));

  // Same name under the same parent, because the lookup goes by the path Views/2D/UI; the earlier
  // failure must not have been cached.
  GameObject* again = CreateUiObject("UI", layers);
  again->AddComponent<CanvasScaler>();
  auto* canvas = again->AddComponent<Canvas>();
  EXPECT_EQ(ViewUtils::GetRootCanvas(), canvas);
  EXPECT_EQ(ViewUtils::GetCanvasSizeDelta(), kCanvas);
}

TEST_F(Canvases, CameraMemoryAndActivationChores) {
  // The fixture builds no camera, so the test brings its own, with the main camera tag.
  GameObject* cam = GameObject::Create("MainCam");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  ViewUtils::MainCameraToFront();
  EXPECT_EQ(camera->depth(), 5);
  ViewUtils::MainCameraToDefault();
  EXPECT_EQ(camera->depth(), -1);

  // The counters may already have moved before this test, so the differences are checked and not
  // the totals.
  const int collects = GC::collectCount();
  const int unloads = Resources::unloadUnusedAssetsCount();
  ViewUtils::RelaseMemoery();
  EXPECT_EQ(GC::collectCount(), collects + 1);
  EXPECT_EQ(Resources::unloadUnusedAssetsCount(), unloads + 1);

  GameObject* panel = Panel("Panel", ui)->gameObject();
  ViewUtils::Hide(panel);
  EXPECT_FALSE(panel->activeSelf());
  ViewUtils::Show(panel);
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
