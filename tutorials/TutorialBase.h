#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "core/overlays/ParentChangeData.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Ref.h"
#include "tutorials/Invoker.h"

class BaseButton;
class CommandPanelTab;
class GameObject;
class GameViewController;
class GameViewScaler;
class MainGameView;
class ModalWindow;
class PreviewUI;
class StageName;
class Transform;
class TutorialExampleImage;
class WebCamController;
namespace Game {
class ZubController;
}

// The base of the stage scripts that guide a child through a stage or let it practise one: made by the game screen
// for the current stage, started when play begins, restarted at its ending after a retry and reset whenever the
// stage is set up or left. A script only lists steps; the steps come from the builders below, each of which looks
// its balloons up when the script is built and does the rest when the step starts.
class TutorialBase {
 public:
  using Stage = GameViewUtil::Stage;
  using Vexbits = std::vector<GameViewUtil::Vexbit>;
  using Step = Invoker::Action;
  using Callback = std::function<void()>;

  // Seconds of the common show animation of balloons and hints.
  static constexpr float kDialogShowSeconds = 0.35f;

  // A script for the game screen's current stage.
  explicit TutorialBase(MainGameView* mainGameView);
  // Ends the open step, so nothing it subscribed outlives the script.
  virtual ~TutorialBase();
  TutorialBase(const TutorialBase&) = delete;
  TutorialBase& operator=(const TutorialBase&) = delete;

  // Starts the script from its first step; the base marks a tutorial as running.
  virtual void StartTutorialSequence();
  // Runs only the script's ending steps again; the base forgets the character's counted steps.
  virtual void RestartEndOfTutorial();
  // Stops the script and puts back what it changed on the screen.
  void Reset();
  // The script was started (or its ending restarted) and has not been reset since.
  bool IsStarted() const { return started_; }

  // The shot equals the stage's expected program for the current column.
  bool isValidCode(const Vexbits& vexbits, int marbo6Count) const;
  // The shot equals the expected first part of a program shot in two parts (empty on stages without one).
  bool isValidTutorialCode(const Vexbits& vexbits) const;
  // Makes every inactive tab handle and the back button clickable, or not.
  void UpdatePannelTabInteraction(bool flg);
  // 1 on the A tab, 2 on the B tab, else 0.
  int GetCurrentTabIndex() const;
  void ShowBlackOverlay();
  void HideBlackOverlay();
  void ShowTransparentOverlay();
  void HideTransparentOverlay();
  // Back into shot mode with the camera paused, markers and lifts undone.
  void ForceBackToCamera(bool hideRemoveBtn);
  // Out of shot mode to the stage, markers and lifts undone.
  void ForceBackToGameMain();

  // The step builders: balloons, tabs, waits, the route and the ending.
  Step WaitPanelClick(const std::string& path, bool startAnimation, bool endAnimation, bool isLearningLevel);
  Step WaitLearningLevelPanelClick(const std::string& path);
  Step WaitPanelNextClick(const std::string& path, bool startAnimation, bool endAnimation, bool isHighLightA,
                          bool isHighLightAB);
  Step WaitPanelNextClickHasTabAB(const std::string& path);
  Step WaitPanelNextPreClick(const std::string& path, int actionIndex, Callback callback, bool startAnimation,
                             bool endAnimation);
  Step ShowSliderAndWaitPanelNextPreClick(const std::string& path, int actionIndex, Callback callback,
                                          bool startAnimation, bool endAnimation);
  Step WaitTabClickAction(const std::string& path, int actionIndex, Callback callback, bool isHighLightA,
                          bool isHighLightB);
  Step WaitSomSeconds(float delay);
  Step ShowRoute(const std::string& path);
  Step WaitCompleteAction();
  Step WaitShowCompleteBtnsAction();

