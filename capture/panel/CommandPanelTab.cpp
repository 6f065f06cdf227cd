/*
 * Runs the three command columns as one stack of cards and ties them, the shutter bar and the
 * on-screen buttons to the rest of the game screen. Init finds the parts and fills
 * commandPanelList; Start then gives each column its program and subscribes to the controls Init
 * found, so Init has to come first. Clicks come back out as events of this set, apart from tab
 * clicks and taps on a column, which are handled here. ShowTab decides the front card and writes
 * currentTabState, which later picks the column for new or cleared commands. The To...State
 * methods and the intro and outro move everything between shooting and playing.
 */
#include "capture/panel/CommandPanelTab.h"

#include <algorithm>
#include <string>

#include "capture/panel/ShutterBar.h"
#include "capture/program/VexbitModel.h"
#include "core/catalogue/StageInfo.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/TutorialModel.h"
#include "engine/log/Log.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/preview/StageName.h"

namespace {

using Stage = GameViewUtil::Stage;
using SnackType = GameViewUtil::SnackType;

// Times are in seconds. In the intro the A button rises from 0.2 to 0.5 and the B button, one
// stagger later, from 0.32 to 0.62, so both settle after the 0.24 slide of the base. In the outro
// the buttons are gone at 0.2, while the base starts at 0.1 and arrives at 0.5.
constexpr float kIntroSeconds = 0.24f;
constexpr float kOutroSeconds = 0.4f;
constexpr float kOutroDelay = 0.1f;
constexpr float kButtonDrop = 30;
constexpr float kButtonRiseSeconds = 0.3f;
constexpr float kButtonFadeInSeconds = 0.15f;
constexpr float kButtonDelay = 0.2f;
constexpr float kButtonStagger = 0.12f;
constexpr float kButtonOutSeconds = 0.2f;

// The first three conditional stages use the A button only.
bool UsesOnlyA(Stage stage) { return stage == Stage::IF_1 || stage == Stage::IF_2 || stage == Stage::IF_3; }

// Sequence and loop stages have no button programs.
bool HasNoButtonPrograms(Stage stage) {
  // The answer comes from the stage's type, not from a list of stages as in UsesOnlyA.
  // UpdateTabVisible and ToGameState both ask here, so they agree on which stages get the A/B
  // buttons.
  const SnackType type = StageInfo::GetStageSnackType(stage);
  return type == SnackType::SEQUENCE || type == SnackType::LOOP;
}

// Looks up a path from self and takes the component there. A missing object or a missing component
// both give an empty Ref, which is why the users of these fields test them before each call.
template <typename T>
Ref<T> Sibling(Transform* self, const char* path) {
  Transform* found = self->Find(path);
  return MakeRef(found ? found->gameObject()->GetComponent<T>() : nullptr);
}

// The two overloads accept an absent object or button and then do nothing, so callers can switch
// optional scene parts without testing them first.
void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetActive(const Ref<BaseButton>& button, bool active) {
  if (button) button->gameObject()->SetActive(active);
}

// Moves the target under an overlay root and returns the record needed to put it back. With no
// target nothing moves and the record is a default one, so callers get a value either way.
ParentChangeData Lift(Transform* target, Transform* root) {
  return target ? ViewUtils::ChangeParent(target, root, -1, false) : ParentChangeData{};
}

ParentChangeData Lift(const Ref<BaseButton>& button, Transform* root) {
  return Lift(button ? button->transform() : nullptr, root);
}

}  // namespace

// Visits the columns in list order, PROGRAM, A, B, and skips empty entries. The list keeps its
// empty entries so that the positions still match the programs.
void CommandPanelTab::EachColumn(const std::function<void(CommandPanel*)>& action) const {
  for (const Ref<CommandPanel>& column : commandPanelList)
    if (CommandPanel* c = column.get()) action(c);
}

// Turns a position into a column. An index outside the list is logged and gives null; an index
// inside it can still give null when that entry is empty, so the result has to be tested in both
// cases.
CommandPanel* CommandPanelTab::Column(int index) const {
  if (index < 0 || index >= static_cast<int>(commandPanelList.size())) {
    LogWarning("CommandPanelTab: no column " + std::to_string(index));
    return nullptr;
  }
  return commandPanelList[index].get();
}

