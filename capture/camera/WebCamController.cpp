/*
 * Drives one of two frame sources from the frame update and turns their detections into programs.
 * Init picks the source once, and later calls branch on that choice. On the bridge path Update
 * reads the latest published list; on the engine-camera path it starts a detection cycle and the
 * detections arrive later in OnCycleEnd. Both paths end in ParseFrame, which stores the program
 * and then announces it. The perseEnd flag gates new cycles, so showing, pausing and hiding have
 * to keep it in step with the camera.
 */
#include "capture/camera/WebCamController.h"

#include <optional>

#include "capture/bridge/FoundObject.h"
#include "capture/bridge/OCVPlugin_Android.h"
#include "capture/bridge/OpenCvController.h"
#include "capture/camera/ScalableQuad.h"
#include "capture/camera/WebCamTextureController.h"
#include "capture/program/CommandParser.h"
#include "core/audio/SoundManager.h"
#include "core/flow/ApplicationEventManager.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/ui/InputManager.h"
#include "core/userdata/TutorialModel.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using WebCamState = StateModel::WebCamState;

namespace {

template <typename T>
T* FindOrAdd(GameObject* object) {
  if (T* found = object->GetComponent<T>()) return found;
  return object->AddComponent<T>();
}

}  // namespace

bool WebCamController::OnNorvane() { return ApplicationGlobal::IsNORVANE(); }

void WebCamController::Init() {
  Ref<WebCamController> self = MakeRef(this);
  // The hit test is registered under a name outside this component, so it tests the handle before
  // it touches any member.
  InputManager::Instance().AddHitTestFunc(kHitTestName, [self](Vector3 screenPoint) {
    if (!self || !self->scalableQuad || !self->scalableQuad->rightColumn) return false;
    auto* column = dynamic_cast<RectTransform*>(self->scalableQuad->rightColumn->transform());
    // An inactive column contains no point, so taps reach the stage while the camera is hidden.
    return column && RectTransformUtility::RectangleContainsScreenPoint(column, Vector2(screenPoint));
  });

  GameObject* own = gameObject();
  // The quad and the bridge have to be on the scene object already and may stay null, while the
  // other two parts are added when absent and are used without a null test.
  scalableQuad = own->GetComponent<ScalableQuad>();
  webCamTextureController = FindOrAdd<WebCamTextureController>(own);
  pluginOcv = own->GetComponent<OCVPlugin_Android>();
  openCvController = FindOrAdd<OpenCvController>(own);
  if (!scalableQuad) LogError("WebCamController: no ScalableQuad on " + own->name() + "; the picture is not placed");
  if (GameObject* events = GameObject::Find("ApplicationEventManager")) {
    applicationEventManager = events->GetComponent<ApplicationEventManager>();
  }

  norvane_ = OnNorvane();
  if (norvane_) {
    webCamTextureController->SetUpWebCamera();
    openCvController->Init();
  } else if (pluginOcv) {
    pluginOcv->Init();
  } else {
    LogError("WebCamController: no OCVPlugin_Android on " + own->name() + "; the camera never starts");
  }
  inited_ = true;

  if (applicationEventManager) {
    applicationEventManager->eventObserver
        .SubscribeChanges([this](StateModel::Application event) { OnApplication(event); })
        .AddTo(lifetime());
  } else {
    LogWarning("WebCamController: no ApplicationEventManager; the camera does not follow application pauses");
  }
  // Leaves the column hidden and the source paused until a shot begins; it also dispatches a first
  // PAUSE.
  Hide();
}

// The parser is reset last, so sampling for the new shot starts with an empty program after SHOT
// has gone out.
void WebCamController::StartShot() {
  Show(false);
  eventObserver.Dispatch(WebCamState::SHOT);
  ResetParser();
}

void WebCamController::Show(bool /*expand*/) {
  Log("shows");
  if (scalableQuad) {
    scalableQuad->Show();
    scalableQuad->Expand();
  }
  if (ApplicationGlobal::useDeepLearningPlugin) return;
  if (norvane_) {
    // Opens the gate that NorvaneFrameStep tests before it begins a cycle.
    openCvController->perseEnd = true;
    webCamTextureController->Play();
  } else if (pluginOcv) {
    pluginOcv->Play();
  }
}

void WebCamController::Pause() {
  if (!ApplicationGlobal::useDeepLearningPlugin) {
    Log("pasue");
    if (norvane_) {
      webCamTextureController->Pause();
      openCvController->perseEnd = false;
    } else if (pluginOcv) {
      pluginOcv->Pause();
    }
  }
  // Goes out even when the source was left alone, so listeners follow the pause in either mode.
  eventObserver.Dispatch(WebCamState::PAUSE);
}

void WebCamController::Resume() {
  if (!ApplicationGlobal::useDeepLearningPlugin) {
    if (norvane_) {
      webCamTextureController->Play();
      openCvController->perseEnd = true;
    } else if (pluginOcv) {
      pluginOcv->Resume();
    }
  }
  eventObserver.Dispatch(WebCamState::RESUME);
}

