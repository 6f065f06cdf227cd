#pragma once
#include <array>
#include <functional>
#include <optional>

#include "core/channels/GameViewUtil.h"
#include "core/channels/ReactivePropertyEvent.h"
#include "core/flow/StateModel.h"
#include "core/overlays/ParentChangeData.h"
#include "engine/math/Vector.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "screens/preview/PreviewEventArgs.h"

class BaseButton;
class CanvasScaler;
class GameObject;
class GameViewController;
class InputManager;
class PreviewTitle;
class RectTransform;
class StageName;
class StarUI;
class ToggleButton;
class Transform;
struct InputEventArgs;

// The stage preview shown before a stage is played: number, title, bonus-star condition, the help toggle on
// guided-tutorial stages, arrows to the neighbouring playable stages, back and play. Arrows, a drag of more than
// half the screen width or a horizontal swipe page to the neighbour, sliding the 3D stage out and the new one in.
// A scene singleton registered by Init and reached through Instance().
class PreviewUI : public Component {
 public:
  using Stage = GameViewUtil::Stage;
  using Callback = std::function<void()>;

  // Seconds of a page turn; the old stage slides out in the first half, the new one in over the second.
  static constexpr float kPageSeconds = 0.4f;
  // Seconds after a page turn starts at which the texts come back.
  static constexpr float kTextReturnSeconds = 0.3f;
  // Seconds of every show and hide tween of the texts and buttons.
  static constexpr float kFadeSeconds = 0.15f;
  // Scale of hidden texts and buttons.
  static constexpr float kHiddenScale = 0.9f;

  // The 3D view whose camera pans and whose stage is swapped (set in the scene).
  Ref<GameViewController> gameViewController;
  // The four buttons (set in the scene).
  Ref<BaseButton> previewPrevButton;
  Ref<BaseButton> previewNextButton;
  Ref<BaseButton> previewBackButton;
  Ref<BaseButton> previewPlayButton;
  // The title image's object (set in the scene).
  Ref<GameObject> title;
  // The stage-number image, the title image and the bonus-star condition (set in the scene).
  Ref<StageName> stageNum;
  Ref<PreviewTitle> previewTitle;
  Ref<StarUI> starConditional;
  // The help toggle (set in the scene).
  Ref<ToggleButton> helpToggleButton;
  // Raised by the back button.
  Event<PreviewUI*> OnPreviewBackButtonClick;
  // Raised by the play button with the help choice.
  Event<PreviewUI*, const PreviewEventArgs&> OnPreviewPlayButtonClick;
  // NEXT or PREV, dispatched when a page turn has finished.
  ReactivePropertyEvent<StateModel::PreviewUI> changeObserver;
  // The stage the preview shows or is paging to.
  Stage currentStage = Stage::SEQUENCE_1;
  // The pending timer that shows the texts again during a page turn.
  Disposable ShowTimerDisposable;
  // Paging gestures are ignored.
  bool swipeDisabled = true;
  // The title's rectangle, taken when the component wakes.
  RectTransform* titleRect = nullptr;
  // A page turn or spring-back is running.
  bool _isPlaying = false;
  // A gesture that began on the preview is being followed.
  bool touchEnabled = false;
  // The stage shown has a guided tutorial, so the help toggle is offered.
  bool hasHelp = false;
  // The canvas scaler of "UI" and its rectangle, taken when the component starts; not used further.
  CanvasScaler* canvasScaler = nullptr;
  RectTransform* rectTransform = nullptr;
  // Where the play button came from when a tutorial lifted it.
  ParentChangeData pcd;
  // Gesture state in screen pixels: the press, the last position and the first drag report (zero until then).
  Vector3 firstPos;
  Vector3 prePos;
  Vector3 firstMovePos;

  // The registered pager, or null.
  static PreviewUI* Instance();
  // Registers this pager as the one Instance() answers.
  void Init();

  // Fills the preview for a stage: number, title, star condition, help toggle and arrows.
  void UpdateUI(Stage stage);
  // At once: the buttons, title and help toggle transparent and at the hidden scale.
  void Hide();
  // Shows the texts and the buttons after delay seconds; the stage is not used.
  void ShowUI(Stage stage, float delay);
  // Hides the texts and the buttons.
  void HideUI();
  // Fades and shrinks the texts; callback once the number's and the star condition's shrinks are done.
  void HideText(Callback callback = {});
  // Fades in and grows the texts after delay; callback once they are in.
  void ShowText(float delay, Callback callback = {});
  // Switches the buttons off at once, then fades and shrinks them.
  void HideButtons();
  // Switches the buttons on (the help toggle only where offered) and fades and grows them in.
  void ShowButtons();

  // Pages to the next or previous playable stage; ignored while a page turn or spring-back runs.
  void Next();
  void Prev();
  // Springs the panned camera back to the centre.
  void Back();
  // Whether the stage being shown has a playable neighbour after or before it.
  bool HasNext() const;
  bool HasPrev() const;
  static bool HasNext(Stage stage);
  static bool HasPrev(Stage stage);
  // Each arrow takes taps exactly when the stage has a playable neighbour on its side.
  void UpdateArrowButton(Stage stage);

  // For the tutorials: arrows and paging off, the black overlay on, the play button lifted into tutorialRoot.
  void StartTutorial(Transform* tutorialRoot, Callback callback = {});
  // For the tutorials: the black overlay off and the play button put back.
  void ClickPlayButtonAtTutorial();

  // Wires the buttons, the help toggle and the paging gestures.
  void Wake() override;
  // Starts the help toggle in the saved help setting.
  void Start() override;

 private:
  // What the back and play buttons do; during a page turn they wait for its end.
  enum class Press { BACK, PLAY };

  void Animate(bool isNext, Stage stage, Callback callback);
  void FadeButtons(bool shown);
  std::array<GameObject*, 4> ButtonObjects() const;
  void Turn(bool isNext);
  void OnPress(Press press);
  void Raise(Press press);
  void OnTouchDown(const InputEventArgs& e);
  void OnTouchDrag(const InputEventArgs& e);
  void OnTouchUp(const InputEventArgs& e);
  void OnTouchSwipe(const InputEventArgs& e);

  // A page turn (not a spring-back) is running.
  bool turning_ = false;
  // A back or play press taken during the running page turn.
  std::optional<Press> pendingPress_;
};