void CommandPanelTab::Init() {
  Transform* t = transform();
  ShotShutterButton = Sibling<BaseButton>(t, "../ShotShutterButton");
  ShotOkButton = Sibling<BaseButton>(t, "../ShotOkButton");
  ShotCancelButton = Sibling<BaseButton>(t, "../ShotCancelButton");
  shutterBar = Sibling<ShutterBar>(t, "../ShutterBar");
  if (ShutterBar* bar = shutterBar.get()) bar->Init();
  Transform* ab = t->Find("../ABButtons");
  abButtons = MakeRef(ab ? ab->gameObject() : nullptr);
  if (ab) {
    aButton = Sibling<BaseButton>(ab, "AButton");
    bButton = Sibling<BaseButton>(ab, "BButton");
  }
  // The resting places are read here, before any animation has shifted the buttons.
  // StartIntroAnimation later places the buttons from these two values.
  if (RectTransform* a = ViewUtils::GetRect(aButton.get())) offsetAButtonPos = a->anchoredPosition();
  if (RectTransform* b = ViewUtils::GetRect(bButton.get())) offsetBButtonPos = b->anchoredPosition();
  SetActive(ShotShutterButton, false);
  SetActive(ShotOkButton, false);
  SetActive(ShotCancelButton, false);
  // This order is a contract: index 0 is PROGRAM, 1 is A and 2 is B. InitTab pairs it with its own
  // table, and several methods cast a TabState straight to a position in this list.
  commandPanelList = {LeftColumnProgram, LeftColumnA, LeftColumnB};
  EachColumn([&](CommandPanel* column) { column->Init(); });
  commandPanel = LeftColumnProgram;
}

// Both buttons start in their temp state; EnableAButton and EnableBButton bring them to the normal
// one.
void CommandPanelTab::Start() {
  InitTab();
  InitButtonInteraction();
  DisableAButton();
  DisableBButton();
}

// Gives each column its program and its height in the stack, then draws the stack to match. With
// three columns the heights are 2 for PROGRAM, 1 for A and 0 for B, so the highest number is the
// front card. The tabs table has three entries and must cover the whole list.
void CommandPanelTab::InitTab() {
  const StateModel::TabState tabs[] = {StateModel::TabState::PROGRAM, StateModel::TabState::A,
                                       StateModel::TabState::B};
  Ref<CommandPanelTab> self = MakeRef(this);
  for (size_t i = 0; i < commandPanelList.size(); ++i) {
    CommandPanel* column = commandPanelList[i].get();
    if (!column) continue;
    column->tabState = tabs[i];
    column->tabIndex = static_cast<int>(commandPanelList.size() - 1 - i);
    Ref<CommandPanel> chosen = commandPanelList[i];
    column->OnTabClick.Subscribe([self, chosen](Component*) {
      if (CommandPanelTab* set = self.get()) set->ShowTab(chosen.get(), kTabSwitchSeconds);
    }).AddTo(lifetime());
  }
  // PROGRAM is drawn last, in front.
  for (auto it = commandPanelList.rbegin(); it != commandPanelList.rend(); ++it)
    if (*it) (*it)->transform()->SetAsLastSibling();
}

// Passes a button's click on as the set's event chosen by the member pointer. With buttonIsSender
// the handler receives the button itself, otherwise the set. Both references are resolved at click
// time, and the subscription is tied to this component's lifetime.
void CommandPanelTab::Relay(BaseButton* button, PanelEvent CommandPanelTab::*event, bool buttonIsSender) {
  if (!button) return;
  Ref<CommandPanelTab> self = MakeRef(this);
  Ref<BaseButton> sender = MakeRef(button);
  button->onClick.Subscribe([self, sender, event, buttonIsSender] {
    CommandPanelTab* set = self.get();
    if (!set) return;
    Component* from = buttonIsSender ? static_cast<Component*>(sender.get()) : set;
    (set->*event).Invoke(from);
  }).AddTo(lifetime());
}