void WebCamController::Hide() {
  Log("WebCamController Hide");
  Pause();
  Log("Hide Start");
  if (scalableQuad) scalableQuad->Hide();
  Log("Hide End");
  // Pause skips the gate while useDeepLearningPlugin is set, so it is closed here for that case
  // too.
  if (norvane_) openCvController->perseEnd = false;
}

void WebCamController::EndShot() { Hide(); }

void WebCamController::ResetParser() {
  currentCodeList = {};
  CommandParser::Reset();
}

void WebCamController::ChangeParserState(StateModel::TabState tab) { CommandParser::ChangeState(tab); }

void WebCamController::PauseParser(float seconds) { CommandParser::SetPauseTime(seconds); }

void WebCamController::Flash() {
  SoundManager::Instance().PlaySound("shutter");
  if (!flash) {
    LogWarning("WebCamController: no flash picture to show");
    return;
  }
  flash->gameObject()->SetActive(true);
  // An earlier fade left the alpha at 0, so it goes back to 1 before the new fade starts.
  flash->SetAlpha(1);
  Image* picture = flash;
  tw::Fade(flash, 0, kFlashSeconds).OnComplete([picture] { picture->gameObject()->SetActive(false); });
}

void WebCamController::Update() {
  // The parser is updated even before Init; the steps below need the parts and the source that
  // Init sets.
  CommandParser::Update();
  if (!inited_) return;
  if (norvane_) {
    // isCamReady() comes first because the call also records the picture's size, which has to
    // happen even while the camera is paused.
    if (webCamTextureController->isCamReady() && !webCamTextureController->isPause()) NorvaneFrameStep();
    const auto& camera = webCamTextureController->webCamTexture();
    if (scalableQuad) scalableQuad->FitSize(camera ? camera->width() : 0, camera ? camera->height() : 0);
  } else {
    PluginFrameStep();
    if (scalableQuad) scalableQuad->FitSize(kPluginCameraWidth, kPluginCameraHeight);
  }
  if (scalableQuad) scalableQuad->AttachToRightBottom();
}

void WebCamController::PluginFrameStep() {
  if (ApplicationGlobal::autoCommandMode) {
    ParseFrame({});
    return;
  }
  if (ApplicationGlobal::useDeepLearningPlugin || !pluginOcv) return;
  // Without a result there is no sample, but an empty list is still parsed as a frame in which
  // nothing was found. Reading does not use the list up, so the parser can receive the same
  // detections in several frames.
  std::optional<std::vector<FoundObject>> found = pluginOcv->GetFoundObjects();
  if (!found) return;
  ParseFrame(*found);
}

void WebCamController::NorvaneFrameStep() {
  if (ApplicationGlobal::autoCommandMode) {
    ParseFrame({});
    return;
  }
  // A cycle still running ends by setting perseEnd itself; starting another now would run two at once.
  if (!openCvController->perseEnd || openCvController->cycleInFlight()) return;
  // Closed before the cycle starts, so the next Update does not begin another.
  openCvController->perseEnd = false;
  // The caller has seen isCamReady() return true, which needs a picture, so the pointer is set
  // here.
  const auto& camera = webCamTextureController->webCamTexture();
  Ref<WebCamController> self = MakeRef(this);
  openCvController->ParseTexture(camera, camera->width(), camera->height(), [self] {
    if (self) self->OnCycleEnd();
  });
}

void WebCamController::OnCycleEnd() {
  if (scalableQuad) scalableQuad->UpdateTexture(openCvController->generatedCameraTexture());
  std::optional<std::vector<FoundObject>> found = openCvController->getFoundObjects();
  if (found) ParseFrame(*found);
}

void WebCamController::ParseFrame(const std::vector<FoundObject>& frame) {
  std::optional<std::vector<GameViewUtil::Vexbit>> program = CommandParser::Parse(frame);
  if (!program) return;
  // In this mode the parser was fed empty frames, so its result only marks the moment, and the
  // codes come from the tutorial model for the current stage and tab.
  if (ApplicationGlobal::autoCommandMode) {
    *program = TutorialModel::Instance().GetValideCodes(ApplicationGlobal::tempStage, CommandParser::tabState);
  }
  // Stored before the dispatch, so a listener that reads currentCodeList during PARSE_END gets the
  // new program.
  currentCodeList = std::move(*program);
  eventObserver.Dispatch(WebCamState::PARSE_END);
}

void WebCamController::OnApplication(StateModel::Application event) {
  if (ApplicationGlobal::useDeepLearningPlugin) return;
  if (event == StateModel::Application::PAUSE) {
    if (norvane_) {
      // Has to be read before Stop, which sets the pause flag itself and would make every camera
      // look paused on return.
      pausedBeforeAppPause_ = webCamTextureController->isPause();
      webCamTextureController->Stop();
    } else if (pluginOcv) {
      pausedBeforeAppPause_ = !pluginOcv->isPlaying;
      pluginOcv->Stop();
    }
  } else if (event == StateModel::Application::RESUME) {
    if (norvane_) {
      webCamTextureController->Play();
      // Play clears the pause flag, so a camera that was paused before is started again and then
      // paused, which brings back the earlier state.
      if (pausedBeforeAppPause_) webCamTextureController->Pause();
    } else if (pluginOcv && !pausedBeforeAppPause_) {
      pluginOcv->Play();
    }
  }
}
