// Two launches of the real scene in one process: after the one reset the second meets nothing of the first.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LaunchTest.h"
#include "capture/program/CommandParser.h"
#include "capture/program/VexbitModel.h"
#include "core/channels/EnumCommon.h"
#include "core/flow/GameReset.h"
#include "core/userdata/TutorialModel.h"
#include "detector/DetectorControl.h"
#include "detector/OcvNativePlugin.h"
#include "engine/io/File.h"

namespace {

using State = StateModel::State;
using Stage = GameViewUtil::Stage;

std::string Line(const std::string& name, const std::string& value) { return name + ": " + value + "\n"; }
// Arguments need the exact type: a string literal would turn into a bool and land here, and an int
// or a size_t would be ambiguous between this and the int64_t form. Hence the std::string and
// int64_t conversions in Look.
std::string Line(const std::string& name, bool value) { return Line(name, ToText(value)); }
std::string Line(const std::string& name, int64_t value) { return Line(name, std::to_string(value)); }

// What a launch leaves in the game's singletons and facades and in its save file, one line each, so that a
// difference names what leaked.
std::string Look(const std::string& savePath) {
  std::string stages;
  for (Stage stage : UserModel::GetOpenedStageList()) stages += std::string(EnumCommon::Name(stage)) + " ";
  return Line("screen", std::string(EnumCommon::Name(StateManager::Instance().currentStateKey))) +
         Line("switching", StateManager::Instance().isProcessing) + Line("opened stages", stages) +
         Line("SEQUENCE_1 complete", UserModel::IsComplete(Stage::SEQUENCE_1)) +
         Line("sound muted", SoundManager::Instance().mute) +
         Line("effect volume", ToText(Game::AudioManager::Instance()->Volume)) +
         Line("parser paused until", CommandParser::pauseReleaseTime) +
         Line("parser column", std::string(EnumCommon::Name(CommandParser::tabState))) +
         Line("handed stage", std::string(EnumCommon::Name(ApplicationGlobal::tempStage))) +
         Line("debug", ApplicationGlobal::IsDebug) + Line("tutorial running", ApplicationGlobal::nowTutorial) +
         Line("program held", VexbitModel::Instance().HasProgramCommand()) +
         Line("SEQUENCE_1 tutorial ended", TutorialModel::Instance().IsEnd(Stage::SEQUENCE_1)) +
         Line("hit tests", static_cast<int64_t>(InputManager::Instance().hitTestFuncMap.size())) +
         Line("slider down", UserModel::isSliderPointerDown().Value()) +
         Line("detector camera states", static_cast<int64_t>(DetectorControl::cameraStates().size())) +
         Line("save file", File::ReadAllBytes(savePath).value_or("(none)"));
}

TEST_F(LaunchTest, ASecondLaunchAfterTheResetMeetsNothingOfTheFirst) {
  Launch();
  // The second launch runs the same 30 frames before its look; both must be taken at the same
  // point, or the screen could differ without any leak.
  Frames(30);
  const std::string first = Look(SavePath());
  ASSERT_EQ(StateManager::Instance().currentStateKey, State::Notice);

  // What playing the first launch might leave behind.
  UserModel::ClearStage(Stage::SEQUENCE_1);
  StateManager::Instance().Goto(State::Title);
  // Two seconds of frames give the switch time to finish before the check of the screen below.
  Frames(60);
  // From here on each line sets something that Look prints; a value added to Look needs a leftover
  // here as well, or the comparison proves little for it.
  SoundManager::Instance().mute = true;
  Game::AudioManager::Instance()->Volume = 1;
  // An endless pause does not run out by itself, so it is still in force when the reset comes.
  CommandParser::SetPauseTime(std::numeric_limits<float>::infinity());
  CommandParser::ChangeState(StateModel::TabState::B);
  ApplicationGlobal::tempStage = Stage::LOOP_3;
  ApplicationGlobal::IsDebug = true;
  ApplicationGlobal::nowTutorial = true;
  VexbitModel::Instance().setProgramCommands({GameViewUtil::Vexbit::TRINDLE_RIGHT});
  TutorialModel::Instance().End(Stage::SEQUENCE_1);
  InputManager::Instance().AddHitTestFunc("left over", [](Vector3) { return true; });
  UserModel::isSliderPointerDown().SetValue(true);
  setCameraState_ocv(3);
  // Without these two checks the test could pass because the first launch had changed nothing.
  ASSERT_EQ(StateManager::Instance().currentStateKey, State::Title) << "the first launch's screen really switched";
  ASSERT_TRUE(UserModel::IsComplete(Stage::SEQUENCE_1)) << "the cleared stage was saved";

  // The old engine goes first: a plain assignment would build the new one while the old still
  // lived, and the reset has to come between the two.
  headless.reset();
  GameReset::ResetAll();
  headless = std::make_unique<HeadlessEngine>();
  Launch();
  Frames(30);
  // SavePath is asked again because the new engine has its own save folder; the text compared
  // includes the whole file.
  EXPECT_EQ(Look(SavePath()), first);
}

}  // namespace
