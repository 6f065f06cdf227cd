/*
 * Gives the tutorial scripts their shared ground: references copied from the game view, the runner
 * of steps, program checks, overlays, balloon lookup and the ways back to an earlier step. A
 * script is built from the view, started or restarted, and finally Reset, which undoes what steps
 * may have changed in the scene before it resets the runner. Controls lifted to a temporary root
 * are remembered as a ParentChangeData plus the old parent, and PutBack uses the pair to return
 * them. Scene references are checked before use, so a missing object mostly turns a call into a
 * no-op.
 */
#include "tutorials/TutorialBase.h"

#include "capture/camera/WebCamController.h"
#include "capture/panel/CommandPanel.h"
#include "capture/panel/CommandPanelTab.h"
#include "capture/panel/ShutterBar.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/overlays/Effect.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/TutorialModel.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/MainGameView.h"
#include "gameplay/ZubController.h"
#include "tutorials/TutorialAttention.h"

// Without a view the references stay unset, and the methods' own checks then skip the work on
// them.
TutorialBase::TutorialBase(MainGameView* view) : mainGameView(view) {
  if (!view) return;
  gameViewController = view->gameViewController;
  webCamController = view->webCamController;
  previewUI = view->previewUI;
  backToTopButton = view->backToTopButton;
  stageName = view->stageName;
  commandPanelTab = view->commandPanelTab;
  gameViewScaler = view->gameViewScaler;
  modalWindow = view->modalWindow;
  root2d = view->root2d;
  tutorialTempRoot = view->tutorialTempRoot;
  tutorialTempRoot2 = view->tutorialTempRoot2;
  tutorialTempRootGurad = view->tutorialTempRootGuard;
  tutorialExplanation = view->tutorialExplanation;
  if (CommandPanelTab* panel = commandPanelTab.get()) {
    if (Transform* picture = panel->transform()->Find("TutorialExampleImage")) {
      exampleImage = MakeRef(picture->gameObject()->GetComponent<TutorialExampleImage>());
    }
  }
  // The character is looked up on these two stages only, so tempStage must already hold the stage
  // when the script is built.
  const Stage stage = ApplicationGlobal::tempStage;
  if (stage == Stage::IF_1 || stage == Stage::IF_4) {
    if (GameObject* character = GameObject::Find("_GameView/zub")) {
      zub = MakeRef(character->GetComponent<Game::ZubController>());
    }
  }
}

TutorialBase::~TutorialBase() {
  // Only the runner is reset here; the scene is restored by Reset. The local copy keeps the runner
  // alive even if an exit action lets go of the member.
  if (std::shared_ptr<Invoker> runner = invoker) runner->Reset();
}

Disposable TutorialBase::Later(float delay, Callback fn) const {
  // The timer holds only a weak handle to the script's life token. If the script is gone when the
  // delay ends, the lock fails and fn, which may use the script, is not called.
  std::weak_ptr<int> life = life_;
  return ViewUtils::SetTimer(delay, [life, fn = std::move(fn)] {
    if (life.lock() && fn) fn();
  });
}

// StageScript calls this before it builds the steps, so they already find the flag set and the
// count at 0.
void TutorialBase::StartTutorialSequence() {
  ApplicationGlobal::nowTutorial = true;
  decisionCount = 0;
  started_ = true;
}

// Unlike a full start, this leaves nowTutorial and decisionCount as they are.
void TutorialBase::RestartEndOfTutorial() {
  currentZubSequence = 0;
  started_ = true;
}

void TutorialBase::NewInvoker() {
  invoker = std::make_shared<Invoker>();
  invoker->Reset();
}

// An empty record means the control was never lifted, and nothing happens. The move to the old
// parent comes first, then backTransform on the record.
void TutorialBase::PutBack(const ParentChangeData& pcd, Transform* parent) {
  if (!pcd.targetTransform || !parent) return;
  ViewUtils::ChangeParent(pcd.targetTransform.get(), parent, pcd.index, true);
  pcd.backTransform();
}

// The result tells whether a lift was recorded, not whether the picture moved just now. The record
// is kept, so a second call returns true again.
bool TutorialBase::PutBackExampleImage() {
  if (!exImgPcd.targetTransform) return false;
  PutBack(exImgPcd, exImgParent.get());
  return true;
}

// Works from any step, since each part copes with things that were never changed. The runner comes
// last, so its exit actions meet a scene that is already restored and a nowTutorial that is
// already false.
void TutorialBase::Reset() {
  Log(">>>> reset tutorial!!!");
  started_ = false;
  ApplicationGlobal::nowTutorial = false;
  HideTransparentOverlay();
  UpdatePannelTabInteraction(true);
  if (TutorialExampleImage* picture = exampleImage.get()) picture->Hide();
  if (CommandPanelTab* panel = commandPanelTab.get()) {
    panel->ShowRemoveButton();
    panel->HideRemoveButtonAttn();
  }
  PutBack(abtnPcd, abutnParent.get());
  PutBack(bbtnPcd, bbutnParent.get());
  if (BaseButton* button = abutton.get()) button->SetInteractable(true);
  if (BaseButton* button = bbutton.get()) button->SetInteractable(true);
  PutBackExampleImage();
  // The runner is kept alive through its reset: an exit action may drop the script's last reference to it.
  if (std::shared_ptr<Invoker> runner = invoker) runner->Reset();
}

TutorialBase::Stage TutorialBase::CurrentStage() const { return ApplicationGlobal::tempStage; }

