/*
 * Plays read commands by running frames of one fixed length. Run hands a command to its verb's
 * play function, which calls back into the stepping and waiting methods here, and these advance
 * the engine. Time is counted in whole ticks, so a wait is a number of frames and not a clock
 * reading. A quit ends the frame loops early.
 */
#include "app/script/ScriptRunner.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "app/script/ScriptVerbs.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Engine.h"
#include "engine/loop/EngineRunner.h"
#include "engine/loop/GameClock.h"
#include "platform/sdl/SoftwareRenderer.h"

ScriptRunner::ScriptRunner(EngineRunner& engine, SimulatedTableSource* table, float frameSeconds)
    : engine_(engine), table_(table), frameSeconds_(frameSeconds) {}

ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::hasQuit() const { return engine_.engine().hasQuit(); }

int64_t ScriptRunner::FramesFor(float seconds) const {
  // At least one tick, so that a frame length that comes to zero ticks does not divide by zero.
  const int64_t perFrame = std::max<int64_t>(1, SecondsToTicks(frameSeconds_));
  // Rounds up: 10 ticks at 3 a frame give (10 + 3 - 1) / 3 = 4 frames, and 0 ticks give none.
  return (SecondsToTicks(seconds) + perFrame - 1) / perFrame;
}

void ScriptRunner::Step() { engine_.RunFrame(frameSeconds_); }

void ScriptRunner::Wait(float seconds) {
  const int64_t frames = FramesFor(seconds);
  for (int64_t i = 0; i < frames && !hasQuit(); ++i) engine_.RunFrame(frameSeconds_);
}

void ScriptRunner::PlayOutGesture(float seconds) {
  // The gesture ends by itself: down, its length, up. The bound only guards against an injector that never lets go.
  const int64_t perFrame = std::max<int64_t>(1, SecondsToTicks(frameSeconds_));
  const int64_t limit = SecondsToTicks(seconds) / perFrame + 8;
  for (int64_t i = 0; i < limit && InputInjector::busy() && !hasQuit(); ++i) engine_.RunFrame(frameSeconds_);
}

bool ScriptRunner::WaitUntil(const std::function<bool()>& holds, float maxSeconds) {
  if (hasQuit()) return false;
  if (holds()) return true;
  const int64_t frames = FramesFor(maxSeconds);
  for (int64_t i = 0; i < frames && !hasQuit(); ++i) {
    engine_.RunFrame(frameSeconds_);
    // A condition may look at the scene, so it is not asked after the frame in which the game
    // quit.
    if (hasQuit()) return false;
    if (holds()) return true;
  }
  return false;
}

SoftwareRenderer& ScriptRunner::renderer() {
  if (!renderer_) renderer_ = std::make_unique<SoftwareRenderer>();
  return *renderer_;
}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::ostream& err) {
  int status = 0;
  for (const ScriptCommand& c : commands) {
    // After a quit there is no game left to act on; what the run left can still be checked.
    if (hasQuit() && !c.verb->readsOnly) {
      err << "line " << c.line << ": the game has quit; \"" << c.name() << "\" needs the running game\n";
      // Remembered, not returned, so that later read-only checks still run and the result stays 1.
      status = 1;
      continue;
    }
    const std::string failure = c.verb->play(*this, c);
    if (!failure.empty()) {
      err << "line " << c.line << ": " << failure << "\n";
      return 1;
    }
  }
  return status;
}
