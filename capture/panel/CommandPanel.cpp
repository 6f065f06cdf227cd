/*
 * Keeps a program in two parallel views, icons and script lines, and moves it from a faded
 * temporary set to a solid saved one. AddTempCommand replaces the temporary set, SaveTempCommand
 * appends it to the current lists, and ExecuteAction later highlights entries by index. The icon,
 * script and code lists must therefore stay in step, with one entry for each code even where a
 * code has no icon. Init has to run first, since panel heights and scroll offsets are derived from
 * the sizes it reads. The current state decides where the scroll area ends.
 */
#include "capture/panel/CommandPanel.h"

#include <string>

#include "capture/panel/CommandText.h"
#include "capture/panel/PanelCode.h"
#include "capture/panel/ViewData.h"
#include "core/audio/SoundManager.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/ui/InputManager.h"
#include "core/ui/RectTransformChangeObserver.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

using Vexbit = GameViewUtil::Vexbit;

constexpr float kStateSeconds = 0.4f;
constexpr float kPopInStep = 0.06f;
constexpr float kPopInSeconds = 0.35f;
constexpr float kAttentionSeconds = 0.35f;
constexpr float kHideMoveX = -900;
constexpr float kIntroSeconds = 0.25f;
constexpr float kOutroSeconds = 0.3f;
// The scroll area's bottom in the shot and run states, and how much of the canvas height the content may fill
// while shooting before it scrolls.
constexpr float kShotScrollBottom = 662;
constexpr float kPlayScrollBottom = 400;
constexpr float kShotContentMargin = 262;
constexpr const char* kIndent = "  ";

// A null parent or an unknown path gives null, so lookups can be chained and tested once at the
// end.
GameObject* ChildObject(Transform* parent, const char* path) {
  Transform* found = parent ? parent->Find(path) : nullptr;
  return found ? found->gameObject() : nullptr;
}

template <typename T>
Ref<T> ChildComponent(Transform* parent, const char* path) {
  GameObject* object = ChildObject(parent, path);
  return MakeRef(object ? object->GetComponent<T>() : nullptr);
}

// Blocks are told from icons by object name alone, so the loop template's name must contain
// LOOP_HEAD. Otherwise PictureOf would look for a child "Bg" and ExecuteAction would find no
// enclosing block.
bool IsLoopBlock(const GameObject* object) {
  return object->name().find(CommandPanel::LOOP_HEAD) != std::string::npos;
}

// The picture of an icon or loop block: a loop block's own image, an icon's child "Bg".
Image* PictureOf(GameObject* object) {
  if (IsLoopBlock(object)) return object->GetComponent<Image>();
  GameObject* bg = ChildObject(object->transform(), "Bg");
  return bg ? bg->GetComponent<Image>() : nullptr;
}

void SetPictureAlpha(GameObject* object, float alpha) {
  if (Image* picture = PictureOf(object)) picture->SetAlpha(alpha);
}

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Keeps x and y but sets the scale to 1 and the depth to 0, whatever the template or the new
// parent brought along.
void ResetPose(GameObject* object) {
  object->transform()->SetLocalScale(Vector3(1, 1, 1));
  if (RectTransform* rt = ViewUtils::GetRect(object)) {
    const Vector2 at = rt->anchoredPosition();
    rt->SetAnchoredPosition3D(Vector3(at.x, at.y, 0));
  }
}

void DestroyChildren(Transform* parent) {
  if (!parent) return;
  // The children are collected first, so the walk does not depend on when a destroyed child leaves
  // its parent.
  std::vector<GameObject*> children;
  for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->GetChild(i)->gameObject());
  for (GameObject* child : children) Destroy(child);
}

}  // namespace

