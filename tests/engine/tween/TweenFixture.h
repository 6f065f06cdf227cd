#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

// Drives the clock by hand, 100 ticks (one 30 fps frame) at a time, and runs the tween pass.
class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock::Instance() = GameClock{};
    TweenManager::Instance().Reset();
    LogSink::Clear();
  }
  void TearDown() override { TweenManager::Instance().Reset(); }

  // One frame with the given scaled step, then the tween pass.
  void Frame(int64_t scaledTicks = 100) {
    GameClock& clock = GameClock::Instance();
    ++clock.frame;
    clock.scaledDeltaTicks = scaledTicks;
    clock.scaledTicks += scaledTicks;
    clock.unscaledDeltaTicks = 100;
    clock.unscaledTicks += 100;
    TweenManager::Instance().Tick();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  int64_t frame() const { return GameClock::Instance().frame; }

  // A float property that counts its writes.
  struct Prop {
    float value = 0;
    int writes = 0;
  };
  Tween FloatTo(Prop& p, float end, float duration) {
    return tw::Value<float>([&p] { return p.value; },
                            [&p](float v) {
                              p.value = v;
                              ++p.writes;
                            },
                            end, duration);
  }

  // Events as "name@frame", in the order they happened.
  std::vector<std::string> events;
  std::function<void()> Mark(std::string name) {
    return [this, name] { events.push_back(name + "@" + std::to_string(frame())); };
  }
};