bool TutorialBase::isValidCode(const Vexbits& vexbits, int /*marbo6Count*/) const {
  if (!commandPanelTab) return false;
  // The whole program must equal the stage's expected one for the tab now open, so the same pieces
  // can pass on one tab and fail on another.
  return vexbits == TutorialModel::Instance().GetValideCodes(CurrentStage(), commandPanelTab->currentTabState.Value());
}

// Checks a part of a program, where isValidCode checks the whole. IF_1 and IF_4 compare per tab
// and SEQUENCE_4 has a list of its own; on other stages the comparison is with a default-made
// Vexbits.
bool TutorialBase::isValidTutorialCode(const Vexbits& vexbits) const {
  const Stage stage = CurrentStage();
  TutorialModel& model = TutorialModel::Instance();
  Vexbits expected;
  if (stage == Stage::IF_1 || stage == Stage::IF_4) {
    if (!commandPanelTab) return false;
    expected = model.GetValideCodes(stage, commandPanelTab->currentTabState.Value());
  } else if (stage == Stage::SEQUENCE_4) {
    expected = model.GetSequence4TutorialValideCodes();
  }
  return vexbits == expected;
}

// Locks or frees the ways out of the current step together: the inactive tab of each column and
// the shot bar's back button. Reset passes true, so a lock does not outlast the tutorial.
void TutorialBase::UpdatePannelTabInteraction(bool flg) {
  CommandPanelTab* panel = commandPanelTab.get();
  if (!panel) return;
  for (const Ref<CommandPanel>& column : panel->commandPanelList) {
    if (CommandPanel* c = column.get()) {
      if (flg) {
        c->EnableDeactiveTab();
      } else {
        c->DisableDeactiveTab();
      }
    }
  }
  if (ShutterBar* bar = panel->GetShutterBar()) {
    if (BaseButton* back = bar->thumbnailBgButton.get()) back->SetInteractable(flg);
  }
}

// Gives 1 for A and 2 for B; 0 covers every other state and a missing panel.
int TutorialBase::GetCurrentTabIndex() const {
  if (!commandPanelTab) return 0;
  switch (commandPanelTab->currentTabState.Value()) {
    case StateModel::TabState::A:
      return 1;
    case StateModel::TabState::B:
      return 2;
    default:
      return 0;
  }
}

void TutorialBase::ShowBlackOverlay() {
  if (Effect* effect = Effect::instance()) effect->ShowBlackOverlay();
}
void TutorialBase::HideBlackOverlay() {
  if (Effect* effect = Effect::instance()) effect->HideBlackOverlay();
}
void TutorialBase::ShowTransparentOverlay() {
  if (Effect* effect = Effect::instance()) effect->ShowTransparentOverlay();
}
void TutorialBase::HideTransparentOverlay() {
  if (Effect* effect = Effect::instance()) effect->HideTransparentOverlay();
}

GameObject* TutorialBase::FindExplanation(const std::string& path) const {
  // An empty path means no object is wanted and stays silent; a path that finds nothing is logged
  // as an error.
  if (path.empty()) return nullptr;
  GameObject* root = tutorialExplanation.get();
  Transform* found = root ? root->transform()->Find(path) : nullptr;
  if (!found) {
    LogError("TutorialBase: no tutorial object at " + path);
    return nullptr;
  }
  return found->gameObject();
}

BaseButton* TutorialBase::FindArrow(const std::string& path, const char* arrow) const {
  // Checked before joining, since an empty path would otherwise become "/" plus the arrow's name
  // and be logged as missing.
  if (path.empty()) return nullptr;
  GameObject* found = FindExplanation(path + "/" + arrow);
  return found ? found->GetComponent<BaseButton>() : nullptr;
}

// The callback runs before the jump, so the scene is ready when the earlier step opens. In the
// first stage's script, going back from the balloon at position 5 first leaves shot mode and then
// jumps to the camera step at 4.
void TutorialBase::ReturnTo(const std::shared_ptr<InvokerParam>& param, int n, const Callback& callback) {
  if (callback) callback();
  if (param && param->JumpTo) param->JumpTo(n);
}

void TutorialBase::LiftExampleImage(GameObject* tapHint) {
  TutorialExampleImage* picture = exampleImage.get();
  GameObject* root = tutorialTempRoot.get();
  if (!picture || !root) return;
  Transform* transform = picture->transform();
  // Taken before the move, after which parent() would be the temporary root. For the same reason
  // the picture has to be put back before it is lifted again.
  exImgParent = MakeRef(transform->parent());
  exImgPcd = ViewUtils::ChangeParent(transform, root->transform());
  if (!tapHint) return;
  // The hint lives in the same coordinate space as the lifted picture, so it can be placed from its position.
  const Vector3 at = transform->localPosition();
  // The x is fixed and only the height follows the picture: at y = 150 the hint sits at y = -250.
  tapHint->transform()->SetLocalPosition(Vector3(-686, at.y - 400, at.z));
  ViewUtils::ShowTutorialDialog(tapHint, kDialogShowSeconds);
}

// Clears the shot before going back: the balloon and overlay go, the camera pauses and the laid
// commands are removed, all before the jump, so the earlier step starts with an empty program.
// With a null param the clearing still happens, but the callback is not run.
void TutorialBase::BackWithProgramsCleared(GameObject* balloon, const std::shared_ptr<InvokerParam>& param, int n,
                                           const Callback& callback) {
  if (balloon) ViewUtils::HideTutorialDialog(balloon);
  ViewUtils::BackObjects();
  HideBlackOverlay();
  if (WebCamController* camera = webCamController.get()) camera->Pause();
  if (mainGameView) mainGameView->RemoveAllCommand();
  if (param) ReturnTo(param, n, callback);
}
