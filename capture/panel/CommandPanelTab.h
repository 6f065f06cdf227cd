#pragma once
#include <functional>
#include <string>
#include <vector>

#include "capture/panel/CommandPanel.h"
#include "capture/panel/PanelEvent.h"
#include "core/channels/GameViewUtil.h"
#include "core/flow/StateModel.h"
#include "core/overlays/ParentChangeData.h"
#include "engine/math/Vector.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

class BaseButton;
class GameObject;
class ShutterBar;
class StageName;
class Transform;

// The three command columns (PROGRAM, A, B) stacked like cards, with the controls around them: the play, A and B
// buttons, the shot OK and cancel buttons and the shot bar. It relays their clicks, forwards the game screen's
// states to every column, chooses which columns a stage shows and slides the whole panel in and out.
class CommandPanelTab : public Component {
 public:
  using Stage = GameViewUtil::Stage;
  using Codes = CommandPanel::Codes;

  // Seconds of a tab switch started by a tab handle or by the set's reset.
  static constexpr float kTabSwitchSeconds = 0.2f;

  // The three columns (set in the scene).
  Ref<CommandPanel> LeftColumnProgram;
  Ref<CommandPanel> LeftColumnA;
  Ref<CommandPanel> LeftColumnB;
  // The columns in the order PROGRAM, A, B; a column's place here is its column index.
  std::vector<Ref<CommandPanel>> commandPanelList;
  // The stage-number label beside the columns (set in the scene).
  Ref<StageName> stageName;
  // The column chosen last.
  Ref<CommandPanel> commandPanel;
  // The play button (set in the scene).
  Ref<BaseButton> gamePlayButton;
  // The group of the A and B buttons, and the two buttons.
  Ref<GameObject> abButtons;
  Ref<BaseButton> aButton;
  Ref<BaseButton> bButton;
  // The A and B buttons' home positions, as found at Init.
  Vector2 offsetAButtonPos;
  Vector2 offsetBButtonPos;
  // The buttons beside the panel; the back button is never looked up.
  Ref<BaseButton> ShotShutterButton;
  Ref<BaseButton> ShotBackButton;
  Ref<BaseButton> ShotOkButton;
  Ref<BaseButton> ShotCancelButton;
  // The shot bar.
  Ref<ShutterBar> shutterBar;
  // True while the columns show icons, false while they show script lines.
  bool isActionMode = true;

  // Relayed clicks. The camera buttons' click has the camera button as sender, the A and B buttons' the button;
  // the others have the set.
  PanelEvent OnPlayButtonClick;
  PanelEvent OnShotClick;
  PanelEvent OnAButtonClick;
  PanelEvent OnBButtonClick;
  PanelEvent OnShotShutterButtonClick;
  PanelEvent OnShotBackButtonClick;
  PanelEvent OnShotOkButtonClick;
  PanelEvent OnShotCancelButtonClick;
  PanelEvent OnRemoveButtonClick;
  PanelEvent OnThumnbnailBgClick;
  PanelEvent OnPlusButtonClick;
  // The shot bar has finished sliding in after ToShotState.
  PanelEvent OnShutterBarShown;
  // The program of the column in front; subscribers hear changes only.
  ReactiveProperty<StateModel::TabState> currentTabState{StateModel::TabState::PROGRAM};
  // The one pending raise of a tab switch.
  Disposable timerDiposable;
  // The panel's anchored x off screen.
  float defaultPosX = -1600;

  // One-time set-up from the game screen's initialisation: finds the controls beside the panel, initialises the
  // shot bar and the three columns.
  void Init();
  // The stack (PROGRAM in front), the relays and the A and B buttons' no-program look.
  void Start() override;
  void InitTab();
  void InitButtonInteraction();