void CommandPanel::Init() {
  isActionMode = true;
  commonRoot = MakeRef(GameObject::Find("UI/Common"));
  Transform* t = transform();
  shotButton = ChildComponent<BaseButton>(t, "GameButtons/ShotButton");
  activeTabButton = ChildComponent<Image>(t, "ActiveTab/Tab");
  deactiveTabButton = ChildComponent<Button>(t, "DeactiveTab/Tab");
  gameButtonsCanvasGroup = ChildComponent<CanvasGroup>(t, "GameButtons");
  autoPanel = MakeRef(ChildObject(t, "AutoPanel"));
  scrollView = ChildComponent<ScrollRect>(t, "Scroll View");

  // An early return from here on leaves the buttons unwired and SetActionMode uncalled. Without
  // this rectangle ResizeTo does nothing.
  rect_ = ViewUtils::GetRect(this);
  if (!rect_) {
    LogWarning("CommandPanel: no rectangle on " + gameObject()->name());
    return;
  }
  // Has to be read before the size is set below, where the height becomes 0; both state heights
  // come from this value.
  panelDefaultHeight = rect_->sizeDelta().y;
  panelOpenHeight = panelDefaultHeight + kOpenExtraHeight;

  Transform* scalerHolder = t;
  while (scalerHolder && !scalerHolder->gameObject()->GetComponent<CanvasScaler>())
    scalerHolder = scalerHolder->parent();
  if (!scalerHolder) {
    LogWarning("CommandPanel: no CanvasScaler above " + gameObject()->name());
    return;
  }
  RectTransform* canvasRect = ViewUtils::GetRect(scalerHolder->gameObject());
  if (!canvasRect) {
    LogWarning("CommandPanel: no RectTransform on " + scalerHolder->gameObject()->name());
    return;
  }
  canvasSize_ = canvasRect->sizeDelta();
  const float screenWidth = static_cast<float>(Screen::width() > 0 ? Screen::width() : 1);
  // Converts screen pixels to canvas units: a safe area starting at 100 on a screen 2000 pixels
  // wide, with a canvas 1000 wide, gives 100 * (1000 / 2000) = 50.
  safeLeft = Screen::safeArea().xMin() * (canvasSize_.x / screenWidth);

  rect_->SetSizeDelta(Vector2(safeLeft + kColumnWidth, 0));
  // The inset is added to the present positions and width, so Init must run only once; another
  // call would shift the tabs and widen the scroll view again.
  for (const char* tab : {"ActiveTab/Tab", "DeactiveTab/Tab"}) {
    if (RectTransform* tabRect = ViewUtils::GetRect(ChildObject(t, tab)))
      tabRect->SetAnchoredPosition(tabRect->anchoredPosition() + Vector2(safeLeft, 0));
  }
  ScrollRect* scroll = scrollView.get();
  if (RectTransform* scrollRect = ViewUtils::GetRect(scroll))
    scrollRect->SetSizeDelta(scrollRect->sizeDelta() + Vector2(safeLeft, 0));
  if (scroll && scroll->content())
    rectTransformChangeObserver = MakeRef(scroll->content()->gameObject()->GetComponent<RectTransformChangeObserver>());

  // The callbacks hold handles and test them on each call, so none of them relies on the panel
  // still being there.
  Ref<CommandPanel> self = MakeRef(this);
  if (BaseButton* shot = shotButton.get()) {
    Ref<BaseButton> sender = shotButton;
    shot->onClick.Subscribe([self, sender] {
      if (CommandPanel* panel = self.get()) panel->OnShotClick.Invoke(sender.get());
    }).AddTo(lifetime());
  }
  if (Button* tab = deactiveTabButton.get()) {
    tab->onClick.Subscribe([self] {
      if (CommandPanel* panel = self.get()) panel->OnTabClick.Invoke(panel);
    }).AddTo(lifetime());
  }
  if (auto* scrollButton = scroll ? scroll->GetComponent<BaseButton>() : nullptr) {
    scrollButton->eventObserver.Subscribe([self](StateModel::BaseButton state) {
      if (CommandPanel* panel = self.get()) panel->OnScrollButton(state);
    }).AddTo(lifetime());
  }
  if (RectTransformChangeObserver* observer = rectTransformChangeObserver.get()) {
    Ref<RectTransformChangeObserver> watched = rectTransformChangeObserver;
    observer->eventObserver.Subscribe([self, watched](StateModel::SizeChange change) {
      if (change != StateModel::SizeChange::CHANGED) return;
      CommandPanel* panel = self.get();
      RectTransform* content = watched ? ViewUtils::GetRect(watched.get()) : nullptr;
      if (panel && content) panel->UpdateScrollBarPosition(content->rect().height);
    }).AddTo(lifetime());
  }
  // Comes last because it places the scroll area, which needs scrollView and safeLeft.
  SetActionMode();
}