  // The step builders of the shot cycle, the run and the A and B buttons.
  Step WaitPressCameraAction(const std::string& path, int actionIndex, bool hideRemoveBtn);
  Step WaitPressShutter(const std::string& path1, const std::string& path2, int actionIndex, int actionIndex2,
                        Callback callback, bool hasCommandValidationTwice, bool startAnimation, bool hasAbutton,
                        bool hasBbutton, bool isAdditional);
  Step WaitPlusClickAction(const std::string& path, int actionIndex, Callback callback);
  Step WaitBackClickAction(const std::string& path, int actionIndex, Callback callback, bool hasAButton,
                           bool hasBButton, const std::string& path2);
  Step ShowPlayAction(const std::string& path, int actionIndex, Callback callback, bool hideRemoveBtn);
  Step WaitShowRemoveBtnAttnAction();
  Step WaitShowABtnAttentionAction();
  Step WaitShowBBtnAttentionAction();

  // The running script's runner, or none before the first start.
  Invoker* runner() const { return invoker.get(); }

  // The game screen that made the script and the parts copied from it.
  MainGameView* mainGameView = nullptr;
  Ref<GameViewController> gameViewController;
  Ref<WebCamController> webCamController;
  Ref<PreviewUI> previewUI;
  Ref<BaseButton> backToTopButton;
  Ref<StageName> stageName;
  Ref<CommandPanelTab> commandPanelTab;
  Ref<GameViewScaler> gameViewScaler;
  Ref<ModalWindow> modalWindow;
  Ref<GameObject> root2d;
  // The expected program's picture beside the camera view.
  Ref<TutorialExampleImage> exampleImage;
  // The highlight containers above the black overlay, the input guard and the root of every balloon and hint.
  Ref<GameObject> tutorialTempRoot, tutorialTempRoot2, tutorialTempRootGurad, tutorialExplanation;
  // The step runner of the running script.
  std::shared_ptr<Invoker> invoker;
  // Decisions taken since the script started.
  int decisionCount = 0;
  // The character, on the two stages whose steps follow it.
  Ref<Game::ZubController> zub;
  // The character's main-program steps beyond the first, counted by the button steps.
  int currentZubSequence = 0;
  // The current column's piece count at the last first-part shutter press.
  int registeredCodeNum = 0;
  // Where the A and B buttons and the example picture came from when a step lifted them.
  ParentChangeData abtnPcd, bbtnPcd;
  Ref<Transform> abutnParent, bbutnParent;
  Ref<BaseButton> abutton, bbutton;
  ParentChangeData exImgPcd;
  Ref<Transform> exImgParent;
  // Seconds before a finished script's stage-complete window; kept for the scripts.
  float completeDelay = 3;

 protected:
  // A new empty runner in invoker.
  void NewInvoker();
  // The object at a path under the explanation root; a missing one is logged and comes back null.
  GameObject* FindExplanation(const std::string& path) const;
  // The button of a balloon's child arrow ("prev" or "next"), or null.
  BaseButton* FindArrow(const std::string& path, const char* arrow) const;
  // The stage being played.
  Stage CurrentStage() const;
  // Returns to step n: the callback, then JumpTo(n).
  static void ReturnTo(const std::shared_ptr<InvokerParam>& param, int n, const Callback& callback);
  // A back arrow out of a step that takes programs: the balloon and dimming go, the camera pauses, every column is
  // emptied, then the return to step n.
  void BackWithProgramsCleared(GameObject* balloon, const std::shared_ptr<InvokerParam>& param, int n,
                               const Callback& callback);
  // Lifts the example picture above the overlay and points the retry hint at it.
  void LiftExampleImage(GameObject* tapHint);
  // Puts a lifted example picture back; true when it was lifted.
  bool PutBackExampleImage();
  // From the camera view back to the stage: lifted controls put back, the main camera at its default depth, and
  // shot mode allowed to end and ended.
  void EndShotMode();
  // Puts a lifted A or B button back.
  static void PutBack(const ParentChangeData& pcd, Transform* parent);
  // A one-shot timer of the tutorial timers (cancelled when the game screen clears the tutorial display) that
  // does nothing once the script is gone.
  Disposable Later(float delay, Callback fn) const;

 private:
  // The A (isA) or B button step: the button is offered near the first point and the run waits at the second.
  Step ButtonAttentionAction(bool isA);

  // Held while the script lives; its timers hold it weakly.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  bool started_ = false;
};