void CommandPanelTab::InitButtonInteraction() {
  Ref<CommandPanelTab> self = MakeRef(this);
  if (BaseButton* play = gamePlayButton.get()) {
    play->onClick.Subscribe([self] {
      CommandPanelTab* set = self.get();
      if (!set) return;
      // Listeners run before the button is hidden, and the button is looked up again afterwards
      // rather than kept across their code.
      set->OnPlayButtonClick.Invoke(set);
      if (BaseButton* button = set->gamePlayButton.get()) button->Hide();
    }).AddTo(lifetime());
  }
  for (const Ref<CommandPanel>& ref : commandPanelList) {
    CommandPanel* column = ref.get();
    if (!column) continue;
    column->OnShotClick.Subscribe([self](Component* sender) {
      if (CommandPanelTab* set = self.get()) set->OnShotClick.Invoke(sender);
    }).AddTo(lifetime());
    // A tap on any column switches all three between icons and lines.
    column->OnPanelClick.Subscribe([self](Component*) {
      CommandPanelTab* set = self.get();
      if (!set) return;
      // The set's own flag is flipped and pushed to all columns, so they end up in the same view
      // even if one of them had been switched on its own.
      set->isActionMode = !set->isActionMode;
      set->ChangePanel(set->isActionMode);
    }).AddTo(lifetime());
  }
  Relay(aButton.get(), &CommandPanelTab::OnAButtonClick, true);
  Relay(bButton.get(), &CommandPanelTab::OnBButtonClick, true);
  Relay(ShotOkButton.get(), &CommandPanelTab::OnShotOkButtonClick, false);
  Relay(ShotCancelButton.get(), &CommandPanelTab::OnShotCancelButtonClick, false);
  if (ShutterBar* bar = shutterBar.get()) {
    // Each row pairs an event of the shutter bar with the event of this set that repeats it. A new
    // control on the bar needs one more row here; the sender becomes the set, not the bar.
    const std::pair<PanelEvent ShutterBar::*, PanelEvent CommandPanelTab::*> relays[] = {
        {&ShutterBar::OnShotShutterButtonClick, &CommandPanelTab::OnShotShutterButtonClick},
        {&ShutterBar::OnShotBackButtonClick, &CommandPanelTab::OnShotBackButtonClick},
        {&ShutterBar::OnThumnbnailBgClick, &CommandPanelTab::OnThumnbnailBgClick},
        {&ShutterBar::OnPlusButtonClick, &CommandPanelTab::OnPlusButtonClick},
        {&ShutterBar::OnRemoveButtonClick, &CommandPanelTab::OnRemoveButtonClick},
    };
    for (const auto& [from, to] : relays) {
      // A structured binding cannot portably be captured by a lambda, so the member pointer is
      // copied into a plain variable first. The copy also outlives the local table.
      auto event = to;
      (bar->*from).Subscribe([self, event](Component*) {
        if (CommandPanelTab* set = self.get()) (set->*event).Invoke(set);
      }).AddTo(lifetime());
    }
  }
}

void CommandPanelTab::ShowTab(int index, float duration) {
  if (CommandPanel* column = Column(index)) ShowTab(column, duration);
}