void CommandPanel::OnScrollButton(StateModel::BaseButton state) {
  if (state == StateModel::BaseButton::PRESS_IN) {
    pressStart_ = InputManager::GetTouchPosition();
  } else if (state == StateModel::BaseButton::PRESS_END) {
    const GestureInfo now = InputManager::GetTouchPosition();
    // A press that moved farther was a drag of the scroll view.
    if (InputManager::IsClicked(Vector3::Distance(pressStart_.ScreenPosition, now.ScreenPosition)))
      OnPanelClick.Invoke(this);
  }
}

// For an icon code, TRINDLE_SLANT_RIGHT, another icon code and TRINDLE_SLANT_LEFT, the icon list
// gets an icon, a block, an icon inside that block's "Body" and an empty slot. The script list
// gets four lines, so index 3 means the loop end in both.
void CommandPanel::AddTempCommand(const Codes& codes, bool noAnimation) {
  RemoveTempCommand();
  if (isABColumn()) PrependPressHeaderCommand(true);
  Transform* openBody = nullptr;
  bool inLoop = false;
  std::vector<GameObject*> popIn;
  for (Vexbit code : codes) {
    GameObject* object = nullptr;
    bool startLoop = false;
    if (code == Vexbit::TRINDLE_SLANT_RIGHT) {
      // Loops do not nest: a second start opens a new top-level block.
      object = Instantiate(loop, actionContainer.get());
      // If the block has no "Body", the icons that follow land at the top level, though their
      // script lines are still indented.
      openBody = object ? object->transform()->Find("Body") : nullptr;
      inLoop = true;
      startLoop = true;
    } else if (code == Vexbit::TRINDLE_SLANT_LEFT) {
      openBody = nullptr;
      inLoop = false;
    } else {
      object = AppendActionObject(openBody);
    }
    // Pushed even when there is no object; skipping a loop end here would shift the later icons
    // against their codes and lines.
    _tempActionList.push_back(MakeRef(object));
    _tempVexbitList.push_back(code);
    if (object) {
      popIn.push_back(object);
      ResetPose(object);
      if (auto* panelCode = object->GetComponent<PanelCode>()) panelCode->ChangeBg(code);
      // Inner icons sit inside a block that is already faded.
      const bool inner = object->name().find(INNER_LOOP) != std::string::npos;
      ViewUtils::SetCanvasGroupAlpha(object, inner ? 1 : kTempAlpha);
    }
    _AddScriptCode(code, inLoop, startLoop, true);
  }
  // Runs after the loop over the codes, so the new footer row lands below the lines just added.
  if (isABColumn()) AppendPressHeaderCommand(true);
  UpdateScrollBar();
  if (noAnimation) return;
  // Objects appear one after another: the third starts at 2 * 0.06 = 0.12 s. A loop end has no
  // object and so takes no turn and plays no sound.
  for (size_t k = 0; k < popIn.size(); ++k) {
    const float delay = kPopInStep * static_cast<float>(k);
    ViewUtils::ShowAnimation(popIn[k], delay, kPopInSeconds);
    if (k == 0) {
      SoundManager::Instance().PlaySound("code");
    } else {
      Ref<CommandPanel> self = MakeRef(this);
      Timer(delay, [self] {
        if (self) SoundManager::Instance().PlaySound("code");
      });
    }
  }
}

GameObject* CommandPanel::AppendActionObject(Transform* loopParent) {
  Transform* parent = loopParent ? loopParent : actionContainer.get();
  if (loopParent) SetActive(ChildObject(loopParent, "PlaceHolder"), false);
  GameObject* object = Instantiate(icon, parent);
  // AddTempCommand looks for this suffix to leave inner icons at full alpha, so the name has to be
  // set before the object is returned.
  if (object && loopParent) object->SetName(object->name() + INNER_LOOP);
  return object;
}

