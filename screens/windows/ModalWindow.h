#pragma once
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/channels/ReactivePropertyEvent.h"
#include "core/flow/StateModel.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class BaseButton;
class GameObject;
class Image;
class Transform;

// The stage-complete window's options: "opts" (string), "getStar" and "stopBeforeButton" (bool), boxed.
using ModalWindowOptions = std::map<std::string, std::any>;

// Opens the game's modal windows by key and the yes/no confirm panels by confirm key, and hands each caller a
// one-shot answer. A scene singleton reached through instance().
class ModalWindow : public Component {
 public:
  // The window keys.
  static constexpr const char* GAME_MENU = "gameCancelConfirm";
  static constexpr const char* HINT_WINDOW = "hintWindow";
  static constexpr const char* GAME_COMPLETE_CONFIRM = "gameCompleteConfirm";
  static constexpr const char* RETRY_NOTIFICATION = "retryNotification";
  static constexpr const char* DEBUG_WINDOW = "debugWindow";
  static constexpr const char* SETTING_WINDOW = "settingWindow";
  static constexpr const char* CONFIRM_WINDOW = "confirmWindow";
  static constexpr const char* CANNOT_READ_WINDOW = "cannotReadWindow";
  static constexpr const char* LEARNINGLEVEL_WINDOW = "learningLevelWindow";
  // The confirm keys, each also the name of its panel.
  static constexpr const char* CONFIRM_WEB = "confirmWeb";
  static constexpr const char* CONFIRM_POLICY = "confirmPolicy";
  static constexpr const char* CONFIRM_REMOVE = "confirmRemove";
  static constexpr const char* CONFIRM_UNLOCK = "confirmUnlock";

  // A window's one-shot answer; a default-made one stands for "no answer".
  using WindowAnswer = Observable<StateModel::ModalWindowResult>;
  // A confirm panel's one-shot answer; a default-made one stands for "no answer".
  using ConfirmAnswer = Observable<StateModel::ConfirmWindowResult>;
  // The receiving end of a window answer.
  using WindowObserver = Observer<StateModel::ModalWindowResult>;

  // The registered manager, or null before one wakes and after it is destroyed.
  static ModalWindow* instance();

  // The in-game menu window.
  Ref<GameObject> gameEndConfirm;
  // The stage-complete window.
  Ref<GameObject> gameCompleteConfirm;
  // The retry window.
  Ref<GameObject> retryNotification;
  // The debug window.
  Ref<GameObject> debugContent;
  // The settings window.
  Ref<GameObject> settingContent;
  // The "cannot read" help window.
  Ref<GameObject> cannotReadContent;
  // The learning-level window of the map.
  Ref<GameObject> learningLevelContent;
  // The confirm container's backdrop, taken from confirmWindow when the component starts.
  Ref<Image> confirmBg;
  // The in-game hint window.
  Ref<GameObject> hintContent;
  // The container of the confirm panels.
  Ref<GameObject> confirmWindow;
  // The four confirm panels.
  Ref<GameObject> confirmWeb;
  Ref<GameObject> confirmPolicy;
  Ref<GameObject> confirmRemove;
  Ref<GameObject> confirmUnlock;
  // The spotlight's mask, which Hide switches off.
  Ref<GameObject> completeMask;
  // The learning-level panel of the stage-complete window and its full-screen tap catcher.
  Ref<GameObject> learningLevelAndStar;
  Ref<GameObject> learningLevelAndStarHit;

  // Window key to window object, filled when the component starts.
  std::map<std::string, Ref<GameObject>> contentMap;
  // Confirm key to panel object, filled when the component starts.
  std::map<std::string, Ref<GameObject>> confirmMap;
  // Tells the tutorials that the stage-complete window's buttons are due (READY_BUTTON).
  ReactivePropertyEvent<StateModel::ModalWindowContent> contentEventObserver;

  // Opens a window: hides the other group, switches the key's window on and returns its answer, whose
  // subscription wires the buttons and starts the entry. opts: the complete window's ModalWindowOptions or the
  // retry window's screen position (Vector2, pixels); opts2 is not used.
  WindowAnswer Show(const std::string& key, std::any opts = {}, std::any opts2 = {});
  // Opens a confirm panel in its container and returns its yes/no answer; opts and opts2 are not used.
  ConfirmAnswer ShowConfirm(const std::string& key, std::any opts = {}, std::any opts2 = {});
  // Switches off the full windows, the confirm container and the spotlight mask; the menu and hint stay.
  void Hide();
  // Switches off the in-game menu and the hint window.
  void HideTopMenu();
  // Switches off the confirm container.
  void HideConfirm();
  // Makes the menu's replay button usable or not.
  void UpdateTimeReplayButton(bool isPlaying);

  // Step operations of the stage-complete window, also driven by the tutorials.
  // Switches the complete text on.
  void ShowCompleteText();
  // Switches the complete text off.
  void HideCompleteText();
  // Shows the button row popping in after delay, with the text raised and the star caption.
  void ShowGameCompleteButtons(float delay);
  // Shows the learning-level panel when a star was won, then the text and buttons (or GO_ENDING on observer).
  void ShowLearningLevelAndStar(bool isTutorial, bool getStar, std::optional<WindowObserver> observer,
                                std::function<void()> closeAction);
  // Hides the learning-level panel.
  void HideLearningLevelAndStar();
  // Shows the certificates that are due, then runs action.
  void ShowAllClearOrMaster(std::function<void()> action);

  // Pops the parent's children in one after another: child i after delay + 0.05 * i seconds.
  static void ShowButtons(Transform* parent, float delay, float duration);

  void Wake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Ends the button's earlier click subscription and subscribes handler in its place, kept on the button.
  static void WireButton(BaseButton* button, std::function<void()> handler);
  // Wires the button to deliver result and complete the answer.
  static void WireAnswer(BaseButton* button, WindowObserver observer, StateModel::ModalWindowResult result);
  static void WireAnswer(BaseButton* button, Observer<StateModel::ConfirmWindowResult> observer,
                         StateModel::ConfirmWindowResult result);

  // The entries of the windows with a behaviour: each answer's subscription wires the buttons and runs the entry.
  WindowAnswer CloseButtonWindow(GameObject* window);
  WindowAnswer SettingWindow(GameObject* window);
  WindowAnswer LearningLevelWindow(GameObject* window);
  WindowAnswer GameMenu(GameObject* window);
  WindowAnswer GameComplete(GameObject* window, const std::any& opts);
  WindowAnswer Retry(GameObject* window, const std::any& opts);

  // The complete window's steps after the mask has reached the text.
  void CompleteTextStep();
  // Hides the won star and its caption.
  void HideCompleteStar();
  // Closes the complete window's mask, then answers result.
  void CloseComplete(const WindowObserver& observer, StateModel::ModalWindowResult result);
  // The announcement of all stages cleared, then the master certificate when masterDue, then done.
  void AnnouncementStep(bool masterDue, std::function<void()> done);
  // The master certificate until its skip button, then done.
  void MasterStep(std::function<void()> done);
  // The text and the buttons after the certificates.
  void ShowTextAndButtons();
  // The object at path under the complete window, or null.
  GameObject* CompleteChild(const char* path) const;

  bool getStar_ = false;
  bool stopBeforeButton_ = false;
  bool goEnding_ = false;
  WindowObserver completeObserver_;
  Disposable goEndingTimer_;
};
