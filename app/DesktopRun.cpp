#include "app/DesktopRun.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <string_view>
#include <thread>

#include "app/CameraChoice.h"
#include "content/GameScene.h"
#include "core/flow/GameReset.h"
#include "engine/device/Camera2API.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Engine.h"
#include "engine/loop/EngineRunner.h"
#include "engine/scene/Scene.h"
#include "platform/sdl/DesktopPlatform.h"

namespace {

// Applies one keyboard edit to the simulated table and says what the table holds now.
void EditTable(SimulatedTableSource& table, const TableEdit& edit) {
  bool changed = false;
  switch (edit.kind) {
    case TableEdit::Kind::Add:
      changed = table.AddStick(edit.letter);
      break;
    case TableEdit::Kind::RemoveLast:
      changed = table.RemoveLast();
      break;
    case TableEdit::Kind::Clear:
      changed = !table.layout().empty();
      table.Clear();
      break;
  }
  if (changed) Log("simulated table: \"" + table.layout() + "\"");
}

}  // namespace

int RunDesktop(const DesktopOptions& options) {
  std::string cameraError;
  const std::optional<CameraChoice> camera = CameraChoice::Parse(options.camera, cameraError);
  if (!camera) {
    std::cerr << "vexbit: " << cameraError << "\n";
    return 2;
  }
  if (!camera->Check(cameraError)) {
    std::cerr << "vexbit: " << cameraError << "\n";
    return 2;
  }

  EngineRunner runner;
  Engine& engine = runner.engine();
  engine.AddResetHook(GameReset::ResetAll);
  // The engine's log is on until start-up decides, so a window that fails to open is said on the console.
  LogSink::SetEnabled(true);

  // Opened after the modules' reset, which would unplug its sound output again.
  DesktopPlatform platform;
  const bool opened = platform.Open();
  if (!opened || DesktopPlatform::FellBackToNoDisplay()) {
    if (opened)
      LogError("Window: no display to show it on (SDL chose its \"" + DesktopPlatform::VideoDriverName() +
               "\" video driver)");
    platform.Close();
    std::cerr << "vexbit: the game needs a window and none could be opened; on a machine without a display, use "
                 "--headless\n";
    return 1;
  }

  const std::shared_ptr<CameraFrameSource> source = camera->MakeSource();
  Camera2API::SetFrameSource(source);
  if (auto table = std::dynamic_pointer_cast<SimulatedTableSource>(source))
    platform.SetTableHandler([table](const TableEdit& edit) { EditTable(*table, edit); });

  Scene::Instance().Load(BuildScene);

  using Clock = std::chrono::steady_clock;
  Clock::time_point due = Clock::now();
  int frames = 0;
  while (!engine.hasQuit()) {
    platform.PumpEvents();
    // Asked before the last frame, so that frame is the one that carries the quit out.
    if (options.quitAfterFrames > 0 && frames + 1 >= options.quitAfterFrames) Application::Quit();
    const float seconds = Engine::FrameSeconds();
    engine.RunFrame(seconds);
    ++frames;
    if (engine.hasQuit()) break;
    // A minimised window shows nothing; drawing it would only cost time.
    if (!platform.input().minimised()) platform.Draw();

    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
    due += frame;
    const Clock::time_point now = Clock::now();
    // A frame that ran long is not made up for by rushing the next ones.
    if (due + frame < now) due = now;
    std::this_thread::sleep_until(due);
  }

  platform.Close();
  LogSink::SetEnabled(false);
  return 0;
}

std::shared_ptr<DesktopOptions> AddDesktopOptions(CLI::App& app, CLI::Option* headlessFlag) {
  auto options = std::make_shared<DesktopOptions>();
  app.add_option("--quit-after-frames", options->quitAfterFrames,
                 "Testing aid: quit the window by itself after N frames")
      ->check(CLI::Range(1, 1000000))
      ->excludes(headlessFlag);
  return options;
}
