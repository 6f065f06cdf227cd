// Pictures written to a full disk (/dev/full): every writer of a picture says why and ends with status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "badinput/BadInput.h"
#include "platform/sim/Picture.h"
#include "support/TempFolder.h"

namespace {

using badinput::ExpectCleanEnd;
using badinput::RunBinary;

constexpr const char* kFullDisk = "/dev/full";
constexpr const char* kReason = "No space left on device";

class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kFullDisk)) GTEST_SKIP() << "this system has no " << kFullDisk;
  }
  // Checks that the run failed with status 1 and one line giving the full disk as its reason.
  static void ExpectFullDisk(const VexbitRun& run, const std::string& what) {
    ExpectCleanEnd(run, what);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(std::string(kFullDisk) + ": " + kReason), std::string::npos) << run.err;
  }
  TempFolder folder_{"vexbit-fulldisk"};
};

TEST_F(FullDisk, DetectsAnalysedPicture) {
  std::string error;
  const std::string table = folder_ / "table.png";
  ASSERT_TRUE(Picture::SavePng(table, Picture::Filled(64, 48, 226, 222, 211), error)) << error;
  const VexbitRun run = RunBinary("detect '" + table + "' --analysed " + kFullDisk);
  ExpectFullDisk(run, "detect --analysed");
  // The detections were printed before the picture was written.
  EXPECT_EQ(run.out, "[]\n");
}

TEST_F(FullDisk, PlaysScreenshot) {
  ExpectFullDisk(RunBinary(std::string("play --stage LOOP_1 --program '[ R ]' --max-seconds 1 --screenshot ") +
                           kFullDisk),
                 "play --screenshot");
}

TEST_F(FullDisk, AScriptsScreenshotLine) {
  // The line must name a PNG file, so the full disk is reached through a link.
  const std::string link = folder_ / "full.png";
  std::filesystem::create_symlink(kFullDisk, link);
  std::ofstream(folder_ / "play.txt") << "wait 0.1\nscreenshot " << link << "\nwait 1\n";
  const VexbitRun run =
      RunBinary("--headless --script '" + folder_ / "play.txt" + "' --data-dir '" + folder_ / "data" + "'");
  ExpectCleanEnd(run, "script screenshot");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("line 2: could not write the screenshot \"" + link + "\": " + kReason), std::string::npos)
      << run.err;
  // A device is never taken away like a partly written file.
  EXPECT_TRUE(std::filesystem::exists(kFullDisk));
}

}  // namespace
