// Time per simulated-table frame with ten sticks at 640 x 480, 1280 x 720 and 1920 x 1080, on one thread:
//  - Cycle: what the bridge's worker runs for a frame: the detection, the analysed picture, reading both back; its
//    counters detectMs and drawMs are the parts of it that the detection and the analysed picture (the frame
//    copied once and the outlines and marks drawn over it) took, as the detector timed them;
//  - Detect: the stick detector's search alone, on a frame not yet read;
//  - PlainPipeline: on the same frames, a plain OpenCV pipeline (HSV conversion, in-range threshold, external
//    contours, rotated rectangles), the yardstick of the cycle;
//  - PictureToTexture: the bridge's GetAnalyzedImage and the copy into the picture panel's texture.
// The figures to read are the median rows (main asks for 15 repetitions unless told otherwise).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "capture/bridge/OCVPlugin_Eitor.h"
#include "detector/DetectorControl.h"
#include "detector/sticks/StickDetector.h"
#include "engine/media/Texture2D.h"
#include "platform/sim/SimulatedTable.h"

namespace {

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{640, 480}, {1280, 720}, {1920, 1080}};

// Frames of every lighting with a row of ten sticks at one size, rendered once.
const std::vector<Picture>& Frames(Size size) {
  static std::map<std::pair<int, int>, std::vector<Picture>> frames;
  std::vector<Picture>& out = frames[{size.w, size.h}];
  if (out.empty()) {
    const TableLighting lights[] = {TableLighting::Neutral, TableLighting::WarmLamp, TableLighting::HalfShadow,
                                    TableLighting::HalfLight, TableLighting::Noise};
    uint32_t seed = 1;
    for (TableLighting light : lights)
      for (int i = 0; i < 2; ++i) {
        SimulatedTable table;
        table.width = size.w;
        table.height = size.h;
        table.lighting = light;
        table.seed = seed++;
        Picture picture;
        std::string error;
        if (!table.Render("R R [ U ] D L U D R", picture, error)) std::fprintf(stderr, "%s\n", error.c_str());
        out.push_back(std::move(picture));
      }
  }
  return out;
}

// The desktop bridge with its worker's cycle in reach.
class CycleBridge : public OCVPlugin_Eitor {
 public:
  using VexbitPluginBase::RunDetector;
};

void Cycle(benchmark::State& state, Size size) {
  const std::vector<Picture>& frames = Frames(size);
  CycleBridge bridge;
  size_t i = 0;
  size_t found = 0;
  double detectMs = 0, drawMs = 0;
  for (auto _ : state) {
    const Picture& frame = frames[i++ % frames.size()];
    bridge.RunDetector(frame.rgba.data(), frame.width, frame.height);
    found += bridge.foundObjects ? bridge.foundObjects->size() : 0;
    const DetectorControl::FrameTimes times = DetectorControl::lastFrameTimes();
    detectMs += times.detectMs;
    drawMs += times.drawMs;
    benchmark::DoNotOptimize(bridge.mResultImageBuffer->pixels.data());
  }
  const double n = double(state.iterations());
  state.counters["sticksPerFrame"] = benchmark::Counter(double(found) / n);
  state.counters["detectMs"] = benchmark::Counter(detectMs / n);
  state.counters["drawMs"] = benchmark::Counter(drawMs / n);
}

void Detect(benchmark::State& state, Size size) {
  const std::vector<Picture>& frames = Frames(size);
  StickDetector detector;
  size_t i = 0;
  for (auto _ : state) {
    const Picture& frame = frames[i++ % frames.size()];
    const std::vector<StickRecord> records = detector.Detect(frame.rgba.data(), frame.width, frame.height);
    benchmark::DoNotOptimize(records.data());
  }
}

void PlainPipeline(benchmark::State& state, Size size) {
  const std::vector<Picture>& frames = Frames(size);
  cv::Mat hsv, mask;
  std::vector<std::vector<cv::Point>> contours;
  size_t i = 0;
  for (auto _ : state) {
    const Picture& frame = frames[i++ % frames.size()];
    const cv::Mat rgba(frame.height, frame.width, CV_8UC4, const_cast<uint8_t*>(frame.rgba.data()));
    cv::cvtColor(rgba, hsv, cv::COLOR_RGB2HSV);
    cv::inRange(hsv, cv::Scalar(5, 90, 40), cv::Scalar(25, 255, 255), mask);
    cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    for (const std::vector<cv::Point>& contour : contours) {
      const cv::RotatedRect box = cv::minAreaRect(contour);
      benchmark::DoNotOptimize(box);
    }
  }
}

void PictureToTexture(benchmark::State& state, Size size) {
  const Picture& frame = Frames(size)[0];
  CycleBridge bridge;
  bridge.RunDetector(frame.rgba.data(), frame.width, frame.height);
  Texture2D texture(frame.width, frame.height);
  for (auto _ : state) {
    const std::optional<AnalyzedImage> image = bridge.GetAnalyzedImage(frame.width, frame.height);
    VexbitPluginBase::CopyToTexture(*image, texture);
    benchmark::DoNotOptimize(texture.pixels().data());
  }
}

void Register() {
  for (Size size : kSizes) {
    const std::string name = "/" + std::to_string(size.w) + "x" + std::to_string(size.h);
    benchmark::RegisterBenchmark(("Cycle" + name).c_str(), Cycle, size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Detect" + name).c_str(), Detect, size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("PlainPipeline" + name).c_str(), PlainPipeline, size)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("PictureToTexture/1280x720", PictureToTexture, Size{1280, 720})
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  cv::setNumThreads(1);
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=15";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  bool chosen = false;
  for (int i = 1; i < argc; ++i) chosen |= std::string(argv[i]).starts_with("--benchmark_repetitions");
  if (!chosen) {
    args.push_back(repetitions.data());
    args.push_back(aggregates.data());
  }
  int count = int(args.size());
  Register();
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
