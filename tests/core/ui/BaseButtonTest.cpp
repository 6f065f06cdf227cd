/*
 * Plays pointer gestures into a headless engine and checks what a button makes of them: its scale,
 * sprites, sound, reported states and click handlers. The scenes are built through AddButton,
 * whose configure step sets fields before the button wakes; the fixture's Down, Move, Up and
 * Frames then move time on. Reports and toolkit clicks gather in members shared by all buttons of
 * a scene, and Take empties the reports so the next check starts afresh. A frame lasts 1/30 s, so
 * frame counts stand for real waits. Toggles reuses these helpers to test a two-faced switch on
 * top of such a button.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreUiFixture.h"
#include "core/audio/SoundManagerEntity.h"
#include "core/channels/EnumCommon.h"
#include "core/ui/BaseButton.h"
#include "core/ui/ToggleButton.h"
#include "engine/log/Log.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Resources.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/ScrollRect.h"

namespace {

using Names = std::vector<std::string>;

// The rectangle covers the whole 4 x 4 texture. The name lets a test recognise a sprite to which
// it kept no pointer.
std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
  auto texture = Resources::RegisterTexture("Test/" + name, 4, 4);
  auto sprite = Sprite::Create(texture, Rect(0, 0, 4, 4), Vector2(0, 0));
  sprite->SetName(name);
  return sprite;
}

class Buttons : public CoreUi {
 protected:
  // A 100 x 100 button at the screen's centre (or where asked), set up by configure before it wakes.
  BaseButton* AddButton(const std::string& name, const std::function<void(BaseButton*)>& configure = {},
                        Vector2 centrePx = kCentre, RectTransform* parent = nullptr) {
    RectTransform* rt = Panel(name, centrePx, {100, 100}, parent);
    auto* b = rt->gameObject()->AddComponent<BaseButton>();
    // Runs while the scene is still being filled, so whatever it sets is in place when the button
    // wakes. Settings that are read at waking, such as the sprites to swap, belong here and not
    // after Build.
    if (configure) configure(b);
    // SubscribeChanges passes on later changes without the current value: a new button leaves the
    // channel empty, and the first Down gives exactly PRESS_IN.
    b->eventObserver.SubscribeChanges([this, name](StateModel::BaseButton v) {
      channel.push_back(std::string(EnumCommon::Name(v)));
    });
    // Counts the toolkit's own clicks. They are separate from custom clicks: when a scroll view
    // takes the drag this stays at 0 while the custom handler still runs.
    b->onClick.Add([this] { ++clicks; });
    return b;
  }
  // The scene's sound component with the interface clips the buttons use.
  void AddSound() {
    // Both clips have to be registered under this folder before LoadClips runs below.
    for (const char* clip : {"select", "cancel"})
      Resources::RegisterClip(SoundManagerEntity::kClipFolder + std::string(clip), 0.2f);
    auto* entity = GameObject::Create("SoundManager")->AddComponent<SoundManagerEntity>();
    entity->LoadClips();
    sound = entity;
  }
  // Needs AddSound first, since sound is null until then.
  int Plays(const std::string& clip) { return sound->soundMap.at(clip)->playCount(); }
  // Swapping with an empty list returns the names gathered so far and clears the channel in one
  // step, so each check covers just the time since the previous Take.
  Names Take() {
    Names out;
    out.swap(channel);
    return out;
  }
  // Runs frames and gives the largest x scale of the button seen at their ends.
  float MaxScaleOver(BaseButton* b, int frames) {
    // Starts from the present scale, so a call with 0 frames reads it without moving time on, and
    // a peak already reached in the release frame is not missed.
    float most = b->transform()->localScale().x;
    for (int i = 0; i < frames; ++i) {
      Frames();
      most = std::max(most, b->transform()->localScale().x);
    }
    return most;
  }

  Names channel;
  int clicks = 0;
  // Set by AddSound and not owned here; the scene's game object holds the component.
  SoundManagerEntity* sound = nullptr;
};

TEST_F(Buttons, ATapShrinksThenBouncesAndClicksWithItsSound) {
  BaseButton* b = nullptr;
  Build([&] {
    AddSound();
    b = AddButton("PlayButton");
  });
  Down(kCentre);
  EXPECT_EQ(Take(), (Names{"PRESS_IN"}));
  // Down has already run one frame, so the shrink has had 9 frames, 0.3 s, to settle at 0.92.
  Frames(8);
  EXPECT_NEAR(b->transform()->localScale().x, 0.92f, 1e-4f);
  EXPECT_NEAR(b->transform()->localScale().y, 0.92f, 1e-4f);
  EXPECT_FLOAT_EQ(b->transform()->localScale().z, 1);
  EXPECT_EQ(clicks, 0);

  Up(kCentre);
  EXPECT_EQ(Take(), (Names{"PRESS_END"}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Plays("select"), 1);
  // The bounce overshoots to 1.16 and has to be over within these 10 frames, a third of a second,
  // because the next line expects exactly 1 again.
  EXPECT_NEAR(MaxScaleOver(b, 10), 1.16f, 1e-3f);
  EXPECT_EQ(b->transform()->localScale(), Vector3::one());
  // The press point is kept in screen pixels and outlives the release.
  EXPECT_EQ(b->pressInPoint, kCentre);
}

// Leaving the button ends the press look at once but not the gesture: PRESS_OUT comes with the
// move, PRESS_END still comes with the release, and isPressOut stays set between the two.
TEST_F(Buttons, APressDraggedOffGivesPressOutAndNoBounceOrClick) {
  BaseButton* b = nullptr;
  Build([&] { b = AddButton("PlayButton"); });
  Down(kCentre);
  Frames(8);
  // The button reaches 50 pixels from its centre, so 200 is well outside it.
  Move(kCentre + Vector2(200, 0));
  EXPECT_TRUE(b->isPressOut);
  // With 0 frames this is the scale right after the leaving move. It is still close to 0.92, which
  // shows that the button eases back and does not jump; five more frames bring it to exactly 1.
  EXPECT_NEAR(MaxScaleOver(b, 0), 0.92f, 0.02f);
  Frames(5);
  EXPECT_EQ(b->transform()->localScale(), Vector3::one());
  Up(kCentre + Vector2(200, 0));
  // A release away from the button must not overshoot, unlike the 1.16 of a proper tap.
  EXPECT_LE(MaxScaleOver(b, 10), 1.0f);
  EXPECT_EQ(Take(), (Names{"PRESS_IN", "PRESS_OUT", "PRESS_END"}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->isPressOut);

  // Coming back onto the button before the release presses it in again, and the release clicks.
  Down(kCentre);
  Move(kCentre + Vector2(200, 0));
  Move(kCentre + Vector2(10, 0));
  Up(kCentre + Vector2(10, 0));
  EXPECT_EQ(Take(), (Names{"PRESS_IN", "PRESS_OUT", "PRESS_IN", "PRESS_END"}));
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(MaxScaleOver(b, 10), 1.16f, 1e-3f);
}

// Switching the animation off must leave the rest of the press handling alone, so reports and the
// click are checked beside the scale.
TEST_F(Buttons, WithoutScaleActionTheChannelStillReports) {
  BaseButton* b = nullptr;
  Build([&] { b = AddButton("PlayButton", [](BaseButton* x) { x->useScaleAction = false; }); });
  Down(kCentre);
  float most = MaxScaleOver(b, 5);
  Up(kCentre);
  // Joins the peaks of the press and the release phases. A bounce in either would lift the result
  // above 1.
  most = std::max(most, MaxScaleOver(b, 10));
  EXPECT_FLOAT_EQ(most, 1);
  EXPECT_EQ(b->transform()->localScale(), Vector3::one());
  EXPECT_EQ(Take(), (Names{"PRESS_IN", "PRESS_END"}));
  EXPECT_EQ(clicks, 1);
}

// The three buttons are 200 pixels apart and 100 wide, so no tap can reach a neighbour. They share
// one click counter: three taps give 3 clicks but one play of each clip, so the third button
// clicked without adding to either count.
TEST_F(Buttons, TheClickSoundFollowsSoundIdAndNeedsTheSoundComponent) {
  Build([&] {
    AddSound();
    AddButton("SelectButton", {}, kCentre + Vector2(-200, 0));
    AddButton("CancelButton", [](BaseButton* x) { x->soundId = "cancel"; });
    AddButton("SilentButton", [](BaseButton* x) { x->soundId = ""; }, kCentre + Vector2(200, 0));
  });
  Tap(kCentre + Vector2(-200, 0));
  Tap(kCentre);
  Tap(kCentre + Vector2(200, 0));
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(Plays("select"), 1);
  EXPECT_EQ(Plays("cancel"), 1);

  // Once the sound component is gone, clicks stay silent and ask for nothing.
  Destroy(sound->gameObject());
  // Drops lines logged earlier, so the emptiness check below speaks for this one tap.
  LogSink::Clear();
  Tap(kCentre + Vector2(-200, 0));
  EXPECT_EQ(clicks, 4);
  EXPECT_TRUE(LogSink::Lines().empty());
}

// In toggle mode a click adds a report after PRESS_END, and it names the state being left: the
// first click turns the button to pressed yet reports CLICK_NORMAL, the second turns it back and
// reports CLICK_PRESSED.
TEST_F(Buttons, ToggleModeReportsTheStateBeforeEachClickAndAlternatesItsLooks) {
  auto normal = MakeSprite("normal");
  auto pressed = MakeSprite("pressed");
  BaseButton* b = nullptr;
  std::vector<bool> looks;
  Build([&] {
    b = AddButton("SoundButton", [&](BaseButton* x) {
      x->toggleButton = true;
      x->SetTransition(Selectable::Transition::SpriteSwap);
      x->SetSpriteState(SpriteState{nullptr, pressed, nullptr, nullptr});
      x->GetComponent<Image>()->SetSprite(normal);
    });
  });
  // Unlike the channel, this subscription delivers the current value at once. That is why looks
  // ends with three entries for two clicks: the initial false, then true and false.
  b->pressChanged.Subscribe([&](bool on) { looks.push_back(on); });
  Tap(kCentre);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(b->image->sprite(), pressed);
  Frames(3);
  // Hover and release transitions of the toolkit do not take the pressed look away.
  EXPECT_EQ(b->image->sprite(), pressed);
  Tap(kCentre);
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(b->image->sprite(), normal);
  EXPECT_EQ(Take(), (Names{"PRESS_IN", "PRESS_END", "CLICK_NORMAL", "PRESS_IN", "PRESS_END", "CLICK_PRESSED"}));
  EXPECT_EQ(looks, (std::vector<bool>{false, true, false}));

  // Outside toggle mode the toggle step changes nothing.
  b->toggleButton = false;
  EXPECT_FALSE(b->togglePress());
  EXPECT_TRUE(Take().empty());
}

// On waking the button takes over the toolkit's sprite set, keeps the sprites in its own fields
// and empties the toolkit's pressed slot. From then on the image changes through the button's
// state calls, and the interactable flag decides which of them may show.
TEST_F(Buttons, SpriteSwapLooksAreTheButtonsOwn) {
  auto normal = MakeSprite("normal");
  auto pressed = MakeSprite("pressed");
  auto disabled = MakeSprite("disabled");
  auto temp = MakeSprite("temp");
  BaseButton* b = nullptr;
  Build([&] {
    b = AddButton("NextButton", [&](BaseButton* x) {
      x->SetTransition(Selectable::Transition::SpriteSwap);
      x->SetSpriteState(SpriteState{MakeSprite("highlighted"), pressed, nullptr, disabled});
      x->GetComponent<Image>()->SetSprite(normal);
      x->tempSprite = temp;
    });
  });
  Frames();
  EXPECT_TRUE(b->isSwapSprite);
  EXPECT_EQ(b->baseSprite, normal);
  EXPECT_EQ(b->normalSprite, normal);
  EXPECT_EQ(b->pressedSprite, pressed);
  EXPECT_EQ(b->disabledSprite, disabled);
  // This sprite was made inside configure without a pointer being kept, so it is compared by name.
  EXPECT_EQ(b->highlightedSprite->name(), "highlighted");
  // The toolkit no longer swaps by itself: a held press shows no override.
  EXPECT_FALSE(b->spriteState().pressedSprite);
  Down(kCentre);
  EXPECT_FALSE(b->image->overrideSprite());
  EXPECT_EQ(b->image->activeSprite(), normal);
  Up(kCentre);

  b->ToTempState();
  EXPECT_TRUE(b->isTemp());
  EXPECT_EQ(b->image->sprite(), temp);
  // Clears the temporary flag as well as restoring the picture.
  b->ToNormalState();
  EXPECT_FALSE(b->isTemp());
  EXPECT_EQ(b->image->sprite(), normal);

  // The disabled look appears within the call; no frame has to pass.
  b->SetInteractable(false);
  EXPECT_EQ(b->image->sprite(), disabled);
  // Not interactable: the temporary flag is kept but the look stays; the pressed look is refused.
  b->ToTempState();
  EXPECT_TRUE(b->isTemp());
  EXPECT_EQ(b->image->sprite(), disabled);
  b->ToPressState();
  EXPECT_FALSE(b->isPressed());
  EXPECT_FALSE(b->pressChanged.Value());
  // Interactable again, the held temporary flag shows the temporary look.
  b->SetInteractable(true);
  EXPECT_EQ(b->image->sprite(), temp);

  // Replacing the normal sprite is followed by a state call, which puts the new sprite on the
  // image and drops the temporary look left from above.
  b->setNormalSprite(MakeSprite("other"));
  b->ToNormalState();
  EXPECT_EQ(b->image->sprite()->name(), "other");
}

TEST_F(Buttons, ANonInteractableButtonGivesNoFeedback) {
  BaseButton* b = nullptr;
  Build([&] { b = AddButton("PlayButton", [](BaseButton* x) { x->SetInteractable(false); }); });
  Down(kCentre);
  float most = MaxScaleOver(b, 5);
  Up(kCentre);
  // Takes the larger peak of press and release; anything above 1 would be a bounce.
  EXPECT_FLOAT_EQ(std::max(most, MaxScaleOver(b, 10)), 1);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(clicks, 0);
  // Neither press flag may stay set, or a later release could be taken for the end of a press that
  // never counted.
  EXPECT_FALSE(b->mouseDown || b->xMouseDown);
}

// Changing the interactable flag copies just the alpha of the matching colour to the listed
// children. The label starts pure red, so an unchanged red channel shows that its own tint
// survives.
TEST_F(Buttons, ChildrenTakeTheAlphaOfTheNormalOrDisabledColour) {
  BaseButton* b = nullptr;
  Image* label = nullptr;
  Build([&] {
    b = AddButton("MapButton");
    label = Panel("Label", kCentre, {50, 20}, static_cast<RectTransform*>(b->transform()))->gameObject()
                ->GetComponent<Image>();
    label->SetColor(Color(1, 0, 0, 1));
    // A child follows the alpha because it is listed here; the label is added before the button
    // wakes.
    b->children.push_back(MakeRef(label->gameObject()));
  });
  b->SetInteractable(false);
  EXPECT_FLOAT_EQ(label->color().a, b->colors().disabledColor.a);
  EXPECT_FLOAT_EQ(label->color().r, 1);
  b->SetInteractable(true);
  EXPECT_FLOAT_EQ(label->color().a, b->colors().normalColor.a);
  b->ChagenChildrenAlpha(0.25f);
  EXPECT_EQ(label->color(), Color(1, 0, 0, 0.25f));
}

TEST_F(Buttons, ThePressedLookSurvivesDeactivationAndTheScaleIsReset) {
  auto pressed = MakeSprite("pressed");
  BaseButton* b = nullptr;
  Build([&] {
    b = AddButton("TabButton", [&](BaseButton* x) {
      x->SetTransition(Selectable::Transition::SpriteSwap);
      x->SetSpriteState(SpriteState{nullptr, pressed, nullptr, nullptr});
      x->GetComponent<Image>()->SetSprite(MakeSprite("normal"));
    });
  });
  Frames();
  b->ToPressState();
  // Stands for a press animation cut off halfway, which hiding and showing must not leave behind.
  b->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
  b->Hide();
  EXPECT_FALSE(b->gameObject()->activeSelf());
  // Wipes the picture while the button is hidden, so the pressed sprite seen after Show must have
  // been put back from the remembered state.
  b->image->SetSprite(nullptr);
  b->Show();
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(b->image->sprite(), pressed);
  EXPECT_EQ(b->transform()->localScale(), Vector3::one());
}

// Both releases stay on the button, which reaches 50 pixels from its centre, so distance alone
// separates the cases. At 100 dots per inch, 5 pixels are 0.05 inch and count as a click; 15
// pixels are 0.15 inch and do not.
TEST_F(Buttons, DragTolerantClickJudgesOnlyTheDistanceFromPressToRelease) {
  struct Case {
    float releaseAt;
    bool click;
  };
  for (Case c : {Case{5, true}, Case{15, false}}) {
    SCOPED_TRACE(c.releaseAt);
    // Each case gets a fresh engine. Pointers into the previous scene are dead after this, so b is
    // declared inside the loop.
    Restart();
    channel.clear();
    BaseButton* b = nullptr;
    int called = 0;
    Build([&] { b = AddButton("ItemButton"); });
    b->SetCustomClick([&] { ++called; });
    Gesture(kCentre, kCentre + Vector2(0, c.releaseAt), 2);
    EXPECT_EQ(called, c.click ? 1 : 0);
    EXPECT_EQ(b->pressOutPoint, kCentre + Vector2(0, c.releaseAt));
    EXPECT_FALSE(b->xMouseDown);
  }
}

// The finger wanders 60 pixels away but is released 5 pixels from the press. Just these two points
// are compared, so the detour does not spoil the custom click.
TEST_F(Buttons, ADragTolerantButtonInAScrollViewClicksWhenTheFingerComesBack) {
  BaseButton* b = nullptr;
  int called = 0;
  Build([&] {
    RectTransform* view = Panel("Scroll View", kCentre, {400, 400});
    RectTransform* content = Panel("Content", kCentre, {400, 800}, view);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    b = AddButton("StageButton", {}, kCentre, content);
  });
  b->SetCustomClick([&] { ++called; });
  Down(kCentre);
  Move(kCentre + Vector2(0, 30));
  Move(kCentre + Vector2(0, 60));
  Move(kCentre + Vector2(0, 5));
  Up(kCentre + Vector2(0, 5));
  EXPECT_EQ(called, 1);
  // The scroll view took the drag, so the toolkit's own click never came.
  EXPECT_EQ(clicks, 0);
  // CLICK is the report of a custom click. A plain tap on a button without one ends at PRESS_END.
  EXPECT_EQ(Take(), (Names{"PRESS_IN", "PRESS_END", "CLICK"}));

  // The same drag released far from the press is no click.
  Down(kCentre);
  Move(kCentre + Vector2(0, 60));
  Up(kCentre + Vector2(0, 60));
  EXPECT_EQ(called, 1);
}

// Handlers do not add up: the second call replaces the first, so one tap runs one handler.
TEST_F(Buttons, SettingACustomClickAgainEndsTheEarlierOne) {
  BaseButton* b = nullptr;
  Build([&] { b = AddButton("ItemButton"); });
  Names calls;
  b->SetCustomClick([&] { calls.push_back("first"); });
  b->SetCustomClick([&] { calls.push_back("second"); });
  Tap(kCentre);
  EXPECT_EQ(calls, (Names{"second"}));

  b->UnSetCustomClick();
  EXPECT_FALSE(b->useCustomClick);
  Tap(kCentre);
  EXPECT_EQ(calls, (Names{"second"}));
  // The one subscriber left is the recording one from AddButton, so the custom click has removed
  // its own subscription.
  EXPECT_EQ(b->eventObserver.subscriberCount(), 1u);
}

TEST_F(Buttons, OneShotClickRunsOnceAndArmingAgainReplacesTheArmedOne) {
  BaseButton* b = nullptr;
  Build([&] { b = AddButton("YesButton"); });
  Names calls;
  b->OnceClick([&] { calls.push_back("first"); });
  b->OnceClick([&] { calls.push_back("second"); });
  Tap(kCentre);
  Tap(kCentre);
  EXPECT_EQ(calls, (Names{"second"}));
  // The armed action is emptied once it has run, which is why the second tap adds nothing.
  EXPECT_FALSE(b->tempAction);

  // The canceller takes the armed handler away.
  Disposable cancel = b->OnceClick([&] { calls.push_back("cancelled"); });
  cancel.Dispose();
  b->OnceClick([&] { calls.push_back("reset"); });
  b->ResetOnceClick();
  Tap(kCentre);
  EXPECT_EQ(calls, (Names{"second"}));

  // A handler that arms the next one runs once per click, not again within the same click.
  std::function<void()> again = [&] {
    calls.push_back("again");
    // Arms itself again from inside its own call. The old action therefore has to be cleared
    // before the handler runs; clearing it afterwards would wipe out the new one.
    b->OnceClick(again);
  };
  b->OnceClick(again);
  Tap(kCentre);
  EXPECT_EQ(calls, (Names{"second", "again"}));
  Tap(kCentre);
  EXPECT_EQ(calls, (Names{"second", "again", "again"}));
  // Five taps in this test gave five toolkit clicks: disarming a one-shot handler does not stop
  // the button from clicking.
  EXPECT_EQ(clicks, 5);
}

TEST_F(Buttons, DelayedOneShotClickIgnoresClicksInTheFirstHalfSecond) {
  BaseButton* b = nullptr;
  Build([&] { b = AddButton("OkButton"); });
  int runs = 0;
  b->SetDelayOnceClick([&] { ++runs; });
  Frames(7);
  Tap(kCentre);  // released at 0.3 s
  EXPECT_EQ(runs, 0);
  Frames(7);
  Tap(kCentre);  // released at 0.6 s
  EXPECT_EQ(runs, 1);
  Tap(kCentre);
  EXPECT_EQ(runs, 1);

  // Setting it again restarts the wait; cancelling before it ends never arms the handler.
  b->SetDelayOnceClick([&] { ++runs; });
  Frames(10);
  // Adds 10 and not 1, so a wrong result tells which handler ran: 2 would mean the first, 11 the
  // second.
  b->SetDelayOnceClick([&] { runs += 10; });
  // 20 frames, 0.67 s, have passed since the first call but just 10, 0.33 s, since the second, so
  // the cancel below falls within the restarted wait.
  Frames(10);
  b->UnSetDelayOnceClick();
  // One second, long enough for either wait to have ended had it not been cancelled.
  Frames(30);
  Tap(kCentre);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(b->tempAction);
}

TEST_F(Buttons, AnExpandedClickAreaTakesPressesAroundTheButton) {
  // The template is registered before Build because the button looks it up while waking. Its image
  // is fully transparent and still takes pointer hits.
  Resources::Register<Prefab>(BaseButton::kClickAreaPrefab, std::make_shared<Prefab>(Prefab{"ButtonClickArea", [] {
                                GameObject* go = CreateUiObject("ButtonClickArea");
                                go->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0));
                                return go;
                              }}));
  BaseButton* b = nullptr;
  Build([&] { b = AddButton("PrevButton", [](BaseButton* x) { x->expandClickableSize = 40; }); });
  Transform* area = b->transform()->Find("ButtonClickArea(Clone)");
  ASSERT_NE(area, nullptr);
  auto* rt = static_cast<RectTransform*>(area);
  // The 40 is added to the whole side, not to each edge: 100 + 40 = 140. The area thus reaches 70
  // pixels from the centre, so the tap at 65 hits and the one at 75 misses.
  EXPECT_EQ(rt->rect().width, 140);
  EXPECT_EQ(rt->rect().height, 140);
  EXPECT_EQ(rt->anchoredPosition3D(), Vector3::zero());

  Tap(kCentre + Vector2(65, -65));
  EXPECT_EQ(Take(), (Names{"PRESS_IN", "PRESS_END"}));
  EXPECT_EQ(clicks, 1);
  Tap(kCentre + Vector2(75, 0));
  EXPECT_EQ(clicks, 1);
}

// Without the template the button logs its path, adds no child and keeps its normal area.
TEST_F(Buttons, AMissingClickAreaTemplateIsReportedAndTheButtonStillWorks) {
  BaseButton* b = nullptr;
  Build([&] { b = AddButton("PrevButton", [](BaseButton* x) { x->expandClickableSize = 40; }); });
  EXPECT_TRUE(LogSink::Contains("Prefabs/ButtonClickArea"));
  EXPECT_EQ(b->transform()->childCount(), 0);
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ADestroyedButtonLeavesTheInputManager) {
  BaseButton* b = nullptr;
  // With useCustomClick already set at waking, the button adds its own handler to the input
  // manager's OnUp; destroying it must take exactly that one away.
  Build([&] { b = AddButton("ItemButton", [](BaseButton* x) { x->useCustomClick = true; }); });
  size_t withButton = input().OnUp.count();
  b->SetDelayOnceClick([] { FAIL() << "a destroyed button's delayed handler ran"; });
  // The press is under way when the button is destroyed, so the release below comes without its
  // owner.
  Down(kCentre);
  Destroy(b->gameObject());
  EXPECT_EQ(input().OnUp.count(), withButton - 1);
  Up(kCentre);
  // Outlasts the half-second wait, so a delayed handler still pending would run and fail the test.
  Frames(30);
}

TEST_F(Buttons, UnSubscribeEndsTheStoredHandleAndKeepsIt) {
  BaseButton* b = nullptr;
  Build([&] { b = AddButton("CloseButton"); });
  // Nothing is stored yet; the call must cope with an empty handle.
  b->UnSubscribe();
  int ended = 0;
  b->disposable = Disposable([&] { ++ended; });
  // The handle stays in its field after being ended, so a second call reaches it again, yet its
  // action runs once.
  b->UnSubscribe();
  b->UnSubscribe();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(static_cast<bool>(b->disposable));
}

class Toggles : public Buttons {
 protected:
  // The button and both faces are linked before the scene wakes. The custom argument picks the
  // click route and ends up in the button's useCustomClick; callback records the value after each
  // flip.
  ToggleButton* AddToggle(bool custom) {
    BaseButton* bg = AddButton("SoundToggle");
    auto* t = bg->gameObject()->AddComponent<ToggleButton>();
    t->bgButton = MakeRef(bg);
    t->buttonOn = MakeRef(CreateUiObject("On", bg->transform()));
    t->buttonOff = MakeRef(CreateUiObject("Off", bg->transform()));
    t->isCustomClick = custom;
    t->callback = [this](bool on) { values.push_back(on); };
    return t;
  }
  // True when exactly the wanted face is active; both on or both off fails either way.
  static bool Shows(const ToggleButton* t, bool on) {
    return t->buttonOn->activeSelf() == on && t->buttonOff->activeSelf() == !on;
  }
  std::vector<bool> values;
};

// Runs the same steps over both click routes, which must behave alike. The switch starts off, so
// two taps give true, then false.
TEST_F(Toggles, EachClickFlipsTheValueAndTheFacesFollow) {
  for (bool custom : {false, true}) {
    SCOPED_TRACE(custom ? "drag-tolerant click" : "toolkit click");
    Restart();
    values.clear();
    ToggleButton* t = nullptr;
    Build([&] { t = AddToggle(custom); });
    Frames();
    EXPECT_TRUE(Shows(t, false));
    Tap(kCentre);
    EXPECT_TRUE(t->isOn.Value());
    EXPECT_TRUE(Shows(t, true));
    Tap(kCentre);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Shows(t, false));
    EXPECT_EQ(t->bgButton->useCustomClick, custom);

    // Setting the value moves the faces without the callback; forcing a face leaves the value alone.
    t->isOn.SetValue(true);
    EXPECT_TRUE(Shows(t, true));
    t->ForceUpdateOff();
    EXPECT_TRUE(Shows(t, false));
    EXPECT_TRUE(t->isOn.Value());
    t->ForceUpdateOn();
    EXPECT_TRUE(Shows(t, true));
    // Still the two values from the taps: neither SetValue nor the forced faces reached the
    // callback.
    EXPECT_EQ(values.size(), 2u);
  }
}

}  // namespace