// Brings a column to the front. The chosen column must be an entry of commandPanelList, because
// its position there is what the shutter bar is told.
void CommandPanelTab::ShowTab(CommandPanel* chosen, float duration) {
  if (!chosen) return;
  const auto found = std::find(commandPanelList.begin(), commandPanelList.end(), MakeRef(chosen));
  const int index = static_cast<int>(found - commandPanelList.begin());
  if (ShutterBar* bar = shutterBar.get()) bar->ChangeTab(index);

  std::vector<CommandPanel*> stack;
  for (const Ref<CommandPanel>& column : commandPanelList)
    if (column) stack.push_back(column.get());
  std::stable_sort(stack.begin(), stack.end(),
                   [](const CommandPanel* a, const CommandPanel* b) { return a->tabIndex < b->tabIndex; });
  // Only cards above the chosen one move, each down by one. From PROGRAM 2, A 1, B 0, choosing B
  // turns A into 0 and PROGRAM into 1, and B gets 2 when the timer fires. Choosing A instead only
  // lowers PROGRAM to 1, and B stays at 0. Choosing the front card moves nothing. The scroll area
  // is refreshed for every column, moved or not.
  for (CommandPanel* column : stack) {
    column->UpdateScrollBar();
    if (column->tabIndex <= chosen->tabIndex) continue;
    // A card above the chosen one slides out, drops its provisional pieces and comes back behind it.
    --column->tabIndex;
    column->RemoveTempCommand();
    column->HideMove(duration);
    column->HideTab();
  }

  timerDiposable.Dispose();
  Ref<CommandPanel> raised = MakeRef(chosen);
  const int top = static_cast<int>(commandPanelList.size()) - 1;
  // The chosen card takes the top height and its front look only after the given duration, when
  // the cards above it have finished sliding out. Raising it at once would put it in front of
  // cards that are still leaving.
  timerDiposable = Timer(duration, [raised, top] {
    if (CommandPanel* column = raised.get()) {
      column->tabIndex = top;
      column->ShowTab();
    }
  });

  // The current column and state change at once, without waiting for the timer, so commands added
  // during the slide already go to the chosen column.
  commandPanel = raised;
  currentTabState.SetValue(chosen->tabState);
  if (ShutterBar* bar = shutterBar.get()) bar->ShowRemoveButton();
}

// Provisional commands go to the column of currentTabState. The cast works only while the values
// of TabState follow the order of commandPanelList.
void CommandPanelTab::AddTempCommandText(const Codes& codes, bool noAnimation) {
  if (CommandPanel* column = Column(static_cast<int>(currentTabState.Value())))
    column->AddTempCommand(codes, noAnimation);
}

// Commits the provisional layer of every column, not just the front one, and returns the committed
// programs by position: 0 PROGRAM, 1 A, 2 B. A missing column gives an empty program so that the
// later ones keep their place.
std::vector<CommandPanelTab::Codes> CommandPanelTab::SaveTempCommand() {
  std::vector<Codes> programs;
  for (const Ref<CommandPanel>& column : commandPanelList)
    programs.push_back(column ? column->SaveTempCommand(true) : Codes{});
  return programs;
}

// Replaces the column's whole content with committed codes and without the pop-in animation;
// unlike AddTempCommandText, nothing is left to be saved.
void CommandPanelTab::AddCommandTextWithNoAction(int index, const Codes& codes) {
  if (CommandPanel* column = Column(index)) column->SetCommand(codes, true);
}

void CommandPanelTab::AddCommandTextWithNoAction(StateModel::TabState tabState, const Codes& codes) {
  AddCommandTextWithNoAction(static_cast<int>(tabState), codes);
}

// A negative index means all columns. ReadyExecute, EnableDeactiveTab and DisableDeactiveTab
// follow the same rule, whereas ShowShotButton and the highlight calls treat -1 as a bad index,
// log it and do nothing.
void CommandPanelTab::ClearCommandText(int index) {
  if (index >= 0) {
    if (CommandPanel* column = Column(index)) column->ClearCommandText();
    return;
  }
  EachColumn([&](CommandPanel* column) { column->ClearCommandText(); });
}

void CommandPanelTab::ClearCurrentTabCommandText() { ClearCommandText(static_cast<int>(currentTabState.Value())); }

void CommandPanelTab::ResetAllCommand(StateModel::TabState tabState) { ClearCommandText(static_cast<int>(tabState)); }

void CommandPanelTab::ReadyExecute(int index) {
  if (index >= 0) {
    if (CommandPanel* column = Column(index)) column->ReadyExecute();
    return;
  }
  EachColumn([&](CommandPanel* column) { column->ReadyExecute(); });
}

// The three execute methods each address a fixed column, whichever card is in front, so the main
// program and the button programs can be highlighted independently during a run.
void CommandPanelTab::executeLeftAction(int i) {
  if (CommandPanel* column = LeftColumnProgram.get()) column->ExecuteAction(i);
}

void CommandPanelTab::executeAAction(int i) {
  if (CommandPanel* column = LeftColumnA.get()) column->ExecuteAction(i);
}

