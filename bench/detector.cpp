// Time per 1280 x 720 simulated-table frame with ten sticks: the stick detector, and on the same frames a plain
// OpenCV pipeline (HSV conversion, in-range threshold, external contours, rotated rectangles), on one thread.
// The figures to read are the median rows (--benchmark_repetitions gives them; main asks for 15 by default).
#if __has_include(<opencv2/imgproc.hpp>)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "detector/sticks/StickDetector.h"
#include "platform/sim/SimulatedTable.h"

namespace {

// Frames of every lighting with a row of ten sticks, rendered once.
const std::vector<Picture>& Frames() {
  static const std::vector<Picture> frames = [] {
    std::vector<Picture> out;
    const TableLighting lights[] = {TableLighting::Neutral, TableLighting::WarmLamp, TableLighting::HalfShadow,
                                    TableLighting::HalfLight, TableLighting::Noise};
    uint32_t seed = 1;
    for (TableLighting light : lights)
      for (int i = 0; i < 2; ++i) {
        SimulatedTable table;
        table.lighting = light;
        table.seed = seed++;
        Picture picture;
        std::string error;
        if (!table.Render("R R [ U ] D L U D R", picture, error)) std::fprintf(stderr, "%s\n", error.c_str());
        out.push_back(std::move(picture));
      }
    return out;
  }();
  return frames;
}

void Detector(benchmark::State& state) {
  const std::vector<Picture>& frames = Frames();
  StickDetector detector;
  size_t i = 0;
  size_t found = 0;
  for (auto _ : state) {
    const Picture& frame = frames[i++ % frames.size()];
    const std::vector<StickRecord> records = detector.Detect(frame.rgba.data(), frame.width, frame.height);
    found += records.size();
    benchmark::DoNotOptimize(records.data());
  }
  state.counters["sticksPerFrame"] = benchmark::Counter(double(found) / double(state.iterations()));
}

void DetectorWithAnalysedPicture(benchmark::State& state) {
  const std::vector<Picture>& frames = Frames();
  StickDetector detector;
  std::vector<uint8_t> analysed(frames[0].rgba.size());
  size_t i = 0;
  for (auto _ : state) {
    const Picture& frame = frames[i++ % frames.size()];
    benchmark::DoNotOptimize(detector.Detect(frame.rgba.data(), frame.width, frame.height).data());
    detector.DrawAnalysed(frame.rgba.data(), frame.width, frame.height, analysed.data());
    benchmark::ClobberMemory();
  }
}

void PlainPipeline(benchmark::State& state) {
  const std::vector<Picture>& frames = Frames();
  cv::Mat hsv, mask;
  std::vector<std::vector<cv::Point>> contours;
  size_t i = 0;
  size_t found = 0;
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
    found += contours.size();
  }
  state.counters["contoursPerFrame"] = benchmark::Counter(double(found) / double(state.iterations()));
}

BENCHMARK(Detector)->Unit(benchmark::kMillisecond);
BENCHMARK(DetectorWithAnalysedPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainPipeline)->Unit(benchmark::kMillisecond);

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
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#else

#include <cstdio>

// Built without OpenCV, this benchmark has nothing to measure: it says so instead of failing the build.
int main() {
  std::fputs("detector benchmark: build it linked with stick_detector to measure the detector\n", stderr);
  return 1;
}

#endif
