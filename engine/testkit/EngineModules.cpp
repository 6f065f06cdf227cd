#include "engine/testkit/EngineModules.h"

#include "engine/loop/Engine.h"

void InstallEngineModules(Engine& engine) {
  // The timer, tween, main-thread, input, UI, physics, particle and layout modules are wired here as they join the
  // build: engine.SetHook(FramePhase::..., ...) for the frame work and engine.AddResetHook(...) for the reset.
  (void)engine;
}