void CommandPanelTab::executeBAction(int i) {
  if (CommandPanel* column = LeftColumnB.get()) column->ExecuteAction(i);
}

void CommandPanelTab::RestoreScriptColor() {
  EachColumn([&](CommandPanel* column) { column->RestoreScriptColor(); });
}

// Use this to change the view from outside: it records the mode that the next tap inverts.
// SetActionMode and SetScriptMode change the columns but leave this set's flag as it was.
void CommandPanelTab::ChangePanel(bool action) {
  isActionMode = action;
  if (action) {
    SetActionMode();
  } else {
    SetScriptMode();
  }
}

void CommandPanelTab::SetActionMode() {
  EachColumn([&](CommandPanel* column) { column->SetActionMode(); });
}

void CommandPanelTab::SetScriptMode() {
  EachColumn([&](CommandPanel* column) { column->SetScriptMode(); });
}

void CommandPanelTab::ShowAutoPanel() {
  EachColumn([&](CommandPanel* column) { column->ShowAutoPanel(); });
}

void CommandPanelTab::HideAutoPanel() {
  EachColumn([&](CommandPanel* column) { column->HideAutoPanel(); });
}

// Only the current column is refreshed here; ShowTab refreshes all of them when the front card
// changes.
void CommandPanelTab::UpdateScrollBar() {
  if (CommandPanel* column = commandPanel.get()) column->UpdateScrollBar();
}

void CommandPanelTab::ShowShotButton(int index) {
  if (CommandPanel* column = Column(index)) column->ShowShotButton();
}

void CommandPanelTab::HideShotButton(int index) {
  if (CommandPanel* column = Column(index)) column->HideShotButton();
}

void CommandPanelTab::EnableDeactiveTab(int index) {
  if (index >= 0) {
    if (CommandPanel* column = Column(index)) column->EnableDeactiveTab();
    return;
  }
  EachColumn([&](CommandPanel* column) { column->EnableDeactiveTab(); });
}

void CommandPanelTab::DisableDeactiveTab(int index) {
  if (index >= 0) {
    if (CommandPanel* column = Column(index)) column->DisableDeactiveTab();
    return;
  }
  EachColumn([&](CommandPanel* column) { column->DisableDeactiveTab(); });
}

void CommandPanelTab::ReadyTab(bool /*isTutorial*/) {
  if (CommandPanel* column = LeftColumnProgram.get()) column->ShowShotButton();
  ShowRemoveButton();
}

// Empties all columns, then brings PROGRAM back to the front. The state is PROGRAM as soon as this
// returns, but the card itself is raised only after kTabSwitchSeconds.
void CommandPanelTab::Reset() {
  ClearCommandText(-1);
  ShowTab(LeftColumnProgram.get(), kTabSwitchSeconds);
  DisableAButton();
  DisableBButton();
  SetActive(gamePlayButton, false);
}

// The OK button and the play button are switched together, but differently: OK stays in place and
// only gains or loses clicks, while play appears or disappears.
void CommandPanelTab::EnablePlay(bool /*replay*/) {
  if (BaseButton* ok = ShotOkButton.get()) ok->SetInteractable(true);
  SetActive(gamePlayButton, true);
}

void CommandPanelTab::DisablePlay() {
  if (BaseButton* ok = ShotOkButton.get()) ok->SetInteractable(false);
  SetActive(gamePlayButton, false);
}

// This pair changes the image's alpha and does not activate or deactivate the button; EnablePlay
// and DisablePlay do that.
void CommandPanelTab::ToVisibleGamePlayButton() { ViewUtils::SetImageColorAlpha(gamePlayButton.get(), 1); }

void CommandPanelTab::ToInvisibleGamePlayButton() { ViewUtils::SetImageColorAlpha(gamePlayButton.get(), 0); }

void CommandPanelTab::EnableAButton() {
  if (BaseButton* a = aButton.get()) a->ToNormalState();
}

void CommandPanelTab::EnableBButton() {
  if (BaseButton* b = bButton.get()) b->ToNormalState();
}

void CommandPanelTab::DisableAButton() {
  if (BaseButton* a = aButton.get()) a->ToTempState();
}

