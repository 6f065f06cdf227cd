#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "capture/bridge/FoundObject.h"
#include "capture/bridge/OCVPlugin_Android.h"
#include "capture/bridge/VexbitPluginBase.h"
#include "detector/DetectorControl.h"
#include "detector/OcvNativePlugin.h"
#include "engine/device/SystemInfo.h"
#include "engine/io/Json.h"
#include "platform/sim/Picture.h"

namespace {

// A picture read whole is one the detector takes, never one it would refuse and report nothing for.
static_assert(Picture::kMaxSide == DetectorControl::kMaxSide);

constexpr int kBadInput = 2;
constexpr int kFailed = 1;
// The bridge hands these two over every frame whatever the device.
constexpr float kBrightness = 110;
constexpr float kValue = 40;
// Enough for any timing run; a larger count is more likely a typing slip than a wish to wait for hours.
constexpr int kMostRepeats = 100000;

struct DetectOptions {
  std::string picture;
  int repeat = 0;
  std::string analysed;
};

// What one detector cycle leaves, read back the way the bridge's worker reads it.
struct DetectorCycle {
  std::vector<FoundObject> objects;
  std::vector<uint32_t> analysed;
};

void HandTuningOver() {
  // The desktop takes the plug-in path, so the device number and tuning are those it would hand over.
  const std::string model = SystemInfo::deviceModel();
  setCameraState_ocv(static_cast<int32_t>(OCVPlugin_Android::DeviceTypeForModel(model)));
  setSatValue(OCVPlugin_Android::SatValueForModel(model));
  setBriValue(kBrightness);
  setValValue(kValue);
}

// One cycle into cycle; like the bridge's worker, it makes the analysed picture in the storage of the last one.
void RunCycle(const Picture& picture, DetectorCycle& cycle) {
  update_ocv(picture.rgba.data(), picture.width, picture.height);
  cycle.objects =
      VexbitPluginBase::ReadFoundObjects(getNumAllObjects_ocv(), [](int32_t* dest) { getAllObjects_ocv(dest); });
  cycle.analysed.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  getOutputImage_ocv(cycle.analysed.data());
}

std::string DetectionsJson(const std::vector<FoundObject>& objects) {
  JsonValue list = JsonValue::MakeArray();
  for (const FoundObject& object : objects) {
    JsonValue record = JsonValue::MakeArray();
    record.Append(object.Type);
    record.Append(object.direction);
    // The detector's centres are whole pixels; the bridge only widened them to floats.
    record.Append(static_cast<int64_t>(std::lround(object.centroid.x)));
    record.Append(static_cast<int64_t>(std::lround(object.centroid.y)));
    list.Append(std::move(record));
  }
  return JsonWrite(list);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

int RunDetect(const DetectOptions& options) {
  std::string error;
  auto picture = Picture::LoadPng(options.picture, error);
  if (!picture || !picture->valid()) {
    std::cerr << "vexbit detect: " << (picture ? "cannot read picture " + options.picture + ": no pixels" : error)
              << "\n";
    return kBadInput;
  }
  if (picture->fileChannels <= 2) {
    // The sticks are told apart by their colours; a grey picture would only ever read as an empty table.
    std::cerr << "vexbit detect: picture " << options.picture
              << " is grey; the detector reads the sticks by their colours, so it needs a colour picture\n";
    return kBadInput;
  }

  HandTuningOver();
  // The median keeps the first run, which also warms the detector up, from skewing the figure.
  const int runs = std::max(options.repeat, 1);
  DetectorCycle cycle, run;
  // The whole cycle, and of it the detection and the making of the analysed picture, as the detector timed them.
  std::vector<double> ms, detectMs, drawMs;
  ms.reserve(static_cast<size_t>(runs));
  detectMs.reserve(static_cast<size_t>(runs));
  drawMs.reserve(static_cast<size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    RunCycle(*picture, i == 0 ? cycle : run);
    const auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    const DetectorControl::FrameTimes times = DetectorControl::lastFrameTimes();
    detectMs.push_back(times.detectMs);
    drawMs.push_back(times.drawMs);
  }
  std::cout << DetectionsJson(cycle.objects) << '\n';
  if (options.repeat > 0) {
    auto rounded = [](std::vector<double> values) { return std::round(Median(std::move(values)) * 1000) / 1000; };
    JsonValue timing = JsonValue::MakeObject();
    timing.Set("msPerFrame", rounded(std::move(ms)));
    timing.Set("detectMs", rounded(std::move(detectMs)));
    timing.Set("drawMs", rounded(std::move(drawMs)));
    std::cout << JsonWrite(timing) << '\n';
  }
  std::cout.flush();

  if (!options.analysed.empty()) {
    Picture out;
    out.width = picture->width;
    out.height = picture->height;
    out.rgba.resize(cycle.analysed.size() * sizeof(uint32_t));
    std::memcpy(out.rgba.data(), cycle.analysed.data(), out.rgba.size());
    if (!Picture::SavePng(options.analysed, out, error)) {
      std::cerr << "vexbit detect: " << error << "\n";
      return kFailed;
    }
  }
  return 0;
}

}  // namespace

Command AddDetectCommand(CLI::App& app) {
  CLI::App* sub = app.add_subcommand(
      "detect", "Find the sticks in a PNG picture with the stick detector and print them as JSON, left to right");
  auto options = std::make_shared<DetectOptions>();
  sub->add_option("picture", options->picture, "The PNG picture to read")->required();
  sub->add_option("--repeat", options->repeat,
                  "Run the detection this many times and print the median milliseconds per frame, and of them the "
                  "detection's and the analysed picture's")
      ->check(CLI::Range(1, kMostRepeats));
  sub->add_option("--analysed", options->analysed, "Write the analysed picture to this PNG file");
  return {sub, [options] { return RunDetect(*options); }};
}
