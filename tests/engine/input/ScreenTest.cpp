/*
 * Checks when screen settings become visible and which values are accepted. The setters queue a
 * value, and the getters keep the old one until NextFrame or ApplyPending runs. The tests
 * therefore set, advance and then read; a read made too early still sees the previous state.
 */
#include <cmath>
#include <limits>

#include "InputFrames.h"
#include "engine/input/Screen.h"

namespace {

class ScreenTest : public InputFixture {};

TEST_F(ScreenTest, DefaultsAreA1280By720ScreenAt96DpiThatIsAllSafe) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Screen::dpi(), 96.0f);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1280, 720));
}

TEST_F(ScreenTest, SettingsTakeEffectInTheNextFrame) {
  Screen::SetResolution(2400, 1080);
  Screen::SetDpi(400);
  Screen::SetSafeArea(Rect(88, 0, 2312, 1080));
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::dpi(), 96.0f);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1280, 720));

  NextFrame();
  EXPECT_EQ(Screen::width(), 2400);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_EQ(Screen::dpi(), 400.0f);
  EXPECT_EQ(Screen::safeArea(), Rect(88, 0, 2312, 1080));

  Screen::ResetSafeArea();
  // ApplyPending takes in the queued reset without a frame, and the area then spans the current
  // 2400 by 1080.
  Screen::ApplyPending();
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 2400, 1080));
}

TEST_F(ScreenTest, SafeAreaFollowsTheScreenUntilSet) {
  Screen::SetResolution(800, 600);
  NextFrame();
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 800, 600));
  Screen::SetSafeArea(Rect(0, 30, 800, 570));
  Screen::SetResolution(1024, 768);
  NextFrame();
  EXPECT_EQ(Screen::safeArea(), Rect(0, 30, 800, 570));
}

TEST_F(ScreenTest, UnknownDpiFallsBackTo96) {
  // 0.5 passes unchanged, so the rule is a finite value above zero, not a plausible density.
  const float cases[][2] = {{0, 96},
                            {-160, 96},
                            {std::numeric_limits<float>::quiet_NaN(), 96},
                            {std::numeric_limits<float>::infinity(), 96},
                            {0.5f, 0.5f},
                            {326, 326}};
  for (auto [given, expected] : cases) {
    SCOPED_TRACE(given);
    Screen::SetDpi(given);
    NextFrame();
    EXPECT_EQ(Screen::dpi(), expected);
  }
}

TEST_F(ScreenTest, ASizeBelowOnePixelIsRefused) {
  Screen::SetResolution(1920, 1080);
  // The 1920 by 1080 request is still queued when the first bad size arrives, so a refusal must
  // leave it in place. A size is refused whole: 1280 by -1 does not change the width.
  for (auto [w, h] : {std::pair{0, 720}, std::pair{1280, -1}}) {
    LogSink::Clear();
    Screen::SetResolution(w, h);
    NextFrame();
    EXPECT_TRUE(LogSink::Contains("Screen: size"));
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
  }
}

}  // namespace