void CommandPanelTab::DisableBButton() {
  if (BaseButton* b = bButton.get()) b->ToTempState();
}

void CommandPanelTab::ToggleAButton(bool on) {
  if (on) {
    EnableAButton();
  } else {
    DisableAButton();
  }
}

void CommandPanelTab::ToggleBButton(bool on) {
  if (on) {
    EnableBButton();
  } else {
    DisableBButton();
  }
}

// Takes both buttons off the screen so that StartIntroAnimation can switch on the ones the stage
// uses.
void CommandPanelTab::ReadyABButton() {
  SetActive(aButton, false);
  SetActive(bButton, false);
}

GameObject* CommandPanelTab::GetAButtonObj() const { return aButton ? aButton->gameObject() : nullptr; }

GameObject* CommandPanelTab::GetBButtonObj() const { return bButton ? bButton->gameObject() : nullptr; }

void CommandPanelTab::EnableShot() {
  if (ShutterBar* bar = shutterBar.get()) bar->EnableShutterButton();
}

void CommandPanelTab::DisableShot() {
  if (ShutterBar* bar = shutterBar.get()) bar->DisableShutterButton();
}

void CommandPanelTab::ToPlusShutterButton() {
  if (ShutterBar* bar = shutterBar.get()) bar->SetPlusMode(true);
}

void CommandPanelTab::ToNormalShutterButton() {
  if (ShutterBar* bar = shutterBar.get()) bar->SetPlusMode(false);
}

// The shutter shows its plus form when the current tab's program already holds commands. The test
// reads VexbitModel, not the column, so this has to be called after the model has been updated.
void CommandPanelTab::UpdateShotButton() {
  if (!VexbitModel::Instance().GetCommands(currentTabState.Value()).empty()) {
    ToPlusShutterButton();
  } else {
    ToNormalShutterButton();
  }
}

// The plus button is withheld only when the stage has a tutorial and that tutorial disables the
// extra shot; if either test fails, it is shown.
void CommandPanelTab::ShowPlusButton() {
  const Stage stage = ApplicationGlobal::tempStage;
  const TutorialModel& tutorials = TutorialModel::Instance();
  if (tutorials.IsTutorialModal(stage) && tutorials.DisabledPlusShot(stage)) return;
  if (ShutterBar* bar = shutterBar.get()) bar->ShowPlusButton();
}

void CommandPanelTab::HidePlusButton() {
  if (ShutterBar* bar = shutterBar.get()) bar->HidePlusButton();
}

void CommandPanelTab::ShowRemoveButton() {
  if (ShutterBar* bar = shutterBar.get()) bar->ShowRemoveButton();
}

void CommandPanelTab::HideRemoveButton() {
  if (ShutterBar* bar = shutterBar.get()) bar->HideRemoveButton();
}

void CommandPanelTab::ShowRemoveButtonAttn() {
  if (ShutterBar* bar = shutterBar.get()) bar->ShowRemoveButtonAttn();
}

void CommandPanelTab::HideRemoveButtonAttn() {
  if (ShutterBar* bar = shutterBar.get()) bar->HideRemoveButtonAttn();
}

// The button switched here is the bar's thumbnail background. A missing bar and a missing button
// both end in doing nothing.
void CommandPanelTab::UpdateBackButtonEnabled(bool enable) {
  ShutterBar* bar = shutterBar.get();
  if (BaseButton* thumbnail = bar ? bar->thumbnailBgButton.get() : nullptr) thumbnail->SetInteractable(enable);
}

void CommandPanelTab::UpdateText(Stage stage) {
  StageName* label = stageName.get();
  if (!label) return;
  label->UpdateText(stage);
  label->UpdatePosition(stage, "game");
}

ParentChangeData CommandPanelTab::HighlightShotButton(Transform* root, int index) {
  CommandPanel* column = Column(index);
  return column ? column->HighlightShotButton(root) : ParentChangeData{};
}

ParentChangeData CommandPanelTab::HighlightActionContainer(Transform* root, int index) {
  CommandPanel* column = Column(index);
  return column ? column->HighlightActionContainer(root) : ParentChangeData{};
}