// Returns the text component, not the row, and callers reach the row as the label's parent.
// "Label" must therefore stay a direct child of the row template. A row without it remains in the
// container, but an empty handle is returned.
Ref<CommandText> CommandPanel::AppendScriptObject(const std::string& text, bool isTemp, bool prepend) {
  GameObject* rowObject = Instantiate(row, scriptContainer.get());
  if (!rowObject) return {};
  if (prepend) rowObject->transform()->SetAsFirstSibling();
  GameObject* label = ChildObject(rowObject->transform(), "Label");
  CommandText* line = label ? label->GetComponent<CommandText>() : nullptr;
  if (line) line->SetText(text);
  ResetPose(rowObject);
  if (isTemp) ViewUtils::SetCanvasGroupAlpha(rowObject, kTempAlpha);
  return MakeRef(line);
}

// The header and footer rows are in none of the lists; their names alone identify them, here and
// in ExecuteAction. The old row is looked up before the new one is added and named, so the lookup
// cannot pick the new one.
void CommandPanel::ReplaceFrameRow(const char* name, const std::string& text, bool isTemp, bool prepend) {
  if (Transform* container = scriptContainer.get()) Destroy(ChildObject(container, name));
  Ref<CommandText> line = AppendScriptObject(text, isTemp, prepend);
  if (CommandText* l = line.get()) {
    if (Transform* rowTransform = l->transform()->parent()) rowTransform->gameObject()->SetName(name);
  }
}

void CommandPanel::PrependPressHeaderCommand(bool isTemp) {
  ReplaceFrameRow(PRESS_HEADER_NAME, "if (onPress()) {", isTemp, true);
}

void CommandPanel::AppendPressHeaderCommand(bool isTemp) { ReplaceFrameRow(PRESS_FOOTER_NAME, "}", isTemp, false); }

void CommandPanel::_AddScriptCode(Vexbit code, bool isLoop, bool startLoop, bool isTemp) {
  std::string line = ViewData::CodeScriptMap(code);
  // In an AB column a line inside a loop gets both indents, four spaces in all, while the loop's
  // start and end get two and so line up with each other.
  if (isABColumn()) line = kIndent + line;
  if (isLoop && !startLoop) line = kIndent + line;
  Ref<CommandText> text = AppendScriptObject(line, isTemp, false);
  (isTemp ? _tempScriptList : _currentScriptList).push_back(text);
}

// Destroys the faded icons and code lines only. Header and footer rows stay until they are
// replaced or the whole panel is cleared.
void CommandPanel::RemoveTempCommand() {
  for (const Ref<GameObject>& object : _tempActionList) Destroy(object.get());
  for (const Ref<CommandText>& line : _tempScriptList)
    if (CommandText* l = line.get())
      if (Transform* rowTransform = l->transform()->parent()) Destroy(rowTransform->gameObject());
  _tempActionList.clear();
  _tempScriptList.clear();
  _tempVexbitList.clear();
  UpdateScrollBar();
}

