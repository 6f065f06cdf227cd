// Cost of one main-thread frame of the game screen in shot mode on the real scene at 1280 x 720: the whole game
// launched with the simulated table camera, SEQUENCE_1 opened from the map, its route closed and the program
// column's shot button pressed over a table of five sticks, so the detector runs on its worker thread as in play.
// A frame is the engine frame (with the detector cycle handed over and the analysed picture copied into the camera
// texture) and drawing it with the software renderer; frames are paced at the game's 30 a second so the worker
// runs beside them. Reports the median and the 99th percentile of the frame, of its parts and of the copy alone
// (the camera bridge's copy into a texture of its own, taken after each frame), and the copy of a picture on
// its own. With VEXBIT_RENDER_PNG set, the shot-mode screen is also written to that file for a look.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "app/CameraChoice.h"
#include "app/HeadlessRun.h"
#include "app/script/ScriptCommand.h"
#include "app/script/ScriptRunner.h"
#include "capture/bridge/OCVPlugin_Android.h"
#include "core/channels/GameViewUtil.h"
#include "core/flow/GameReset.h"
#include "core/userdata/PersistentData.h"
#include "e2e/runs/RunSteps.h"
#include "engine/input/Screen.h"
#include "engine/loop/EngineRunner.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "platform/sdl/SoftwareRenderer.h"
#include "platform/sim/SimulatedTableSource.h"
#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

double At(std::vector<double>& values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

double Millis(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// From launch to shot mode on SEQUENCE_1 with help off and five sticks on the table.
const char* const kToShotMode =
    "wait 0.5\n"
    "click MarboIconContainer/StageIcon (1)/IconBg\n"
    "wait-until-screen Game\n"
    "wait 1\n"
    "click PreviewUI/HelpToggle/Bg\n"
    "click PreviewUI/PlayButton\n"
    "wait-until-active Routes/SEQ_1 10\n"
    "tap 640 360\n"
    "wait 0.5\n"
    "click ProgramColumn/GameButtons/ShotButton\n"
    "wait 0.5\n"
    "table R U R D R\n"
    "wait 2\n";

void BM_GameScreen(benchmark::State& state) {
  GameReset::ResetAll();
  {
    TempFolder data("vexbit-bench");
    // Background work on threads of its own and real sleeps, as the program runs.
    EngineRunner runner({.persistentDataPath = data.path()});
    PersistentData& save = PersistentData::instance();
    save.introWatched = true;
    save.playableStageList = {GameViewUtil::Stage::SEQUENCE_1};
    save.SaveData();
    PersistentData::Reset();
    Screen::SetResolution(1280, 720);
    Screen::ApplyPending();
    const std::shared_ptr<CameraFrameSource> camera = BuildHeadlessGame(runner, CameraChoice{}, false);
    runner.RunFrame(kHeadlessFrameSeconds);

    std::vector<std::string> readErrors;
    const std::vector<ScriptCommand> script = ReadScript(RunSteps::kToTheMap + kToShotMode, readErrors);
    ScriptRunner player(runner, dynamic_cast<SimulatedTableSource*>(camera.get()), kHeadlessFrameSeconds);
    std::ostringstream failures;
    if (!readErrors.empty() || player.Run(script, failures) != 0) {
      std::fprintf(stderr, "%s", failures.str().c_str());
      state.SkipWithError("the game screen's shot mode was not reached");
    }
    GameObject* picture = GameObject::Find("RightColumn/CameraPicture");
    OCVPlugin_Android* bridge = picture ? picture->GetComponent<OCVPlugin_Android>() : nullptr;
    if (!bridge || !bridge->isPlaying) state.SkipWithError("the camera does not play in shot mode");

    SoftwareRenderer renderer;
    renderer.Render();
    if (const char* png = std::getenv("VEXBIT_RENDER_PNG")) renderer.SavePng(png);

    std::vector<double> frameMillis, engineMillis, drawMillis, copyMillis;
    std::shared_ptr<Texture2D> copy;
    const auto pace = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kHeadlessFrameSeconds));
    Clock::time_point next = Clock::now();
    for (auto _ : state) {
      const Clock::time_point t0 = Clock::now();
      runner.RunFrame(kHeadlessFrameSeconds);
      const Clock::time_point t1 = Clock::now();
      renderer.Render();
      const Clock::time_point t2 = Clock::now();
      if (bridge) bridge->GetResultImage(copy);
      const Clock::time_point t3 = Clock::now();
      frameMillis.push_back(Millis(t0, t2));
      engineMillis.push_back(Millis(t0, t1));
      drawMillis.push_back(Millis(t1, t2));
      copyMillis.push_back(Millis(t2, t3));
      next += pace;
      std::this_thread::sleep_until(next);
    }
    state.counters["frame_median_ms"] = At(frameMillis, 0.5);
    state.counters["frame_p99_ms"] = At(frameMillis, 0.99);
    state.counters["engine_median_ms"] = At(engineMillis, 0.5);
    state.counters["engine_p99_ms"] = At(engineMillis, 0.99);
    state.counters["draw_median_ms"] = At(drawMillis, 0.5);
    state.counters["draw_p99_ms"] = At(drawMillis, 0.99);
    state.counters["copy_median_ms"] = At(copyMillis, 0.5);
    state.counters["copy_p99_ms"] = At(copyMillis, 0.99);
    state.counters["camera_width"] = copy ? copy->width() : 0;
    state.counters["camera_height"] = copy ? copy->height() : 0;
    benchmark::DoNotOptimize(renderer.surface().pixels().data());
  }
  GameReset::ResetAll();
}
// Paced frames: the iteration count sets the run's length (600 frames, 20 s).
BENCHMARK(BM_GameScreen)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

// The copy of one 1280 x 720 analysed picture into the camera texture with no detector beside it, turned over
// (the camera plug-in's rows come top first) and as it stands, to tell the copy's own cost from a wait for the lock.
void BM_AnalysedPictureCopy(benchmark::State& state) {
  const bool topRowFirst = state.range(0) != 0;
  AnalyzedImage image;
  image.width = 1280;
  image.height = 720;
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0xFF1E140Au);
  Texture2D texture(image.width, image.height);
  std::vector<double> copyMillis;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    VexbitPluginBase::CopyToTexture(image, texture, topRowFirst);
    copyMillis.push_back(Millis(t0, Clock::now()));
    benchmark::ClobberMemory();
  }
  state.counters["copy_median_ms"] = At(copyMillis, 0.5);
  state.counters["copy_p99_ms"] = At(copyMillis, 0.99);
}
BENCHMARK(BM_AnalysedPictureCopy)->ArgName("topRowFirst")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
