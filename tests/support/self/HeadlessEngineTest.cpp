/*
 * Checks the engine that other tests run on. One engine is dirtied and destroyed to show that
 * nothing of it reaches the next, then frame stepping is checked by exact frame counts, and
 * finally taps are sent to a button by object path and by canvas point. The frame counts rest on
 * 30 frames to the second.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {
TEST(HeadlessEngine, EachEngineStartsCleanAndRemovesItsFolder) {
  std::string firstFolder;
  std::vector<float> firstDraws;
  {
    // The inner scope destroys this engine before the second is made, so its folder must be gone
    // and its object, clock, log and random state must not carry over.
    HeadlessEngine engine([] { GameObject::Create("Leftover"); });
    firstFolder = engine.persistentDataPath();
    ASSERT_FALSE(firstFolder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(firstFolder));
    EXPECT_EQ(Application::persistentDataPath(), firstFolder);
    engine.SetTimeScale(0.5f);
    engine.RunFrames(3);
    Log("from the first engine");
    Application::SetTargetFrameRate(60);
    for (int i = 0; i < 3; ++i) firstDraws.push_back(Random::value());
  }
  EXPECT_FALSE(std::filesystem::exists(firstFolder));

  HeadlessEngine engine;
  EXPECT_NE(engine.persistentDataPath(), firstFolder);
  EXPECT_EQ(GameObject::Find("Leftover"), nullptr);
  EXPECT_EQ(Scene::Instance().objectCount(), 0);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::time(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  EXPECT_FALSE(LogSink::Contains("from the first engine"));
  for (float v : firstDraws) EXPECT_EQ(Random::value(), v) << "same seed, same draws";
}

TEST(HeadlessEngine, RunUntilStopsAtTheFirstFrameThePredicateHolds) {
  HeadlessEngine engine;
  EXPECT_TRUE(engine.RunUntil([] { return true; }, 1));
  EXPECT_EQ(Time::frameCount(), 0) << "already true: no frame";

  EXPECT_TRUE(engine.RunUntil([] { return Time::frameCount() == 10; }, 1));
  EXPECT_EQ(Time::frameCount(), 10);

  // One second is 30 frames, so the count goes from 10 to 40.
  EXPECT_FALSE(engine.RunUntil([] { return false; }, 1));
  EXPECT_EQ(Time::frameCount(), 40) << "gives up after 1 s of frames";

  engine.SetTimeScale(0);
  // From frame 40, unscaled time reaches 2 s at frame 60, while scaled time stays at 40/30 s. The
  // small margin absorbs rounding in the summed frame times.
  EXPECT_TRUE(engine.RunUntil([] { return Time::unscaledTime() >= 2.0f - 1e-4f; }, 5));
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_NEAR(Time::time(), 40.0f / 30, 1e-4f) << "scaled time held while unscaled time ran on";
}
}  // namespace

TEST(HeadlessEngineInput, TapsReachAButtonByPathAndByCanvasPoint) {
  int clicks = 0;
  HeadlessEngine engine([&] {
    GameObject* root = CreateUiObject("UI");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    auto* rt = static_cast<RectTransform*>(CreateUiObject("Play", root->transform())->transform());
    rt->SetAnchoredPosition({400, -200});
    rt->SetSizeDelta({200, 100});
    rt->gameObject()->AddComponent<Image>();
    rt->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
  });
  engine.RunFrames(1);
  ASSERT_TRUE(engine.TapObject("UI/Play"));
  engine.RunFrames(3);
  EXPECT_EQ(clicks, 1);
  // The canvas is 2560 x 1440 from its bottom-left corner; the button sits 400 right and 200 below its centre.
  engine.TapCanvas({1280 + 400, 720 - 200});
  engine.RunFrames(3);
  EXPECT_EQ(clicks, 2);
  // Outside the button, which covers x 1580 to 1780 and y 470 to 570, so the count must stay at 2.
  engine.TapCanvas({100, 100});
  engine.RunFrames(3);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(engine.TapObject("UI/Missing"));
}