CommandPanel::Codes CommandPanel::SaveTempCommand(bool useAttention) {
  // Marks where the new entries begin: with three saved and two temporary entries it is 3, so only
  // entries 3 and 4 get the attention animation, while the alpha is raised on the whole list.
  const size_t first = _currentActionList.size();
  _currentActionList.insert(_currentActionList.end(), _tempActionList.begin(), _tempActionList.end());
  _currentScriptList.insert(_currentScriptList.end(), _tempScriptList.begin(), _tempScriptList.end());
  _currentVexbitList.insert(_currentVexbitList.end(), _tempVexbitList.begin(), _tempVexbitList.end());
  for (const Ref<GameObject>& object : _currentActionList)
    if (GameObject* o = object.get()) ViewUtils::SetCanvasGroupAlpha(o, 1);
  if (useAttention) {
    for (size_t i = first; i < _currentActionList.size(); ++i)
      if (GameObject* o = _currentActionList[i].get()) ViewUtils::AttentionToCodeAnimation(o, 0, kAttentionSeconds);
  }
  // Walks the container instead of the script list, because the header and footer rows have to
  // become solid too.
  if (Transform* container = scriptContainer.get())
    for (int i = 0; i < container->childCount(); ++i)
      ViewUtils::SetCanvasGroupAlpha(container->GetChild(i)->gameObject(), 1);
  // The objects are not destroyed, as the current lists now refer to them. Leaving the handles
  // here would make the next RemoveTempCommand destroy saved entries.
  _tempActionList.clear();
  _tempScriptList.clear();
  _tempVexbitList.clear();
  UpdateScrollBar();
  // This is the whole program so far, not just the part that was added.
  return _currentVexbitList;
}

// Replaces the whole program, unlike a plain add and save, which extends it.
void CommandPanel::SetCommand(const Codes& codes, bool noAnimation) {
  RemoveTempCommand();
  ClearCommandText();
  AddTempCommand(codes, noAnimation);
  SaveTempCommand(false);
}

// Destroys whatever the two containers hold, header and footer rows included, and empties the
// lists so that no handle to a destroyed object is kept.
void CommandPanel::ClearCommandText() {
  DestroyChildren(actionContainer.get());
  DestroyChildren(scriptContainer.get());
  _currentActionList.clear();
  _currentScriptList.clear();
  _currentVexbitList.clear();
  _tempActionList.clear();
  _tempScriptList.clear();
  _tempVexbitList.clear();
  UpdateScrollBar();
}

void CommandPanel::Reset() { ClearCommandText(); }

// Dims the pictures but not the canvas groups; ExecuteAction then brings entries back one at a
// time.
void CommandPanel::ReadyExecute() {
  for (const Ref<GameObject>& object : _currentActionList)
    if (GameObject* o = object.get()) SetPictureAlpha(o, kDimAlpha);
}

// Take an icon, a block, an inner icon and a loop end. Index 2 lights the inner icon and its block
// and dims the first icon. Index 3 has no object and is the last entry, so everything is dimmed. A
// loop end with entries after it leaves the icons as the step before left them. An index outside
// the lists changes no icon or code line.
void CommandPanel::ExecuteAction(int index) {
  const int count = static_cast<int>(_currentActionList.size());
  if (index >= 0 && index < count) {
    // The loop block that holds the entry: the latest block before it, unless a loop end came in between.
    GameObject* block = nullptr;
    for (int i = 0; i <= index; ++i) {
      GameObject* o = _currentActionList[i].get();
      if (!o) {
        block = nullptr;
      } else if (IsLoopBlock(o)) {
        block = o;
      }
    }
    GameObject* entry = _currentActionList[index].get();
    auto dimOthers = [&] {
      for (int i = 0; i < count; ++i)
        if (GameObject* o = _currentActionList[i].get(); o && i != index) SetPictureAlpha(o, kDimAlpha);
    };
    if (!entry) {
      if (index == count - 1) dimOthers();
    } else {
      auto* code = entry->GetComponent<PanelCode>();
      if (code && IsLoopBlock(entry)) code->changeLoopBg();
      // An invalid entry is not lit or animated, yet the others are still dimmed around it.
      if (!code || !code->isInvalid()) {
        ViewUtils::SetCanvasGroupAlpha(entry, 1);
        SetPictureAlpha(entry, 1);
        ViewUtils::AttentionToCodeAnimation(entry, 0, kAttentionSeconds);
      }
      dimOthers();
    }
    // Has to follow dimOthers, which has just dimmed the block along with the rest.
    if (block) {
      ViewUtils::SetCanvasGroupAlpha(block, 1);
      if (auto* image = block->GetComponent<Image>()) image->SetAlpha(1);
    }
  }
  const int lines = static_cast<int>(_currentScriptList.size());
  if (index >= 0 && index < lines) {
    // Lines already passed keep the selected colour.
    for (int i = index; i < lines; ++i)
      if (CommandText* line = _currentScriptList[i].get()) line->SetSelected(i == index);
  }
  if (isABColumn()) {
    for (const char* frame : {PRESS_HEADER_NAME, PRESS_FOOTER_NAME}) {
      GameObject* rowObject = ChildObject(scriptContainer.get(), frame);
      GameObject* label = rowObject ? ChildObject(rowObject->transform(), "Label") : nullptr;
      if (auto* line = label ? label->GetComponent<CommandText>() : nullptr) line->SetSelected(true);
    }
  }
}