// Moves the whole column under the overlay root, while HighlightTabAB moves only the tab inside
// its handle and leaves the column where it is.
ParentChangeData CommandPanelTab::HighlightTab(Transform* root, int index) {
  CommandPanel* column = Column(index);
  return Lift(column ? column->transform() : nullptr, root);
}

ParentChangeData CommandPanelTab::HighlightTabAB(Transform* root, int index) {
  CommandPanel* column = Column(index);
  return Lift(column ? column->transform()->Find("DeactiveTab/Tab") : nullptr, root);
}

ParentChangeData CommandPanelTab::HighlightPlayButton(Transform* root) { return Lift(gamePlayButton, root); }

ParentChangeData CommandPanelTab::HighlightAButton(Transform* root) { return Lift(aButton, root); }

ParentChangeData CommandPanelTab::HighlightBButton(Transform* root) { return Lift(bButton, root); }

ParentChangeData CommandPanelTab::HighlightShutterButton(Transform* root, int index) {
  ShutterBar* bar = shutterBar.get();
  return bar ? bar->HighlightShutterButton(root, index) : ParentChangeData{};
}

ParentChangeData CommandPanelTab::HighlightBackButton(Transform* root) {
  ShutterBar* bar = shutterBar.get();
  return bar ? bar->HighlightBackButton(root) : ParentChangeData{};
}

ParentChangeData CommandPanelTab::HighlightThumbnailBg(Transform* root) {
  ShutterBar* bar = shutterBar.get();
  return bar ? bar->HighlightThumbnailBg(root) : ParentChangeData{};
}

ParentChangeData CommandPanelTab::HighlightSlider(Transform* root) {
  ShutterBar* bar = shutterBar.get();
  return bar ? bar->HighlightSlider(root) : ParentChangeData{};
}

// The eraser of this interface is the bar's remove button, the same one that ShowRemoveButton and
// HideRemoveButton control.
ParentChangeData CommandPanelTab::HighlightEraserButton(Transform* root) {
  ShutterBar* bar = shutterBar.get();
  return bar ? bar->HighlightRemoveButton(root) : ParentChangeData{};
}

// Parks the base at its outside position with no animation and makes both buttons transparent.
// StartIntroAnimation relies on this start: it slides the base to 0 and fades the buttons up to 1.
void CommandPanelTab::ToDefaultState() {
  ViewUtils::SetRectAnchorX(gameObject(), defaultPosX);
  if (ShutterBar* bar = shutterBar.get()) bar->Hide();
  ViewUtils::SetImageColorAlpha(aButton.get(), 0);
  ViewUtils::SetImageColorAlpha(bButton.get(), 0);
}

Tween CommandPanelTab::MoveBaseToGame(float duration, std::function<void()> callback) {
  return ViewUtils::MoveX(gameObject(), 0, duration, 0, std::move(callback));
}

// Play is disabled first, so the screen never slides in with a usable play button. The returned
// tween and the callback belong to the base's slide only; the A and B buttons finish rising later.
Tween CommandPanelTab::StartIntroAnimation(std::function<void()> callback) {
  DisablePlay();
  Tween slide = MoveBaseToGame(kIntroSeconds, std::move(callback));
  SetActive(aButton, true);
  RectTransform* a = ViewUtils::GetRect(aButton.get());
  RectTransform* b = ViewUtils::GetRect(bButton.get());
  if (!UsesOnlyA(ApplicationGlobal::tempStage)) {
    SetActive(bButton, true);
    if (a) a->SetAnchoredPosition(offsetAButtonPos);
    if (b) b->SetAnchoredPosition(offsetBButtonPos);
  } else {
    SetActive(bButton, false);
    // With A alone, the button takes B's resting place, and B is switched off. On other stages
    // both positions are set again, which undoes this move when such a stage came before.
    if (a) a->SetAnchoredPosition(offsetBButtonPos);
  }
  RectTransform* buttons[] = {a, b};
  for (int i = 0; i < 2; ++i) {
    RectTransform* rt = buttons[i];
    if (!rt) continue;
    const float delay = kButtonDelay + kButtonStagger * static_cast<float>(i);
    // The resting place is read after the positions above were chosen, so a lone A rises to B's
    // place. Each button is set 30 units lower and tweened back up to it.
    const Vector2 home = rt->anchoredPosition();
    rt->SetAnchoredPosition(home - Vector2(0, kButtonDrop));
    tw::AnchorPos(rt, home, kButtonRiseSeconds).SetDelay(delay);
    if (auto* image = rt->gameObject()->GetComponent<Image>()) tw::Fade(image, 1, kButtonFadeInSeconds).SetDelay(delay);
  }
  return slide;
}

