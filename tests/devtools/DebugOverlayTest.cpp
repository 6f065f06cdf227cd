// The information overlay and the two memory read-outs on the real scene, with and without the debug flag.
#include <gtest/gtest.h>

#include <string>

#include "content/LaunchTest.h"
#include "devtools/DebugInfo.h"
#include "devtools/DebugText.h"
#include "devtools/ShowMemory.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaFakes.h"
#include "engine/device/Profiler.h"
#include "engine/device/SystemInfo.h"
#include "engine/loop/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

// Sets the debug flag, launches, runs a number of frames and reads the overlay back from the texts
// of its child objects. The fixture's readers look their objects up by path on each call, so they
// need a launch before them. Counted bridge calls show when the memory is asked for, and frame
// counts stand for elapsed time. The last test needs no scene and feeds plain numbers to the two
// formatters.
class DebugOverlay : public LaunchTest {
 protected:
  void LaunchWithFlag(bool debug) {
    ApplicationGlobal::IsDebug = debug;
    Launch();
  }
  static std::string TextAt(const std::string& path) {
    GameObject* object = GameObject::Find("Overlay/Debug/DebugInfo/" + path);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    // Names the path instead of returning an empty string, so a check for "" fails when the object
    // or its text is absent.
    return text ? text->text() : "<no text at " + path + ">";
  }
  static float Alpha() { return GameObject::Find("Overlay/Debug/DebugInfo")->GetComponent<CanvasGroup>()->alpha(); }
  static int MemoryAsks() { return JavaBridge::callCount(JavaFakes::kMemoryCheckerClass, "getUsedMemorySize"); }
};

TEST_F(DebugOverlay, WithoutTheFlagItIsInvisibleAndShowsNoCountersButStillAsksForTheMemory) {
  // The 5 KB above 3 MB show that megabytes are cut off while kilobytes stay exact: 3077 / 1024
  // gives 3.
  JavaFakes::SetUsedMemoryKb(3 * 1024 + 5);
  LaunchWithFlag(false);
  EXPECT_EQ(Alpha(), 0);
  ASSERT_NE(DebugInfo::Instance(), nullptr) << "the overlay keeps running while invisible";
  Frames(25);
  EXPECT_EQ(MemoryAsks(), 0) << "not before more than a second has gathered";
  Frames(10);
  EXPECT_EQ(MemoryAsks(), 1);
  EXPECT_EQ(TextAt("DebugText"), "3MB \n3077KB  ");
  Frames(60);
  EXPECT_EQ(MemoryAsks(), 3) << "once a second";
  EXPECT_EQ(TextAt("ShowMemory"), "");
}

TEST_F(DebugOverlay, WithTheFlagItShowsTheSystemInformationTheFrameRateAndTheCounters) {
  SystemInfo::SetDeviceModel("Pixel Test");
  // The values go in as bytes and come out as kb: 512 << 10 reads as 512 and 3 << 20 as 3072, and
  // both pairs come to a quarter.
  Profiler::SetManagedUsedSize(512 << 10);
  Profiler::SetManagedHeapSize(2048 << 10);
  Profiler::SetTotalAllocatedMemory(int64_t{3} << 20);
  Profiler::SetTotalReservedMemory(int64_t{12} << 20);
  LaunchWithFlag(true);
  EXPECT_EQ(Alpha(), 1);

  std::string expected;
  // Keeps the order of DebugInfo::infoKeys, since i walks both lists together; a key added there
  // needs its value at the same place here.
  const std::string values[] = {SystemInfo::operatingSystem(),
                                "Pixel Test",
                                SystemInfo::deviceName(),
                                SystemInfo::graphicsDeviceName(),
                                SystemInfo::graphicsDeviceVendor(),
                                SystemInfo::processorType(),
                                std::to_string(SystemInfo::graphicsMemorySize()),
                                std::to_string(SystemInfo::systemMemorySize())};
  int i = 0;
  for (const char* key : DebugInfo::infoKeys) expected += std::string(key) + ": <b>" + values[i++] + "</b>\n";
  EXPECT_EQ(TextAt("SystemInfo"), expected);
  EXPECT_EQ(DebugInfo::Instance()->GetDeviceModel(), "Pixel Test");
  EXPECT_EQ(TextAt("ShowMemory"), "mono:512/2048 kb(25.0%)\ntotal:3072/12288 kb(25.0%)\n");

  DebugInfo::Instance()->SetOtherText("note");
  EXPECT_EQ(TextAt("OtherLog"), "note");
}

TEST_F(DebugOverlay, TheFrameRateFollowsRealTimeEvenWhenGameTimeStands) {
  LaunchWithFlag(true);
  Time::SetTimeScale(0);
  Frames(13);
  EXPECT_EQ(TextAt("Fps"), "") << "less than 0.5 s since the overlay started";
  Frames(2);
  ASSERT_EQ(TextAt("Fps").rfind("FPS: ", 0), 0u) << "refreshed after 0.5 s of real time";
  // Five frames of 0.1 s fill the next 0.5 s, so 5 / 0.5 gives 10; substr(5) below skips the five
  // characters of "FPS: ".
  for (int f = 0; f < 5; ++f) headless->RunFrame(0.1f);
  const std::string fps = TextAt("Fps");
  ASSERT_EQ(fps.rfind("FPS: ", 0), 0u);
  EXPECT_NEAR(std::stof(fps.substr(5)), 10, 0.01) << "five frames in the next half second";
}

TEST(DebugReadouts, FormatTheirCountsAndShowZeroForAnEmptyWhole) {
  EXPECT_EQ(DebugText::Format(0), "0MB \n0KB  ");
  EXPECT_EQ(DebugText::Format(2047), "1MB \n2047KB  ") << "whole megabytes, cut off";
  EXPECT_EQ(DebugText::Format(int64_t{5} << 30), "5242880MB \n5368709120KB  ") << "64-bit counts";
  // 1536 of 4096 bytes shows as 1 of 4 kb but as 37.5%, so the share comes from the bytes; the
  // cut-off kb would give 25%. A whole of zero gives 0.0% instead of a division by zero.
  const struct {
    int64_t used, heap, allocated, reserved;
    const char* expected;
  } cases[] = {
      {1536, 4096, 0, 0, "mono:1/4 kb(37.5%)\ntotal:0/0 kb(0.0%)\n"},
      {0, 0, 1 << 20, 3 << 20, "mono:0/0 kb(0.0%)\ntotal:1024/3072 kb(33.3%)\n"},
      {0, 0, 0, 0, "mono:0/0 kb(0.0%)\ntotal:0/0 kb(0.0%)\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShowMemory::Format(c.used, c.heap, c.allocated, c.reserved), c.expected) << c.expected;
}

}  // namespace