// ExecuteAction clears only the lines after the current one, so this is what turns the passed
// lines back.
void CommandPanel::RestoreScriptColor() {
  for (const Ref<CommandText>& line : _currentScriptList)
    if (CommandText* l = line.get()) l->SetSelected(false);
}

void CommandPanel::ResizeTo(float height, float duration) {
  if (!rect_) return;
  // Ends a resize still in progress, so that two tweens do not drive the same size. The width is
  // kept, and the scroll area takes its new bottom only when the height has been reached.
  sizeTween_.Kill();
  Ref<CommandPanel> self = MakeRef(this);
  sizeTween_ = tw::SizeDelta(rect_, Vector2(rect_->sizeDelta().x, height), duration).OnComplete([self] {
    if (CommandPanel* panel = self.get()) panel->UpdateScrollBar();
  });
}

void CommandPanel::ToShotState() {
  // Set before the resize, because the tween's end calls UpdateScrollBar, which reads the state.
  currentState = State::SHOT;
  ResizeTo(panelOpenHeight, kStateSeconds);
}

void CommandPanel::ToGameState(float duration) {
  currentState = State::GAME;
  ResizeTo(panelDefaultHeight, duration);
}

void CommandPanel::ToGamePlayState() {
  currentState = State::GAME_PLAY;
  ResizeTo(panelOpenHeight, kStateSeconds);
}

// Jumps to the resting position without a tween and leaves the height and the scroll area as they
// are.
void CommandPanel::ToDefaultState() {
  currentState = State::DEFAULT;
  ViewUtils::SetRectAnchorX(gameObject(), defaultPosX);
}

void CommandPanel::ChangePanel(bool action) {
  if (action) {
    SetActionMode();
  } else {
    SetScriptMode();
  }
}

// Icons and script lines are both built whichever mode is on, so a switch only changes what is
// visible and the program need not be rebuilt.
void CommandPanel::SetActionMode() {
  isActionMode = true;
  SetActive(scriptContainer ? scriptContainer->gameObject() : nullptr, false);
  SetActive(actionContainer ? actionContainer->gameObject() : nullptr, true);
  SetActive(scriptCloseButton.get(), false);
  if (auto* image = scrollView ? scrollView->GetComponent<Image>() : nullptr) image->SetColor(Color(1, 1, 1, 0));
  if (auto* image = GetComponent<Image>()) image->SetSprite(actionViewBg);
  UpdateScrollBar();
}

void CommandPanel::SetScriptMode() {
  isActionMode = false;
  SetActive(scriptContainer ? scriptContainer->gameObject() : nullptr, true);
  SetActive(actionContainer ? actionContainer->gameObject() : nullptr, false);
  SetActive(scriptCloseButton.get(), true);
  if (auto* image = scrollView ? scrollView->GetComponent<Image>() : nullptr) image->SetColor(Color(0, 0, 0, 0));
  if (auto* image = GetComponent<Image>()) image->SetSprite(scriptViewBg);
  UpdateScrollBar();
}

void CommandPanel::UpdateScrollBar() {
  RectTransform* scroll = ViewUtils::GetRect(scrollView.get());
  if (!scroll) return;
  // States other than SHOT and GAME_PLAY keep 0, which lets the scroll area reach down to its
  // anchor.
  float bottom = 0;
  if (currentState == State::SHOT) bottom = kShotScrollBottom;
  if (currentState == State::GAME_PLAY) bottom = kPlayScrollBottom;
  scroll->SetOffsetMin(Vector2(safeLeft * 0.5f, bottom));
}

