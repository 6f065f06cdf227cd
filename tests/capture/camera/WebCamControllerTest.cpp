/*
 * Drives a camera controller frame by frame and checks which events and programs it publishes and
 * what its panel shows. Scripted detections go into DetectorControl. On the plug-in path the
 * fixture's gate lets the worker run one cycle after a frame, while on the engine-camera path,
 * chosen by Build(true), a cycle waits as a BackgroundTask step until it is run. The parser
 * samples detections over a 1.5 s window that ends in PARSE_END, and the fixture stores the
 * program held at that moment beside the event. Table tests call Fresh first in each case and make
 * the case's settings before Build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capture/bridge/BridgeFixtures.h"
#include "capture/camera/CameraFixture.h"
#include "core/audio/SoundManagerEntity.h"
#include "detector/DetectorControl.h"
#include "engine/device/Camera2API.h"
#include "engine/device/WebCamTexture.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Resources.h"
#include "engine/threads/BackgroundTask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace {

using WebCamState = StateModel::WebCamState;
using Tab = StateModel::TabState;

// Trindle detections: label 0 with a direction number at a centre x.
DetectorRecord Up(int32_t x) { return Rec(0, 0, x, 300); }
DetectorRecord Right(int32_t x) { return Rec(0, 1, x, 300); }
DetectorRecord Down(int32_t x) { return Rec(0, 2, x, 300); }
DetectorRecord Left(int32_t x) { return Rec(0, 3, x, 300); }

RectTransform* PictureRect(WebCamController* controller) { return controller->scalableQuad->image->rectTransform(); }

TEST_F(CameraScene, EveryFramesDetectionsReachTheParserAndEachWindowsProgramIsPublished) {
  Build();
  StartShot();
  EXPECT_EQ(events_, std::vector{WebCamState::SHOT});
  // The first 20 analysed frames see one row, every later one another; only a parser fed every frame sees the
  // second row more often.
  for (int i = 0; i < 20; ++i) DetectorControl::QueueDetections({Right(100), Up(300)});
  // Down is queued first but has the larger x, so the expected program "L D" also shows that
  // pieces are read from left to right, not in record order.
  DetectorControl::QueueDetections({Down(500), Left(200)});

  // The first frame has no published list yet; from the second on every frame is sampled, and 1.5 s after the
  // first sample the window closes.
  Frames(47);
  // A frame lasts 1/30 s. Frame 2 takes the first sample at clock 0, so frame 47 stands at 45/30 =
  // 1.5 s and the window is still open; frame 48 goes past it. Of frames 2 to 47, 20 see "R U" and
  // 26 see "L D", so the later row wins only if hardly a frame is missed.
  EXPECT_EQ(ParseEnds(), 0);
  Frames(1);
  EXPECT_EQ(ParsedPrograms(), std::vector<std::string>{"L D"});
  EXPECT_EQ(VexbitLetters::Write(controller_->currentCodeList), "L D");

  // The next window opens in the next frame.
  Frames(46);
  // Frame 49 opens the second window, so after 46 frames the clock is again at exactly 1.5 s and
  // one more frame is needed. Later windows thus take 47 frames, the first one 48, because its
  // first frame had nothing to sample.
  EXPECT_EQ(ParseEnds(), 1);
  Frames(1);
  EXPECT_EQ(ParsedPrograms(), (std::vector<std::string>{"L D", "L D"}));

  // Paused but shown, the bridge's last list is still parsed every frame.
  controller_->Pause();
  // With isPlaying false, Frames no longer releases the worker, so the 47 frames below parse a
  // list that cannot change. They are exactly one full window.
  EXPECT_FALSE(bridge_->isPlaying);
  Frames(47);
  EXPECT_EQ(ParsedPrograms(), (std::vector<std::string>{"L D", "L D", "L D"}));
  for (WebCamState e : events_) {
    EXPECT_TRUE(e == WebCamState::SHOT || e == WebCamState::PAUSE || e == WebCamState::RESUME ||
                e == WebCamState::PARSE_END)
        << EnumCommon::Name(e);
  }
}

// Checks the order of the two steps inside a frame. If the 1 s frame counted towards the window it
// opens, the window would close after about six of the short frames instead of the sixteenth.
TEST_F(CameraScene, TheWindowClockAdvancesBeforeEachFrameIsSampled) {
  Build();
  StartShot();
  DetectorControl::QueueDetections({Right(100)});
  Frames(1);
  // The first sample comes in a long frame; that frame's time lies before the window and must not count towards it.
  engine_->RunFrame(1.0f);
  gate_->RunCycles(1);
  for (int i = 0; i < 15; ++i) {
    engine_->RunFrame(0.1f);
    gate_->RunCycles(1);
  }
  EXPECT_EQ(ParseEnds(), 0) << "1.5 s after the first sample the window is still open";
  // The sixteenth short frame brings the clock to 1.6 s. No worker cycle follows, since the
  // program is published within the frame itself.
  engine_->RunFrame(0.1f);
  EXPECT_EQ(ParsedPrograms(), std::vector<std::string>{"R"});
}

// A window has to end in PARSE_END even when no piece can be used, so the last two cases expect
// one empty program rather than no event.
TEST_F(CameraScene, BadDetectorResultsStillEndEachWindowWithAProgram) {
  struct Case {
    const char* name;
    std::vector<DetectorRecord> records;
    // The count handed over with the records, kept apart from their real number so that a case can
    // make the two disagree.
    int32_t count;
    std::string program;
  };
  // In the first case labels 99 and -1 are dropped and only the Right at x 200 is left, giving
  // "R". In the last two cases the count does not fit the single record, and the valid Right(100)
  // is not read either.
  const std::vector<Case> cases = {
      {"labels outside the table are no pieces", {Rec(99, 1, 100, 5), Rec(-1, 0, 150, 5), Right(200)}, 3, "R"},
      {"unknown pieces are left out", {Rec(7, 0, 100, 5), Up(200)}, 2, "U"},
      {"negative count", {Right(100)}, -4, ""},
      {"count far above the records", {Right(100)}, 1 << 30, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    DetectorControl::QueueDetectionsWithCount(c.records, c.count);
    Build();
    StartShot();
    // 48 frames are one whole first window: one without a list, one that opens it and 46 that
    // carry the clock past 1.5 s.
    Frames(48);
    EXPECT_EQ(ParsedPrograms(), std::vector<std::string>{c.program});
  }
}

TEST_F(CameraScene, ParserResetAndPauseGoToTheParser) {
  Build();
  StartShot();
  DetectorControl::QueueDetections({Up(100), Right(200)});
  Frames(48);
  ASSERT_EQ(ParsedPrograms(), std::vector<std::string>{"U R"});

  // A new shot forgets the program and the half-filled window.
  Frames(10);
  // The bridge is already playing here, so the helper does not wait for a new worker's first
  // cycle; waiting would run into the gate's 30 s guard, as no extra cycle has been allowed.
  StartShot();
  EXPECT_TRUE(controller_->currentCodeList.empty());
  EXPECT_TRUE(CommandParser::samplingList.empty());

  // A parser pause of 1 s holds off sampling for 30 frames, so the window closes 30 frames later than it would.
  controller_->PauseParser(1.0f);
  Frames(30 + 45);
  // The one PARSE_END counted is the one from before the new shot. The next frame, the 76th since
  // the parser pause, brings the second.
  EXPECT_EQ(ParseEnds(), 1);
  Frames(1);
  EXPECT_EQ(ParsedPrograms(), (std::vector<std::string>{"U R", "U R"}));
}

// The same calls run with the switch off and on. The panel and the events must behave alike in
// both runs, while the bridge and the Java camera may only run with the switch off.
TEST_F(CameraScene, PauseResumeAndHideWithAndWithoutTheDetectorSwitch) {
  for (bool switchOn : {false, true}) {
    SCOPED_TRACE(switchOn ? "switch on" : "switch off");
    Fresh();
    ApplicationGlobal::useDeepLearningPlugin = switchOn;
    Build();
    EXPECT_FALSE(RightColumn()->activeSelf()) << "Init hides the camera";

    LogSink::Clear();
    StartShot();
    EXPECT_TRUE(LogSink::Contains("shows"));
    EXPECT_TRUE(RightColumn()->activeSelf());
    EXPECT_EQ(bridge_->isPlaying, !switchOn);
    EXPECT_EQ(Camera2API::isOpen(), !switchOn);

    LogSink::Clear();
    controller_->Pause();
    // The text must match the logged message letter for letter. With the switch on no bridge was
    // playing, and the message does not appear.
    EXPECT_EQ(LogSink::Contains("pasue"), !switchOn);
    EXPECT_FALSE(bridge_->isPlaying);
    EXPECT_FALSE(Camera2API::isOpen());
    EXPECT_TRUE(RightColumn()->activeSelf()) << "a pause keeps the picture shown";

    controller_->Resume();
    EXPECT_EQ(bridge_->isPlaying, !switchOn);

    LogSink::Clear();
    controller_->Hide();
    EXPECT_FALSE(RightColumn()->activeSelf());
    EXPECT_FALSE(bridge_->isPlaying);
    // Only these three messages are kept, so other log lines may come between them without
    // breaking the check of their order.
    std::vector<std::string> order;
    for (const LogLine& line : LogSink::Lines())
      if (line.text == "WebCamController Hide" || line.text == "Hide Start" || line.text == "Hide End")
        order.push_back(line.text);
    EXPECT_EQ(order, (std::vector<std::string>{"WebCamController Hide", "Hide Start", "Hide End"}));

    controller_->EndShot();
    // Hide and EndShot add the last two PAUSE events between them, although the source had already
    // stopped. No frame runs in this test, so no PARSE_END can mix in.
    EXPECT_EQ(events_, (std::vector{WebCamState::SHOT, WebCamState::PAUSE, WebCamState::RESUME, WebCamState::PAUSE,
                                    WebCamState::PAUSE}));
  }
}

TEST_F(CameraScene, TheDetectorSwitchLeavesCameraAndParserIdle) {
  Build();
  StartShot();
  DetectorControl::QueueDetections({Right(100)});
  Frames(3);
  ASSERT_TRUE(bridge_->GetFoundObjects().has_value()) << "the bridge has a list to offer";
  // The number of samples already in the open window. Comparing it again after the switch is
  // turned on catches a single further sample, even one that would not complete a window.
  const size_t sampled = CommandParser::samplingList.size();

  ApplicationGlobal::useDeepLearningPlugin = true;
  // 100 frames are longer than two windows, so a parser that still sampled would have published by
  // then.
  Frames(100);
  EXPECT_EQ(ParseEnds(), 0);
  EXPECT_EQ(CommandParser::samplingList.size(), sampled);

  // A new shot with the switch on opens the panel but starts no camera.
  ApplicationGlobal::useDeepLearningPlugin = false;
  // Hide runs with the switch off and so stops the running camera before the switch goes on again.
  // The open count is taken after that, so a rise could only come from the new shot.
  controller_->Hide();
  ApplicationGlobal::useDeepLearningPlugin = true;
  const int opened = Camera2API::openCount();
  StartShot();
  EXPECT_TRUE(RightColumn()->activeSelf());
  EXPECT_FALSE(bridge_->isPlaying);
  EXPECT_EQ(Camera2API::openCount(), opened);
  Frames(100);
  EXPECT_EQ(ParseEnds(), 0);
}

// In this mode the published program comes from the stage, not from the detector. The queued row
// "R R" differs from the expected "U L D", so a program taken from the detections would be
// noticed.
TEST_F(CameraScene, AutomaticCommandModeAnswersTheStagesExpectedProgram) {
  struct Case {
    const char* name;
    bool norvane;
    bool switchOn;
    bool pauseCamera;
    bool programs;
  };
  // On the plug-in path the program comes even while the camera is paused or the switch is on. The
  // engine camera has to be playing with the switch off, so its other two cases expect no program.
  const std::vector<Case> cases = {
      {"plug-in path, camera seeing another row", false, false, false, true},
      {"plug-in path, camera paused before it saw anything", false, false, true, true},
      {"plug-in path, detector switch on", false, true, false, true},
      {"engine camera playing", true, false, false, true},
      {"engine camera paused", true, false, true, false},
      {"engine camera, detector switch on", true, true, false, false},
  };
  const std::string expected = VexbitLetters::Write(
      TutorialModel::Instance().GetValideCodes(GameViewUtil::Stage::MIXED_14, Tab::A));
  // Pins the stage's program to a known row, so that the cases below cannot pass by comparing two
  // empty strings.
  ASSERT_EQ(expected, "U L D");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ApplicationGlobal::autoCommandMode = true;
    ApplicationGlobal::useDeepLearningPlugin = c.switchOn;
    ApplicationGlobal::tempStage = GameViewUtil::Stage::MIXED_14;
    DetectorControl::QueueDetections({Right(100), Right(300)});
    Build(c.norvane);
    controller_->ChangeParserState(Tab::A);
    StartShot();
    if (c.pauseCamera) controller_->Pause();
    // 50 frames are enough for one window but not for a second, which is why exactly one program
    // is expected.
    Frames(50);
    if (c.programs) {
      EXPECT_EQ(ParsedPrograms(), std::vector<std::string>{expected});
    } else {
      EXPECT_EQ(ParseEnds(), 0);
    }
    EXPECT_EQ(BackgroundTask::pendingWorkerSteps(), 0u) << "no detection cycle runs in this mode";
  }
}

// The cases with pausedBefore guard against a resume that simply starts the source: a camera
// paused before the application pause has to stay paused afterwards.
TEST_F(CameraScene, ApplicationPauseStopsTheSourceAndResumeRestoresWhatWasThere) {
  struct Case {
    const char* name;
    bool norvane;
    bool pausedBefore;
  };
  for (const Case& c : {Case{"plug-in path, running", false, false}, Case{"plug-in path, paused", false, true},
                        Case{"engine camera, running", true, false}, Case{"engine camera, paused", true, true}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    Build(c.norvane);
    StartShot();
    if (c.pausedBefore) controller_->Pause();
    const auto& camera = controller_->webCamTextureController->webCamTexture();
    // Captures by reference, so each call reads the present state. The engine camera's texture is
    // only touched on its own path; on the plug-in path both the bridge and the Java camera must
    // be on.
    auto running = [&] { return c.norvane ? camera->isPlaying() : bridge_->isPlaying && Camera2API::isOpen(); };
    // Confirms the starting state, since without it a source that never started would pass the
    // check after the application pause.
    ASSERT_EQ(running(), !c.pausedBefore);

    Application::SimulatePause(true);
    engine_->RunFrames(1);
    EXPECT_FALSE(running());
    if (c.norvane) {
      EXPECT_TRUE(controller_->webCamTextureController->isPause());
    } else {
      // The worker is normally parked in the gate; the gate's join hook opens it until the worker
      // has ended, so no cycle has to be released here.
      EXPECT_EQ(bridge_->mThread, nullptr) << "the worker ends with the Java camera";
    }

    Application::SimulatePause(false);
    engine_->RunFrames(1);
    EXPECT_EQ(running(), !c.pausedBefore);
    if (c.norvane) {
      EXPECT_EQ(controller_->webCamTextureController->isPause(), c.pausedBefore);
    }
  }

  // With the detector switch on, application pauses leave the camera alone.
  Fresh();
  Build();
  StartShot();
  ApplicationGlobal::useDeepLearningPlugin = true;
  Application::SimulatePause(true);
  engine_->RunFrames(1);
  EXPECT_TRUE(bridge_->isPlaying);
  EXPECT_TRUE(Camera2API::isOpen());
}

// Worker steps run only when the test calls RunWorker, so it can hold a cycle half done and pause,
// resume or run frames around it.
TEST_F(CameraScene, EngineCameraRunsOneCycleAtATimeAndParsesEachCyclesDetections) {
  DetectorControl::QueueDetections({Right(120), Down(40)});
  Build(true);
  StartShot();
  // The largest number of steps seen waiting after a frame. A value of 1 at the end shows that
  // cycles did run and that no two waited together.
  size_t mostWaiting = 0;
  bool pausedMidCycle = false;
  for (int frame = 0; frame < 200 && ParseEnds() == 0; ++frame) {
    if (BackgroundTask::pendingWorkerSteps() > 0) {
      EXPECT_TRUE(controller_->openCvController->cycleInFlight());
      // Two finished updates and a waiting step mean that the third cycle is in flight. It is the
      // one finished under the pause, so the count stands at 3 afterwards and must stay there for
      // ten frames.
      if (!pausedMidCycle && DetectorControl::updateCount() == 2) {
        pausedMidCycle = true;
        // A pause during a cycle lets it finish and parse, and starts no new one until the camera resumes.
        controller_->Pause();
        const size_t samples = CommandParser::samplingList.size();
        // A cycle needs both parts: the worker step, then a frame on the main thread that takes up
        // its result. The loop repeats them until the controller no longer reports a cycle.
        while (controller_->openCvController->cycleInFlight()) {
          BackgroundTask::RunWorker();
          engine_->RunFrames(1);
        }
        EXPECT_EQ(CommandParser::samplingList.size(), samples + 1);
        engine_->RunFrames(10);
        EXPECT_EQ(BackgroundTask::pendingWorkerSteps(), 0u);
        EXPECT_EQ(DetectorControl::updateCount(), 3);
        controller_->Resume();
        continue;
      }
      // Pausing and resuming while a cycle runs marks the camera free again; still no second cycle may start.
      controller_->Pause();
      controller_->Resume();
      BackgroundTask::RunWorker();
    }
    engine_->RunFrames(1);
    mostWaiting = std::max(mostWaiting, BackgroundTask::pendingWorkerSteps());
  }
  EXPECT_TRUE(pausedMidCycle);
  EXPECT_EQ(mostWaiting, 1u);
  EXPECT_FALSE(LogSink::Contains("still running"));
  // Right was queued first, but Down at x 40 lies left of Right at x 120, so the row reads "D R".
  EXPECT_EQ(ParsedPrograms(), std::vector<std::string>{"D R"});
  // The analysed picture of the last cycle is what the panel shows.
  ASSERT_NE(controller_->openCvController->generatedCameraTexture(), nullptr);
  EXPECT_EQ(controller_->scalableQuad->image->texture(), controller_->openCvController->generatedCameraTexture());
  // The loop stops at the first PARSE_END, so this also shows that closing a window empties its
  // samples.
  EXPECT_EQ(CommandParser::samplingList.size(), 0u);
}

TEST_F(CameraScene, EngineCameraWithoutADeviceNeverParsesAndKeepsThePictureSize) {
  WebCamTexture::SetDevices({});
  Build(true);
  EXPECT_TRUE(LogSink::Contains("0:::"));
  EXPECT_TRUE(LogSink::Contains("no camera device"));
  EXPECT_EQ(controller_->webCamTextureController->webCamTexture(), nullptr);
  // The size before any shot serves as the reference. The picture's height follows the camera's
  // height divided by its width, so a width of 0 must be skipped or the height would stop being
  // finite.
  const Vector2 built = PictureRect(controller_)->sizeDelta();

  StartShot();
  Frames(60);
  EXPECT_FALSE(controller_->webCamTextureController->isCamReady());
  EXPECT_EQ(ParseEnds(), 0);
  EXPECT_EQ(BackgroundTask::pendingWorkerSteps(), 0u);
  const Vector2 size = PictureRect(controller_)->sizeDelta();
  EXPECT_TRUE(std::isfinite(size.y));
  EXPECT_EQ(size, built);
  // 60 frames run without a picture width, yet the message may appear only once.
  EXPECT_EQ(LogSink::Count("reports a width of 0"), 1);
}

TEST_F(CameraScene, PanelFitsThePictureToTheCanvasAndTheCamerasAspect) {
  struct Case {
    const char* name;
    bool norvane;
    int screenW, screenH;
    // Zero leaves the delivered size unset, as the plug-in cases do.
    int cameraW, cameraH;
    float height;
  };
  // The canvas is 1440 units high and as wide as the screen's aspect makes it: 1280 x 720 gives
  // 2560, 2400 x 1080 gives 3200 and 1024 x 768 gives 1920. The picture is 740 units narrower than
  // the canvas and keeps the camera's aspect, so the first case gives 1820 * 720 / 1280 = 1023.75.
  const std::vector<Case> cases = {
      {"plug-in path, 16:9 screen", false, 1280, 720, 0, 0, (2560 - 740) * 720 / 1280.0f},
      {"plug-in path, 20:9 screen", false, 2400, 1080, 0, 0, (3200 - 740) * 720 / 1280.0f},
      {"plug-in path, 4:3 screen", false, 1024, 768, 0, 0, (1920 - 740) * 720 / 1280.0f},
      {"engine camera at 640 x 480", true, 1280, 720, 640, 480, (2560 - 740) * 480 / 640.0f},
      {"engine camera at 960 x 540, 20:9 screen", true, 2400, 1080, 960, 540, (3200 - 740) * 540 / 960.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Screen::SetResolution(c.screenW, c.screenH);
    if (c.cameraW > 0) WebCamTexture::SetDeliveredSize(c.cameraW, c.cameraH);
    Build(c.norvane);
    StartShot();
    // Moves the picture and shrinks the scale on purpose, so the checks below show that the frames
    // put the position back to (0, 131) and turn a ratio of 40 into a scale of 0.4.
    PictureRect(controller_)->SetAnchoredPosition(Vector2(50, 50));
    controller_->scalableQuad->scaleRatio = 40;
    Frames(5);
    EXPECT_FLOAT_EQ(PictureRect(controller_)->sizeDelta().y, c.height);
    EXPECT_FLOAT_EQ(PictureRect(controller_)->sizeDelta().x, 0);
    EXPECT_EQ(PictureRect(controller_)->anchoredPosition(), Vector2(0, 131));
    EXPECT_EQ(RightColumn()->transform()->localScale(), Vector3(0.4f, 0.4f, 1));

    // A new shot shows the picture at full size again.
    StartShot();
    Frames(1);
    EXPECT_TRUE(controller_->scalableQuad->isExpand);
    EXPECT_EQ(RightColumn()->transform()->localScale(), Vector3(1, 1, 1));
  }

  // The canvas is measured every frame, so a resized window refits the picture.
  Fresh();
  Build();
  StartShot();
  Frames(1);
  Screen::SetResolution(2400, 1080);
  Frames(2);
  // The height has to grow from 1023.75 to 1383.75 without a new shot or another Init.
  EXPECT_FLOAT_EQ(PictureRect(controller_)->sizeDelta().y, (3200 - 740) * 720 / 1280.0f);
}

TEST_F(CameraScene, WebCamScreenHitTestCoversTheShownRightColumnOnly) {
  Build();
  InputManager& input = InputManager::Instance();
  // The screen is 1280 x 720 at canvas scale 0.5, so the column starts at pixel 370.
  const Vector3 inColumn(1000, 360, 0);
  const Vector3 leftOfColumn(300, 360, 0);
  EXPECT_FALSE(input.HitTestFunc(WebCamController::kHitTestName, inColumn)) << "hidden after Init";
  StartShot();
  engine_->RunFrames(1);
  EXPECT_TRUE(input.HitTestFunc(WebCamController::kHitTestName, inColumn));
  // Two pixels inside the column's left edge at 370, and near the end of the screen's height, so a
  // hit area that is too narrow or too short fails here.
  EXPECT_TRUE(input.HitTestFunc(WebCamController::kHitTestName, Vector3(372, 700, 0)));
  EXPECT_FALSE(input.HitTestFunc(WebCamController::kHitTestName, leftOfColumn));
  controller_->Hide();
  EXPECT_FALSE(input.HitTestFunc(WebCamController::kHitTestName, inColumn));
}

TEST_F(CameraScene, FlashPlaysTheShutterAndFadesTheWhitePictureOut) {
  Build();
  SoundManagerEntity* sounds = nullptr;
  engine_->LoadScene([&] {
    // The clip has to be registered before LoadClips runs, because the lookup of "shutter" in
    // soundMap below throws if the entry is missing.
    Resources::RegisterClip(SoundManagerEntity::kClipFolder + std::string("shutter"), 0.4f);
    sounds = GameObject::Create("SoundManager")->AddComponent<SoundManagerEntity>();
    sounds->LoadClips();
  });
  Image* flash = controller_->flash;
  ASSERT_NE(flash, nullptr);
  EXPECT_FALSE(flash->gameObject()->activeSelf());
  // Uneven colour values with an alpha of 0 let the test tell a flash that changes only the alpha
  // from one that sets plain white.
  flash->SetColor(Color(1, 0.9f, 0.8f, 0));

  controller_->Flash();
  EXPECT_TRUE(sounds->soundMap.at("shutter")->isPlaying());
  EXPECT_TRUE(flash->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(flash->color().a, 1);
  // After 4 frames the fade must be under way, and after 9, about 0.3 s, it must be over with the
  // object switched off again.
  engine_->RunFrames(4);
  EXPECT_GT(flash->color().a, 0);
  EXPECT_LT(flash->color().a, 1);
  engine_->RunFrames(5);
  EXPECT_FLOAT_EQ(flash->color().a, 0);
  EXPECT_FALSE(flash->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(flash->color().g, 0.9f) << "the colour is kept";
}

}  // namespace
