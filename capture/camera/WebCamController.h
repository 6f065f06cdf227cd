#pragma once
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "core/channels/ReactivePropertyEvent.h"
#include "core/flow/StateModel.h"
#include "engine/scene/Component.h"

class ApplicationEventManager;
class Image;
class OCVPlugin_Android;
class OpenCvController;
class ScalableQuad;
class WebCamTextureController;
struct FoundObject;

// The camera screen's controller: picks the frame source (the detector bridge, or the engine's web camera on
// NORVANE devices), shows and hides the camera picture, starts, pauses and resumes the camera, feeds every frame's
// detections to the parser and publishes each program it yields on its channel. Main thread only.
class WebCamController : public Component {
 public:
  // The name of the hit test over the right column.
  static constexpr const char* kHitTestName = "WebCamScreen";
  // The frame size the bridge asks of the camera, which the picture follows.
  static constexpr int kPluginCameraWidth = 1280;
  static constexpr int kPluginCameraHeight = 720;
  // How long the flash takes to fade, in seconds.
  static constexpr float kFlashSeconds = 0.3f;

  // The parts it works with, found on its own scene object at Init.
  ScalableQuad* scalableQuad = nullptr;
  WebCamTextureController* webCamTextureController = nullptr;
  OCVPlugin_Android* pluginOcv = nullptr;
  OpenCvController* openCvController = nullptr;
  // The application-event component of the scene object "ApplicationEventManager".
  ApplicationEventManager* applicationEventManager = nullptr;
  // The white flash picture; set in the scene.
  Image* flash = nullptr;
  // Carries SHOT, PAUSE, RESUME and PARSE_END.
  ReactivePropertyEvent<StateModel::WebCamState> eventObserver;
  // The last program the parser yielded; empty at first and after every parser reset.
  std::vector<GameViewUtil::Vexbit> currentCodeList;

  // Registers the hit test, finds the parts, sets up the frame source, follows application pauses and hides the
  // camera. The game screen calls it once.
  void Init();
  // Shows the camera, dispatches SHOT and resets the parser; the game screen calls it when a shot begins.
  void StartShot();
  // Shows the right column at full size and starts the frame source unless the detector switch is on.
  void Show(bool expand);
  // Pauses the frame source unless the detector switch is on, then dispatches PAUSE.
  void Pause();
  // Resumes the frame source unless the detector switch is on, then dispatches RESUME.
  void Resume();
  // Pauses the camera and hides the right column.
  void Hide();
  // Ends a shot: the same as Hide.
  void EndShot();
  // Forgets the current program and resets the parser.
  void ResetParser();
  // Tells the parser which column is being shot.
  void ChangeParserState(StateModel::TabState tab);
  // Makes the parser sample nothing for the given seconds.
  void PauseParser(float seconds);
  // Plays the shutter sound and fades the white flash out.
  void Flash();

  void Update() override;

 private:
  // Plug-in path: the bridge's latest result list becomes this frame's sample.
  void PluginFrameStep();
  // Engine-camera path: starts a detection cycle when the last one has ended.
  void NorvaneFrameStep();
  // The end of a detection cycle: shows the analysed picture and parses the cycle's detections.
  void OnCycleEnd();
  // Samples one frame and publishes the program it yields, if any.
  void ParseFrame(const std::vector<FoundObject>& frame);
  // Stops the source when the application goes to the background and restores it when it comes back.
  void OnApplication(StateModel::Application event);
  // True on NORVANE devices, which take the engine's web camera.
  static bool OnNorvane();

  bool inited_ = false;
  bool norvane_ = false;
  // Whether the camera was paused when the application last went to the background; paused after Init.
  bool pausedBeforeAppPause_ = true;
};