void CommandPanel::UpdateScrollBarPosition(float actionHeight) {
  RectTransform* content = scrollView ? scrollView->content() : nullptr;
  if (!content) return;
  if (currentState != State::SHOT) {
    content->SetAnchoredPosition(Vector2(0, 0));
    return;
  }
  // On a canvas 1000 high, 1000 - 262 = 738 units are available, so content 800 high is moved up
  // by 62 to keep its end in view. Content that fits is left where it is.
  const float d = actionHeight - (canvasSize_.y - kShotContentMargin);
  if (d > 0) content->SetAnchoredPosition(Vector2(0, d));
}

void CommandPanel::ShowTab() {
  SetActive(activeTabButton ? activeTabButton->gameObject() : nullptr, true);
  SetActive(deactiveTabButton ? deactiveTabButton->gameObject() : nullptr, false);
  if (CanvasGroup* group = gameButtonsCanvasGroup.get()) group->SetInteractable(true);
  // Later siblings are drawn on top, so the active panel covers the others under the same parent.
  transform()->SetAsLastSibling();
}

void CommandPanel::HideTab() {
  SetActive(deactiveTabButton ? deactiveTabButton->gameObject() : nullptr, true);
  SetActive(activeTabButton ? activeTabButton->gameObject() : nullptr, false);
  if (CanvasGroup* group = gameButtonsCanvasGroup.get()) group->SetInteractable(false);
}

// Moves out to -900 and then back to 0, so the whole trip takes twice the duration. Both tweens
// are killed first, or a repeated call would leave an earlier leg pulling on the same position.
void CommandPanel::HideMove(float duration) {
  hide1Tweeen.Kill();
  hide2Tweeen.Kill();
  Ref<CommandPanel> self = MakeRef(this);
  hide1Tweeen = ViewUtils::MoveX(this, kHideMoveX, duration, 0, [self, duration] {
    CommandPanel* panel = self.get();
    if (!panel) return;
    panel->hide1Tweeen.Kill();
    panel->hide2Tweeen.Kill();
    panel->hide2Tweeen = ViewUtils::MoveX(panel, 0, duration);
  });
}

void CommandPanel::ShowAutoPanel() { SetActive(autoPanel.get(), true); }
void CommandPanel::HideAutoPanel() { SetActive(autoPanel.get(), false); }

void CommandPanel::ShowShotButton() {
  if (BaseButton* b = shotButton.get()) b->Show();
}

void CommandPanel::HideShotButton() {
  if (BaseButton* b = shotButton.get()) b->Hide();
}

void CommandPanel::Show() { gameObject()->SetActive(true); }
void CommandPanel::Hide() { gameObject()->SetActive(false); }

void CommandPanel::EnableDeactiveTab() {
  if (Button* tab = deactiveTabButton.get()) tab->SetInteractable(true);
}

// The tab stays visible but takes no clicks, so OnTabClick is not raised from it.
void CommandPanel::DisableDeactiveTab() {
  if (Button* tab = deactiveTabButton.get()) tab->SetInteractable(false);
}

// Returns what ChangeParent reports about the move, or an empty record when there is no button.
ParentChangeData CommandPanel::HighlightShotButton(Transform* root) {
  BaseButton* b = shotButton.get();
  return b ? ViewUtils::ChangeParent(b->transform(), root, -1, false) : ParentChangeData{};
}

ParentChangeData CommandPanel::HighlightActionContainer(Transform* root) {
  Transform* container = actionContainer.get();
  return container ? ViewUtils::ChangeParent(container, root, -1, false) : ParentChangeData{};
}

// The tween goes to the caller and the panel keeps no handle to it, so HideMove does not stop an
// intro or outro in progress.
Tween CommandPanel::StartIntroAnimation() { return ViewUtils::MoveX(this, 0, kIntroSeconds); }

Tween CommandPanel::StartOutroAnimation() { return ViewUtils::MoveX(this, defaultPosX, kOutroSeconds); }
