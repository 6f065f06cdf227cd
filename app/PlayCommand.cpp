/*
 * Plays one program on one stage without a window and reports the outcome as a line of JSON. The
 * options are collected as text and checked before the engine starts; then the game view is built,
 * the stage and the piece columns are set, and frames of fixed length run until success, failure
 * or the time limit. Button presses are fed in between frames, by game time counted from the start
 * of the run. The set-up order matters: the components must have started before the stage is set,
 * and the columns must be in place before the build.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/Arguments.h"
#include "capture/program/VexbitModel.h"
#include "content/gameview/GameView3D.h"
#include "core/channels/EnumCommon.h"
#include "core/channels/GameViewUtil.h"
#include "core/channels/VexbitLetters.h"
#include "core/flow/GameReset.h"
#include "engine/io/Json.h"
#include "engine/loop/Engine.h"
#include "engine/loop/EngineRunner.h"
#include "engine/loop/GameClock.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameViewController.h"
#include "gameplay/ZubController.h"
#include "platform/sdl/SoftwareRenderer.h"

namespace {

using Stage = GameViewUtil::Stage;
using State = GameViewUtil::GameState;
using Program = std::vector<GameViewUtil::Vexbit>;

// Exit status for options that cannot be used; a game view that cannot be built or a picture that
// cannot be written gives 1 instead.
constexpr int kBadInput = 2;
// A run longer than a day of game time is a typing error, not a wish.
constexpr double kLongestRunSeconds = 86400;
// Each step passes this same length whatever the real time taken, so game time does not depend on
// the speed of the machine.
constexpr float kFrameSeconds = 1.0f / 30;

// The option values as typed; RunPlay reads and checks them, so nothing here may be taken as valid
// before that.
struct PlayOptions {
  std::string stage;
  std::string program;
  std::string a;
  std::string b;
  std::vector<std::string> presses;
  double maxSeconds = 300;
  // PNG file that receives a picture of the stage as the run ends; empty: none.
  std::string screenshot;
};

// A button press at a time after the run starts.
struct Press {
  // Holds "A" or "B" once ReadPress has returned it. RunPlay relies on this, as it treats whatever
  // is not "A" as the other button.
  std::string button;
  int64_t ticks = 0;
};

// On failure the message is already written, with the name of the option at fault, so the caller
// only has to stop.
std::optional<Program> ReadProgram(const std::string& option, const std::string& text, std::ostream& err) {
  auto program = VexbitLetters::Read(text);
  if (!program) {
    const std::string invisible = InvisibleCharacter(text);
    err << "vexbit play: " << option << " \"" << Excerpt(text) << "\" holds "
        << (invisible.empty() ? "something that is not a piece letter" : invisible)
        << " (U D R L [ ] K, separated by spaces)\n";
  }
  return program;
}

std::optional<Press> ReadPress(const std::string& text, std::ostream& err) {
  const size_t at = text.find('@');
  const std::optional<double> read =
      at == std::string::npos ? std::nullopt : ReadDecimal(std::string_view(text).substr(at + 1));
  const double seconds = read.value_or(-1);
  if (!read || seconds < 0 || seconds > kLongestRunSeconds) {
    err << "vexbit play: --press \"" << text << "\" must be A@SECONDS or B@SECONDS with 0 <= SECONDS <= "
        << kLongestRunSeconds << "\n";
    return std::nullopt;
  }
  Press press{text.substr(0, at), SecondsToTicks(seconds)};
  if (press.button != "A" && press.button != "B") {
    err << "vexbit play: --press \"" << text << "\" names button \"" << press.button << "\"; only A and B exist\n";
    return std::nullopt;
  }
  return press;
}

// Every state other than the two final ones reads as TIMEOUT, because the play loop leaves in such
// a state only when the time limit is reached.
const char* ResultName(State s) {
  if (s == State::SUCCESS_2) return "SUCCESS";
  if (s == State::FAIL) return "FAIL";
  return "TIMEOUT";
}

int RunPlay(const PlayOptions& o, std::ostream& out, std::ostream& err) {
  Stage stage{};
  if (!EnumCommon::TryParse(o.stage, stage) || stage == Stage::NONE) {
    err << "vexbit play: unknown stage \"" << o.stage << "\" (SEQUENCE_1 ... MIXED_15)\n";
    return kBadInput;
  }
  // All three columns are read before the test, so one run reports the faults of each of them.
  auto program = ReadProgram("--program", o.program, err);
  auto programA = ReadProgram("--a", o.a, err);
  auto programB = ReadProgram("--b", o.b, err);
  if (!program || !programA || !programB) return kBadInput;
  if (!std::isfinite(o.maxSeconds) || o.maxSeconds <= 0 || o.maxSeconds > kLongestRunSeconds) {
    err << "vexbit play: --max-seconds must be above 0 and at most " << kLongestRunSeconds << "\n";
    return kBadInput;
  }
  std::vector<Press> presses;
  for (const std::string& text : o.presses) {
    auto press = ReadPress(text, err);
    if (!press) return kBadInput;
    presses.push_back(*press);
  }
  // The play loop walks the presses with a single forward index, which needs them in time order.
  // The stable sort keeps presses of the same moment in the order they were given.
  std::stable_sort(presses.begin(), presses.end(), [](const Press& x, const Press& y) { return x.ticks < y.ticks; });

  EngineRunner engine({.steppedBackgroundWork = true, .instantSleeps = true});
  engine.engine().AddResetHook(GameReset::ResetAll);
  GameObject* view = nullptr;
  // The builder writes to view through the captured reference, and the lines below read it as soon
  // as LoadScene returns.
  engine.LoadScene([&view] { view = BuildGameView3D(nullptr); });
  auto* game = view ? view->GetComponent<GameViewController>() : nullptr;
  if (!game || !game->zub) {
    err << "vexbit play: the game view could not be built\n";
    return 1;
  }
  // The first frame starts the components, so the controller is listening before the stage is set up.
  engine.RunFrames(1);

  // The stage set-up of the game screen, then the columns as the shots would leave them.
  game->Reset();
  game->SetStage(stage);
  VexbitModel& model = VexbitModel::Instance();
  model.Reset();
  model.setProgramCommands(*program);
  model.setACommands(*programA);
  model.setBCommands(*programB);

  // The play button hands over only the columns that hold pieces.
  if (model.HasProgramCommand()) game->SetVexbits(model.GetProgramCommands());
  if (model.HasACommand()) game->SetAVexbits(model.GetACommands());
  if (model.HasBCommand()) game->SetBVexbits(model.GetBCommands());
  // Taken after the set-up frame, so that frame counts neither towards the time limit nor towards
  // the times of the presses.
  const int64_t start = GameClock::Instance().scaledTicks;
  game->Build();

  const int64_t limit = SecondsToTicks(o.maxSeconds);
  size_t next = 0;
  int64_t elapsed = 0;
  State state = game->CurrentState.Value();
  while (state != State::SUCCESS_2 && state != State::FAIL && elapsed < limit) {
    // Delivers all presses that are due before the next frame runs. With game time at normal
    // speed, a press at 0.05 seconds waits through two frames (0.033, then 0.067 elapsed) and
    // lands before the third; one at 0 lands before the first. Presses later than the end of the
    // run are never delivered.
    for (; next < presses.size() && presses[next].ticks <= elapsed; ++next) {
      const Press& press = presses[next];
      const bool isA = press.button == "A";
      if (isA ? !model.HasACommand() : !model.HasBCommand()) {
        err << "vexbit play: " << press.button << " pressed with an empty " << press.button
            << " column; nothing runs\n";
        // The loop's own increment still runs, so the press is used up and the warning appears
        // once.
        continue;
      }
      game->InterruptActions(isA ? model.GetACommands() : model.GetBCommands(), press.button, {});
    }
    engine.RunFrame(kFrameSeconds);
    // Read from the clock rather than counted in frames, so the limit and the presses follow
    // scaled game time.
    elapsed = GameClock::Instance().scaledTicks - start;
    state = game->CurrentState.Value();
  }

  JsonValue moves = JsonValue::MakeArray();
  for (GameViewUtil::ZubzubStarAction move : game->zub->zubzubStarActions)
    moves.Append(JsonValue(std::string(EnumCommon::Name(move))));
  JsonValue result = JsonValue::MakeObject();
  result.Set("stage", JsonValue(std::string(EnumCommon::Name(stage))));
  result.Set("result", JsonValue(std::string(ResultName(state))));
  // Reported as true only together with success, whatever the star's value is after a failure or a
  // timeout.
  result.Set("star", JsonValue(state == State::SUCCESS_2 && game->CurrentStar.Value()));
  result.Set("seconds", JsonValue(TicksToSeconds(elapsed)));
  result.Set("moves", std::move(moves));
  // The result is written and flushed before the picture is tried, so a failed screenshot changes
  // the exit status but does not lose the result.
  out << JsonWrite(result) << '\n';
  out.flush();
  if (!o.screenshot.empty()) {
    SoftwareRenderer renderer;
    std::string reason;
    if (!renderer.RenderToPng(o.screenshot, &reason)) {
      err << "vexbit play: " << reason << "\n";
      return 1;
    }
  }
  // FAIL and TIMEOUT also end with 0: the run itself worked, and its outcome is read from the
  // JSON.
  return 0;
}

}  // namespace

Command AddPlayCommand(CLI::App& app) {
  CLI::App* sub = app.add_subcommand("play", "Run a program on a stage headless and print the result as JSON");
  // Shared with the returned function, since the options are filled and read after this function
  // has ended.
  auto options = std::make_shared<PlayOptions>();
  sub->add_option("--stage", options->stage, "Stage name, SEQUENCE_1 ... MIXED_15")->required();
  sub->add_option("--program", options->program, "Main program as piece letters, e.g. \"R R [ U ]\"");
  sub->add_option("--a", options->a, "Program of the A button");
  sub->add_option("--b", options->b, "Program of the B button");
  // One value for each --press, so two presses are written as --press A@1 --press B@2, and a word
  // after the value is not swallowed as another press.
  sub->add_option("--press", options->presses, "A@SECONDS or B@SECONDS: press a button that long after the start")
      ->allow_extra_args(false);
  sub->add_option("--max-seconds", options->maxSeconds, "Give up after this much game time (default 300)")
      ->transform(DecimalNumber());
  sub->add_option("--screenshot", options->screenshot, "Write a picture of the stage as the run ends to this PNG file");
  return {sub, [options] { return RunPlay(*options, std::cout, std::cerr); }};
}