  // Brings a column to the front over duration: the cards above it slide out and back in behind it.
  void ShowTab(int index, float duration);
  void ShowTab(CommandPanel* column, float duration);
  // Replaces the provisional pieces of the column in front.
  void AddTempCommandText(const Codes& codes, bool noAnimation);
  // Commits every column's provisional pieces; the committed programs in the order PROGRAM, A, B.
  std::vector<Codes> SaveTempCommand();
  // Replaces a column's content, committed at once.
  void AddCommandTextWithNoAction(int index, const Codes& codes);
  void AddCommandTextWithNoAction(StateModel::TabState tabState, const Codes& codes);
  // Clears a column, or every column when index < 0.
  void ClearCommandText(int index);
  void ClearCurrentTabCommandText();
  void ResetAllCommand(StateModel::TabState tabState);
  // Run highlighting: dim a column (every column when index < 0), light a program's piece, paint lines plain.
  void ReadyExecute(int index);
  void executeLeftAction(int i);
  void executeAAction(int i);
  void executeBAction(int i);
  void RestoreScriptColor();
  // All columns to icon view (true) or script view, recording the choice; the two setters leave it alone.
  void ChangePanel(bool action);
  void SetActionMode();
  void SetScriptMode();
  void ShowAutoPanel();
  void HideAutoPanel();
  void UpdateScrollBar();
  void ShowShotButton(int index);
  void HideShotButton(int index);
  // A column's tab handle clickable or not; every column's when index < 0.
  void EnableDeactiveTab(int index);
  void DisableDeactiveTab(int index);
  // Shows the PROGRAM column's camera button and the remove button; the flag has no effect.
  void ReadyTab(bool isTutorial);
  // Empties the columns and brings PROGRAM to the front; the A and B buttons show no program; play hidden.
  void Reset();

  // The buttons and the shot bar.
  void EnablePlay(bool replay);
  void DisablePlay();
  void ToVisibleGamePlayButton();
  void ToInvisibleGamePlayButton();
  void EnableAButton();
  void EnableBButton();
  void DisableAButton();
  void DisableBButton();
  void ToggleAButton(bool on);
  void ToggleBButton(bool on);
  void ReadyABButton();
  GameObject* GetAButtonObj() const;
  GameObject* GetBButtonObj() const;
  ShutterBar* GetShutterBar() const { return shutterBar.get(); }
  void EnableShot();
  void DisableShot();
  void ToPlusShutterButton();
  void ToNormalShutterButton();
  // Plus mode when the program store holds a program for the column in front.
  void UpdateShotButton();
  // Shows the plus button, unless the stage's tutorial withholds the plus shot.
  void ShowPlusButton();
  void HidePlusButton();
  void ShowRemoveButton();
  void HideRemoveButton();
  void ShowRemoveButtonAttn();
  void HideRemoveButtonAttn();
  void UpdateBackButtonEnabled(bool enable);
  // Shows the stage's number on the label beside the columns.
  void UpdateText(Stage stage);

  // Move one control under a tutorial overlay root; the record puts it back.
  ParentChangeData HighlightShotButton(Transform* root, int index);
  ParentChangeData HighlightActionContainer(Transform* root, int index);
  ParentChangeData HighlightTab(Transform* root, int index);
  ParentChangeData HighlightTabAB(Transform* root, int index);
  ParentChangeData HighlightPlayButton(Transform* root);
  ParentChangeData HighlightAButton(Transform* root);
  ParentChangeData HighlightBButton(Transform* root);
  ParentChangeData HighlightShutterButton(Transform* root, int index);
  ParentChangeData HighlightBackButton(Transform* root);
  ParentChangeData HighlightThumbnailBg(Transform* root);
  ParentChangeData HighlightSlider(Transform* root);
  ParentChangeData HighlightEraserButton(Transform* root);

  // The panel's moves and the states forwarded to the columns.
  void ToDefaultState();
  Tween StartIntroAnimation(std::function<void()> callback = {});
  void StartOutroAnimation();
  Tween MoveBaseToGame(float duration, std::function<void()> callback = {});
  void ToShotState();
  void ToGameState(float duration);
  void ToGamePlayState();
  // Shows the columns and the A/B buttons the stage uses.
  void UpdateTabVisible(Stage stage);

 private:
  CommandPanel* Column(int index) const;
  // Runs the action on each column, in list order.
  void EachColumn(const std::function<void(CommandPanel*)>& action) const;
  void Relay(BaseButton* button, PanelEvent CommandPanelTab::*event, bool buttonIsSender);
};