void CommandPanelTab::StartOutroAnimation() {
  if (RectTransform* rt = ViewUtils::GetRect(this))
    tw::AnchorPosX(rt, defaultPosX, kOutroSeconds).SetDelay(kOutroDelay).SetEase(Ease::Linear);
  for (const Ref<BaseButton>& button : {aButton, bButton}) {
    RectTransform* rt = ViewUtils::GetRect(button.get());
    if (!rt) continue;
    // The position is remembered and restored once the button has sunk and faded, just before it
    // is deactivated. A button resting at y 100 sinks to 70 and is put back to 100; otherwise one
    // that the intro does not reposition would end 30 lower after every outro.
    const Vector2 start = rt->anchoredPosition();
    Ref<RectTransform> moved = MakeRef(rt);
    tw::AnchorPos(rt, start - Vector2(0, kButtonDrop), kButtonOutSeconds).OnComplete([moved, start] {
      if (RectTransform* r = moved.get()) {
        r->SetAnchoredPosition(start);
        r->gameObject()->SetActive(false);
      }
    });
    if (auto* image = rt->gameObject()->GetComponent<Image>()) tw::Fade(image, 0, kButtonOutSeconds);
  }
}

void CommandPanelTab::ToShotState() {
  EachColumn([&](CommandPanel* column) { column->ToShotState(); });
  SetActive(ShotOkButton, false);
  SetActive(ShotCancelButton, false);
  if (ShutterBar* bar = shutterBar.get()) {
    // The shutter button is disabled before the bar appears, so no shot can be taken while it is
    // coming in. OnShutterBarShown is raised from the bar's callback, which tells listeners when
    // to go on.
    bar->DisableShutterButton();
    Ref<CommandPanelTab> self = MakeRef(this);
    bar->Show(-1, [self] {
      if (CommandPanelTab* set = self.get()) set->OnShutterBarShown.Invoke(set);
    });
  }
  SetActive(gamePlayButton, false);
  // The whole A/B group is hidden through its parent, leaving the active flags of the single
  // buttons alone.
  SetActive(abButtons.get(), false);
}

void CommandPanelTab::ToGameState(float duration) {
  EachColumn([&](CommandPanel* column) { column->ToGameState(duration); });
  SetActive(ShotOkButton, false);
  SetActive(ShotCancelButton, false);
  if (ShutterBar* bar = shutterBar.get()) bar->Hide();
  // The group is switched on only for stages with button programs. For the others it is left as it
  // is, since UpdateTabVisible has already hidden it for such a stage. The play button is not
  // touched; that is up to EnablePlay.
  if (!HasNoButtonPrograms(ApplicationGlobal::tempStage)) SetActive(abButtons.get(), true);
}

void CommandPanelTab::ToGamePlayState() {
  EachColumn([&](CommandPanel* column) { column->ToGamePlayState(); });
}

// Fits the columns to the stage. Sequence and loop stages keep PROGRAM alone, IF_1 to IF_3 add A,
// and the remaining stages show all three. PROGRAM itself is never switched here, and hidden
// columns stay in commandPanelList, so indices do not shift.
void CommandPanelTab::UpdateTabVisible(Stage stage) {
  CommandPanel* a = LeftColumnA.get();
  CommandPanel* b = LeftColumnB.get();
  if (HasNoButtonPrograms(stage)) {
    if (a) a->Hide();
    if (b) b->Hide();
    SetActive(abButtons.get(), false);
    return;
  }
  if (a) a->Show();
  SetActive(abButtons.get(), true);
  if (b) {
    if (UsesOnlyA(stage)) {
      b->Hide();
    } else {
      b->Show();
    }
  }
}
