#pragma once
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"

// Stands in for the frame loop: advances the clocks by one 30 fps frame and runs the input phase.
inline void NextFrame(int64_t ticks = 100) {
  GameClock& c = GameClock::Instance();
  ++c.frame;
  c.unscaledDeltaTicks = c.scaledDeltaTicks = ticks;
  c.unscaledTicks += ticks;
  c.scaledTicks += ticks;
  Input::BeginFrame();
}

// Fresh input, screen, clock and log capture for every test.
class InputFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    GameClock::Instance() = GameClock{};
    LogSink::Clear();
  }
  void TearDown() override { Input::Reset(); }
};
