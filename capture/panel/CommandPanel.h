#pragma once
#include <memory>
#include <string>
#include <vector>

#include "capture/panel/PanelEvent.h"
#include "core/channels/GameViewUtil.h"
#include "core/flow/StateModel.h"
#include "core/overlays/ParentChangeData.h"
#include "core/ui/GestureInfo.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

class BaseButton;
class Button;
class CanvasGroup;
class CommandText;
class GameObject;
class Image;
class RectTransform;
class RectTransformChangeObserver;
class ScrollRect;
class Sprite;
class Transform;

// One command column: a program shown as icons (loop bodies inside loop blocks) or as pseudo-code lines, with a
// provisional layer for the last shot and a committed layer, the run's highlight, the column's camera button, its
// tab handle and the tap on its scroll area.
class CommandPanel : public Component {
 public:
  using Vexbit = GameViewUtil::Vexbit;
  using Codes = std::vector<Vexbit>;

  // The column's size and scroll state, following the game screen.
  enum class State { DEFAULT, SHOT, GAME, GAME_PLAY };

  // Names of the A/B frame rows, of the suffix of an icon in a loop body and of what a loop block's name holds.
  static constexpr const char* PRESS_HEADER_NAME = "PressHeader";
  static constexpr const char* PRESS_FOOTER_NAME = "PressFooter";
  static constexpr const char* INNER_LOOP = ":InnerLoop";
  static constexpr const char* LOOP_HEAD = "LoopCode";
  // The column's width before the safe-area inset, and how much the open states add to its height.
  static constexpr float kColumnWidth = 804;
  static constexpr float kOpenExtraHeight = 400;
  // Alpha of provisional pieces and of dimmed pictures during a run.
  static constexpr float kTempAlpha = 0.6f;
  static constexpr float kDimAlpha = 0.2f;

  // Set in the scene: the icon view's parent, the icon and loop-block templates, the script view's parent, the row
  // template, the two view backgrounds and the object shown only in script view.
  Ref<Transform> actionContainer;
  Prefab icon;
  Prefab loop;
  Ref<Transform> scriptContainer;
  Prefab row;
  std::shared_ptr<Sprite> scriptViewBg;
  std::shared_ptr<Sprite> actionViewBg;
  Ref<GameObject> scriptCloseButton;

  // Found by Init under the column.
  Ref<BaseButton> shotButton;
  Ref<Image> activeTabButton;
  Ref<Button> deactiveTabButton;
  Ref<CanvasGroup> gameButtonsCanvasGroup;
  Ref<GameObject> autoPanel;
  Ref<ScrollRect> scrollView;

  // Raised when the camera button is clicked (sender: the camera button) and when the scroll area is tapped
  // without a drag (sender: the column).
  PanelEvent OnShotClick;
  PanelEvent OnPanelClick;
  // The two tweens of the card-shuffle move.
  Tween hide1Tweeen;
  Tween hide2Tweeen;
  // The column's height in the card stack (the column set keeps it).
  int tabIndex = -1;
  // Raised when the tab handle is clicked; sender: the column.
  PanelEvent OnTabClick;
  // The anchored x of the column's own slide-out.
  float defaultPosX = -920;
  // The column's height in the open states and in the others.
  float panelOpenHeight = 0;
  float panelDefaultHeight = 0;
  // "UI/Common", looked up at Init.
  Ref<GameObject> commonRoot;
  // Reports size changes of the scroll view's content.
  Ref<RectTransformChangeObserver> rectTransformChangeObserver;
  // The committed layer: icons (empty entries for loop ends), lines and codes, one entry per piece.
  std::vector<Ref<GameObject>> _currentActionList;
  std::vector<Ref<CommandText>> _currentScriptList;
  Codes _currentVexbitList;
  // The provisional layer, likewise.
  std::vector<Ref<GameObject>> _tempActionList;
  std::vector<Ref<CommandText>> _tempScriptList;
  Codes _tempVexbitList;
  // True in icon view.
  bool isActionMode = true;
  // The left safe-area inset in canvas units.
  float safeLeft = 0;
  // The column's state.
  State currentState = State::DEFAULT;
  // Which program this column shows.
  StateModel::TabState tabState = StateModel::TabState::PROGRAM;

  // One-time set-up: finds its parts, fits the safe area and listens to its controls.
  void Init();
  // Replaces the provisional layer with the codes, popping them in unless noAnimation.
  void AddTempCommand(const Codes& codes, bool noAnimation);
  // Drops the provisional layer (the A/B frame rows stay).
  void RemoveTempCommand();
  // Commits the provisional layer and returns the whole committed program.
  Codes SaveTempCommand(bool useAttention);
  // Replaces all content with the codes, committed at once.
  void SetCommand(const Codes& codes, bool noAnimation);
  // Removes all content of both layers, the A/B frame rows included.
  void ClearCommandText();
  void Reset();
  // Dims every committed picture before a run.
  void ReadyExecute();
  // Lights the piece the run reports and its line; an index outside the program lights nothing.
  void ExecuteAction(int index);
  // Paints every committed line in the plain colour.
  void RestoreScriptColor();
  // The column's states: sizes and scroll areas.
  void ToShotState();
  void ToGameState(float duration);
  void ToGamePlayState();
  void ToDefaultState();
  // Icon view when action is true, else script view.
  void ChangePanel(bool action);
  void SetActionMode();
  void SetScriptMode();
  // Sets the scroll area's bottom for the state.
  void UpdateScrollBar();
  // Keeps the newest pieces in view while shooting; called with the content's height.
  void UpdateScrollBarPosition(float actionHeight);
  // Front look (drawn on top of the other columns) and back look.
  void ShowTab();
  void HideTab();
  // Slides out to x -900 and back over duration each way.
  void HideMove(float duration);
  // Shows or hides the automatic-command marker.
  void ShowAutoPanel();
  void HideAutoPanel();
  // Shows or hides the camera button.
  void ShowShotButton();
  void HideShotButton();
  // Activates or deactivates the whole column.
  void Show();
  void Hide();
  // Makes the tab handle clickable or not.
  void EnableDeactiveTab();
  void DisableDeactiveTab();
  // Move the camera button or the icon container under a tutorial overlay root; the record puts it back.
  ParentChangeData HighlightShotButton(Transform* root);
  ParentChangeData HighlightActionContainer(Transform* root);
  // The column's own slide in and out.
  Tween StartIntroAnimation();
  Tween StartOutroAnimation();

  // Adds a script row (provisional rows faded) and returns its line; first among the rows when prepend.
  Ref<CommandText> AppendScriptObject(const std::string& text, bool isTemp, bool prepend);
  // Adds an icon into the open loop body, or under the icon container when there is none.
  GameObject* AppendActionObject(Transform* loopParent);
  // Replaces the A/B frame's first and last row.
  void PrependPressHeaderCommand(bool isTemp);
  void AppendPressHeaderCommand(bool isTemp);
  // Adds the line of a piece code to the provisional or committed lines.
  void _AddScriptCode(Vexbit code, bool isLoop, bool startLoop, bool isTemp);

  bool isABColumn() const { return tabState != StateModel::TabState::PROGRAM; }

 private:
  void ResizeTo(float height, float duration);
  void ReplaceFrameRow(const char* name, const std::string& text, bool isTemp, bool prepend);
  void OnScrollButton(StateModel::BaseButton state);

  RectTransform* rect_ = nullptr;
  Vector2 canvasSize_;
  GestureInfo pressStart_;
  Tween sizeTween_;
};
