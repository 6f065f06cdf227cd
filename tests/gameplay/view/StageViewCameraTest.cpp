/*
 * Checks the stage camera: how it frames a stage, pans, swings under a finger, pauses a run on a
 * tap, orbits and closes in on the character. The tests drive it through the game's calls or
 * through queued pointer input, run engine frames, and read back the axis rotation and the field
 * of view. Swing, orbit and close-up share the axis and the swing permission, so several tests
 * check that one blocks, ends or gives back another. Ordinary swings turn the axis one degree for
 * every four pixels, which is where most expected angles come from.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "GameViewRun.h"
#include "engine/loop/Application.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using Points = std::array<Vector3, 4>;

class StageViewCameraTest : public GameViewRun {
 protected:
  // Every point inside the framing window when the camera's view is the given number of degrees.
  bool FitsAt(const Points& points, float degrees) {
    // Changes the live camera for the trial and puts its view back before returning, so a test can
    // probe many angles without disturbing the framing it checks. Points exactly on the window's
    // border count as inside.
    Camera* cam = camera->MainCam;
    const float kept = cam->fieldOfView();
    cam->SetFieldOfView(degrees);
    bool inside = true;
    for (const Vector3& p : points) {
      const Vector3 v = cam->WorldToViewportPoint(p);
      if (v.x < 0.225f || v.x > 0.775f || v.y < 0.1f || v.y > 0.85f) inside = false;
    }
    cam->SetFieldOfView(kept);
    return inside;
  }
  // Angles read back between 0 and 360, so tilting up by 56 degrees shows as 304 and not as -56.
  float Pitch() const { return axis->eulerAngles().x; }
  float Yaw() const { return axis->eulerAngles().y; }
};

TEST_F(StageViewCameraTest, RealStagesAreFramedTwoDegreesPastTheLastViewThatHoldsThem) {
  for (Stage stage : {Stage::SEQUENCE_1, Stage::SEQUENCE_2, Stage::LOOP_1, Stage::IF_1, Stage::JUMP_2,
                      Stage::MIXED_3, Stage::MIXED_15}) {
    SCOPED_TRACE(std::string(EnumCommon::Name(stage)));
    SetStage(stage);
    const Points points = editor->boundaryPos;
    const Vector3 rig = camera->transform()->position();
    // The rig's height follows the stage: 22 units above half the height of the first boundary
    // point.
    EXPECT_NEAR(rig.y, points[0].y * 0.5f + 22, 1e-4);
    EXPECT_NEAR(rig.z, -15, 1e-4);
    EXPECT_NEAR(camera->transform()->eulerAngles().x, 55, 1e-3);
    const float fov = camera->fieldOfView;
    EXPECT_EQ(camera->MainCam->fieldOfView(), fov);
    // The view comes from trials that start at 80 and go down in steps of 2, ending 2 below the
    // last trial. With a result of 50, the trials from 80 to 54 fit and 52 did not. A failure at
    // 80 itself gives 78, the upper end.
    ASSERT_GE(fov, 38);
    ASSERT_LE(fov, 78);
    // Every trial from 80 down passed except the last one, which failed unless the floor of 38 was reached.
    for (float f = 80; f >= fov + 4; f -= 2) EXPECT_TRUE(FitsAt(points, f)) << f;
    // At the floor of 38 the last trial was 40, which may have passed or failed, so there is
    // nothing to expect of it.
    if (fov > 38) {
      EXPECT_FALSE(FitsAt(points, fov + 2));
    }
    // The character and the goal figure are on the screen.
    for (Vector3 p : {game->GetZubzubPosition(), game->GetKidPosition()}) {
      EXPECT_GT(p.x, 0);
      EXPECT_LT(p.x, 1280);
      EXPECT_GT(p.y, 0);
      EXPECT_LT(p.y, 720);
    }
  }
}

TEST_F(StageViewCameraTest, FramingStopsAtSeventyEightAndAtThirtyEight) {
  // The rig looks at (0, 0, 0.41) on the ground.
  struct Case {
    const char* what;
    Points points;
    float fov;
  } const kCases[] = {
      {"a field too wide even at 80", {Vector3(0, 0, 60), Vector3(0, 0, -60), Vector3(60, 0, 0), Vector3(-60, 0, 0)},
       78},
      {"points that fit down to 40", {Vector3(0, 0, 0.5f), Vector3(0, 0, 0.3f), Vector3(0.1f, 0, 0.4f),
                                      Vector3(-0.1f, 0, 0.4f)},
       38},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Both cases use the same camera, so each one starts from the reset rig and not from the
    // framing before it.
    camera->ResetPosition();
    camera->UpdatePosition(c.points);
    EXPECT_EQ(camera->fieldOfView, c.fov);
    EXPECT_EQ(camera->MainCam->fieldOfView(), c.fov);
  }
}

TEST_F(StageViewCameraTest, PanningFollowsTheFingerAndWidensTheView) {
  SetStage(Stage::LOOP_1);
  Camera* cam = camera->MainCam;
  const float before = cam->WorldToScreenPoint(camera->targetTrans->position()).x;
  // The pan is given in screen pixels, while CameraPanning reads back as a signed amount whose
  // size is also added to the field of view.
  game->SetCameraPanning(60);
  const float pan = camera->CameraPanning();
  EXPECT_LT(pan, 0) << "a drag to the right moves the camera to the left";
  EXPECT_NEAR(cam->fieldOfView(), camera->fieldOfView + std::fabs(pan), 1e-4);
  const float after = cam->WorldToScreenPoint(camera->targetTrans->position()).x;
  // The widening from the pan itself makes the follow a little short of exact.
  EXPECT_NEAR(after - before, 60, 10);

  int back = 0;
  game->ResetCameraPanning(0.3f, Ease::Linear, [&] { ++back; });
  // After 0.2 of the 0.3 seconds a linear return has a third of the pan left. The second wait goes
  // past the end, where the callback must have run exactly once.
  engine_.RunFor(0.2f);
  EXPECT_NEAR(camera->CameraPanning(), pan / 3, 0.05f) << "linear, a third of the way left";
  engine_.RunFor(0.2f);
  EXPECT_EQ(back, 1);
  EXPECT_NEAR(camera->CameraPanning(), 0, 1e-4);
  EXPECT_NEAR(cam->fieldOfView(), camera->fieldOfView, 1e-4);

  // The start orbit begins from the centre at once.
  game->SetCameraPanning(-60);
  game->RotateAround(3, Ease::InOutExpo);
  // Read without running a frame in between, so the pan has to be cleared inside RotateAround
  // itself.
  EXPECT_EQ(camera->CameraPanning(), 0);
}

TEST_F(StageViewCameraTest, ASwingTurnsTheAxisAndSpringsBack) {
  SetStage(Stage::SEQUENCE_1);
  std::vector<bool> touched;
  // Records changes only, so holding the finger down over many frames adds nothing: one true for
  // the press and one false for the release.
  game->IsTouchStage.SubscribeChanges([&](bool t) { touched.push_back(t); }).AddTo(game->lifetime());
  Input::QueuePointerDown(0, {900, 300});
  engine_.RunFrame(kFrame);
  for (int i = 1; i <= 10; ++i) {
    Input::QueuePointerMove(0, {900.0f + 10 * i, 300});
    engine_.RunFrame(kFrame);
  }
  EXPECT_NEAR(Yaw(), 25, 1e-3) << "100 pixels at speed 25 turn a quarter of 100 degrees";
  EXPECT_NEAR(Pitch(), 0, 1e-3);
  EXPECT_TRUE(camera->isSwipe);
  Input::QueuePointerUp(0, {1000, 300});
  engine_.RunFrame(kFrame);
  EXPECT_FALSE(camera->isSwipe);
  EXPECT_EQ(touched, (std::vector<bool>{true, false}));
  // The return takes time: a quarter of a second after the release the axis is still visibly
  // turned, and by 0.55 seconds it has to be back at rest.
  engine_.RunFor(0.25f);
  EXPECT_GT(Yaw(), 0.5f);
  engine_.RunFor(0.3f);
  EXPECT_NEAR(Quaternion::Angle(axis->rotation(), Quaternion::identity()), 0, 1e-3);
}

TEST_F(StageViewCameraTest, DraggingThePitchPastItsWindowKeepsThePitchAndStillTurns) {
  struct Case {
    const char* what;
    float dy;
    float pitch;
  } const kCases[] = {
      // 28 pixels a frame are 7 degrees: up to 14 downwards (21 is past 20), down to 304 upwards (297 is short of 300).
      {"dragged down", -28, 14},
      {"dragged up", 28, 304},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetStage(Stage::SEQUENCE_1);
    // Gives a turn left over from the case before time to spring back, so that the yaw and pitch
    // measured below start from zero.
    engine_.RunFor(0.6f);
    // Twelve steps are enough to meet either limit: the downward drag is stopped after 2 of them
    // and the upward one after 8. The steps beyond that show that a refused pitch leaves the yaw
    // turning, 12 x 4 = 48 pixels for 12 degrees.
    Touch(Line({700, 360}, {4, c.dy}, 12));
    // The yaw turns 1 degree for every 4 pixels, with or without the pitch.
    EXPECT_NEAR(Yaw(), 12, 1e-2);
    EXPECT_NEAR(Pitch(), c.pitch, 1e-2);
    engine_.RunFor(0.6f);
  }
}

TEST_F(StageViewCameraTest, APressOnTheCameraPictureOrOnTheInterfaceStartsNoSwing) {
  // Marks everything right of x = 1000 as the camera picture, which covers the first case's press
  // at 1100 but none of the others.
  InputManager::Instance().AddHitTestFunc("WebCamScreen", [](Vector3 p) { return p.x > 1000; });
  engine_.LoadScene([] {
    GameObject* canvas = CreateUiObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* button = static_cast<RectTransform*>(CreateUiObject("Button", canvas->transform())->transform());
    button->SetSizeDelta({200, 200});
    button->gameObject()->AddComponent<Image>();
  });
  engine_.RunFrames(2);
  struct Case {
    const char* what;
    Vector2 from;
    bool rotationAllowed;
  } const kCases[] = {
      {"camera picture", {1100, 300}, true},
      {"a button", {640, 360}, true},
      {"rotation forbidden", {300, 300}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    game->SetIsCanRotateCam(c.rotationAllowed);
    Touch(Line(c.from, {8, 0}, 10));
    EXPECT_FALSE(game->IsTouchStage.Value());
    EXPECT_NEAR(Yaw(), 0, 1e-3);
  }
  game->SetIsCanRotateCam(true);
  // The control for the cases above: the same 80 pixels, started on free ground with rotation
  // allowed, turn the stage 80 / 4 = 20 degrees. Without it, the zero angles could also come from
  // a drag that never works.
  Touch(Line({300, 300}, {8, 0}, 10));
  EXPECT_NEAR(Yaw(), 20, 1e-2) << "the same drag elsewhere turns the stage";
}

TEST_F(StageViewCameraTest, ATapPausesARunAndItsSoundsOnlyOnceTheRunHasStarted) {
  SetStage(Stage::LOOP_1);
  Tap({600, 300});
  EXPECT_FALSE(camera->IsPausing.Value()) << "before the run a tap only springs the view back";

  Play("R R R R");
  // Lets the run get under way, since a tap pauses only once it has started.
  engine_.RunFor(2);
  Game::AudioManager* audio = Game::AudioManager::Instance();
  audio->Play("NORMAL_WALK", 0, true, false);
  engine_.RunFrames(2);
  AudioSource* walk = audio->audioPool.at("NORMAL_WALK");
  ASSERT_TRUE(walk->isPlaying());

  Tap({600, 300});
  EXPECT_TRUE(camera->IsPausing.Value());
  EXPECT_TRUE(game->IsPausing.Value());
  EXPECT_EQ(walk->state(), AudioSourceState::Paused);
  // The position is compared exactly after three seconds, so even a slight drift while paused
  // fails.
  const Vector3 held = zub->transform()->position();
  engine_.RunFor(3);
  EXPECT_EQ(zub->transform()->position(), held) << "the run is held";

  // Only the horizontal distance decides a tap: a long vertical swing resumes.
  Touch(Line({600, 200}, {1, 30}, 10));
  EXPECT_FALSE(camera->IsPausing.Value());
  EXPECT_FALSE(game->IsPausing.Value());
  EXPECT_TRUE(walk->isPlaying());
  EXPECT_TRUE(RunUntilState({State::SUCCESS_1}, 30));

  // A sideways swing is no tap.
  camera->IsCanPause = true;
  Touch(Line({600, 200}, {5, 0}, 10));
  EXPECT_FALSE(camera->IsPausing.Value());
}

TEST_F(StageViewCameraTest, TheOrbitTurnsOnceAndZoomsOutAndBackWithSwingsHeldOff) {
  SetStage(Stage::SEQUENCE_2);
  const float fov = camera->fieldOfView;
  int ended = 0;
  const float start = Now();
  game->RotateAround(3, Ease::InOutExpo, [&] { ++ended; });
  std::vector<float> views;
  for (int i = 0; i < 22; ++i) {
    engine_.RunFrame(kFrame);
    views.push_back(camera->MainCam->fieldOfView());
  }
  EXPECT_GT(Quaternion::Angle(axis->rotation(), Quaternion::identity()), 1) << "turning";
  Touch(Line({300, 300}, {8, 0}, 4));
  EXPECT_FALSE(game->IsTouchStage.Value()) << "no swing during the orbit";
  // The frame limit ends the loop even if the orbit never calls back; the check on ended then
  // reports it.
  while (ended == 0 && views.size() < 120) {
    engine_.RunFrame(kFrame);
    views.push_back(camera->MainCam->fieldOfView());
  }
  EXPECT_EQ(ended, 1);
  EXPECT_NEAR(Now() - start, 3, 1e-3);
  const auto peak = std::max_element(views.begin(), views.end());
  // The zoom adds at most 20 degrees. Frames sample the curve and may miss its very top, so a peak
  // from 17 upwards is accepted.
  EXPECT_LE(*peak, fov + 20 + 1e-3);
  EXPECT_GE(*peak, fov + 17);
  for (auto v = peak + 1; v != views.end(); ++v) EXPECT_LE(*v, fov + 15 + 1e-3) << "the way back starts 5 short";
  EXPECT_NEAR(views.back(), fov, 1e-3);
  EXPECT_NEAR(Quaternion::Angle(axis->rotation(), Quaternion::identity()), 0, 1e-2);
  Touch(Line({300, 300}, {8, 0}, 4));
  // Four moves of 8 pixels make 32 pixels, which is 8 degrees.
  EXPECT_NEAR(Yaw(), 8, 1e-2) << "swings come back with the orbit's end";
}

TEST_F(StageViewCameraTest, AStoppedOrbitNeitherTurnsNorZoomsNorCallsBackAndSwingsComeBack) {
  for (float stopAt : {1.0f, 2.0f}) {  // during the way out, and during the way back
    SetStage(Stage::SEQUENCE_2);
    int ended = 0;
    Disposable orbit = game->RotateAround(3, Ease::InOutExpo, [&] { ++ended; });
    engine_.RunFor(stopAt);
    orbit.Dispose();
    // Swings must be allowed again as soon as the orbit is disposed, before another frame runs.
    EXPECT_TRUE(camera->isCanSwipe) << stopAt;
    const Quaternion turned = axis->rotation();
    const float view = camera->MainCam->fieldOfView();
    // Waits longer than the whole orbit would have taken, so a part of it that was still scheduled
    // would show up as a turn, a zoom or a callback.
    engine_.RunFor(3);
    EXPECT_EQ(ended, 0) << stopAt;
    EXPECT_EQ(axis->rotation(), turned) << stopAt;
    EXPECT_EQ(camera->MainCam->fieldOfView(), view) << stopAt;
    orbit.Dispose();
  }
}

TEST_F(StageViewCameraTest, AfterTheCloseUpNoSwingUntilTheNextOrbitEnds) {
  SetStage(Stage::SEQUENCE_1);
  Input::QueuePointerDown(0, {300, 300});
  engine_.RunFrame(kFrame);
  ASSERT_TRUE(camera->isSwipe);
  int ended = 0;
  camera->LookAtAnimation(zub->transform(), 2, [&] { ++ended; });
  // Checked before a frame runs: LookAtAnimation itself has to end the swing, although the finger
  // is still down.
  EXPECT_FALSE(camera->isSwipe) << "the close-up ends a swing in progress";
  Input::QueuePointerUp(0, {300, 300});
  engine_.RunFor(2.1f);
  EXPECT_EQ(ended, 1);
  EXPECT_NEAR(camera->MainCam->fieldOfView(), 80, 1e-3);
  // The close-up moves the axis to a point 1.3 units above the character's position.
  const Vector3 target = zub->transform()->position() + Vector3(0, 1.3f, 0);
  EXPECT_NEAR(Vector3::Distance(axis->position(), target), 0, 1e-3);

  const Quaternion kept = axis->rotation();
  Touch(Line({300, 300}, {8, 0}, 4));
  EXPECT_EQ(axis->rotation(), kept);
  // The close-up leaves swings switched off when it ends. A full orbit gives them back, so the
  // same drag turns the axis afterwards.
  game->RotateAround(3, Ease::InOutExpo);
  engine_.RunFor(3.1f);
  Touch(Line({300, 300}, {8, 0}, 4));
  EXPECT_TRUE(camera->isCanSwipe);
  EXPECT_NE(axis->rotation(), Quaternion::identity());
}

TEST_F(StageViewCameraTest, TheSkyTurnsAQuarterOfATenthOfADegreeAFrame) {
  const float start = RenderSettings::skybox()->GetFloat("_Rotation");
  engine_.RunFrames(40);
  // Forty frames at -0.025 degrees each make -1. The start value is subtracted because the sky may
  // already have turned during set-up.
  EXPECT_NEAR(RenderSettings::skybox()->GetFloat("_Rotation") - start, -1, 1e-3);
  Application::Quit();
  engine_.RunFrames(1);
  EXPECT_EQ(RenderSettings::skybox()->GetFloat("_Rotation"), 0) << "the sky is left unturned on quitting";
}

}  // namespace
