/*
 * Finds the programs in a JSON array of detection frames and prints each as a line of piece
 * letters. The command registered at the end passes the standard streams to the run, which checks
 * the frame time, reads and validates the whole input, and only then resets the game state and
 * plays the frames through the parser. The clock and the parser are shared state, so frames must
 * pass in order, with the clock moved before each one.
 */
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/Arguments.h"
#include "app/InputText.h"
#include "capture/bridge/FoundObject.h"
#include "capture/program/CommandParser.h"
#include "core/channels/VexbitLetters.h"
#include "core/flow/GameReset.h"
#include "engine/io/Json.h"
#include "engine/loop/GameClock.h"

namespace {

constexpr int kBadInput = 2;
// A day of game time per frame is already far past any window; the bound keeps the tick count sane.
constexpr double kLongestFrameSeconds = 86400;

// Refuses rather than wraps: 3000000000 may be a valid 64-bit integer but lies above 2147483647,
// so the result is false and out keeps its old value.
bool ReadInt32(const JsonValue& value, int32_t& out) {
  if (!value.IsInt()) return false;
  int64_t v = value.AsInt();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Turns the document into frames; on the first fault gives nothing and says where it lies.
std::optional<std::vector<std::vector<FoundObject>>> ReadFrames(const JsonValue& document, std::string& error) {
  if (!document.IsArray()) {
    error = "the input must be a JSON array of frames";
    return std::nullopt;
  }
  std::vector<std::vector<FoundObject>> frames;
  frames.reserve(document.size());
  for (size_t f = 0; f < document.size(); ++f) {
    const JsonValue& frame = document[f];
    if (!frame.IsArray()) {
      error = "frames[" + std::to_string(f) + "] must be an array of detections";
      return std::nullopt;
    }
    // An empty frame stays in the list as an empty vector, because it still counts as one step of
    // game time when the frames are played.
    std::vector<FoundObject> objects;
    for (size_t d = 0; d < frame.size(); ++d) {
      const JsonValue& item = frame[d];
      const std::string where = "frames[" + std::to_string(f) + "][" + std::to_string(d) + "]";
      FoundObject object;
      if (!item.IsArray() || item.size() != 4) {
        error = where + " must be [type, direction, x, y]";
        return std::nullopt;
      }
      if (!ReadInt32(item[0], object.Type) || !ReadInt32(item[1], object.direction)) {
        error = where + ": type and direction must be 32-bit integers";
        return std::nullopt;
      }
      if (!item[2].IsNumber() || !item[3].IsNumber()) {
        error = where + ": x and y must be numbers";
        return std::nullopt;
      }
      object.centroid = {static_cast<float>(item[2].AsDouble()), static_cast<float>(item[3].AsDouble())};
      objects.push_back(object);
    }
    frames.push_back(std::move(objects));
  }
  return frames;
}

int RunParse(std::istream& in, std::ostream& out, std::ostream& err, double frameSeconds) {
  // The lower bound is one tick, so that a frame can move the clock. The finiteness test is needed
  // because NaN would slip through both comparisons.
  if (!std::isfinite(frameSeconds) || frameSeconds > kLongestFrameSeconds ||
      frameSeconds < 1.0 / static_cast<double>(kTicksPerSecond)) {
    err << "vexbit parse: --frame-time must be between 1/" << kTicksPerSecond << " and " << kLongestFrameSeconds
        << " seconds\n";
    return kBadInput;
  }
  std::string text;
  if (!ReadLimited(in, text)) {
    err << "vexbit parse: the input is larger than " << (kLargestInput >> 20) << " MB; nothing was read\n";
    return kBadInput;
  }
  JsonParseResult parsed = JsonParse(text);
  if (!parsed.ok) {
    err << "vexbit parse: the input is not valid JSON: " << parsed.error << "\n";
    return kBadInput;
  }
  std::string error;
  // Every frame is checked before the first is played, so a fault in the last one leaves the
  // output without any programs.
  auto frames = ReadFrames(parsed.value, error);
  if (!frames) {
    err << "vexbit parse: " << error << "\n";
    return kBadInput;
  }

  const int64_t step = SecondsToTicks(frameSeconds);
  GameClock& clock = GameClock::Instance();
  // clock is a reference, so this assignment puts the shared instance itself back to its starting
  // values.
  clock = GameClock{};
  GameReset::ResetAll();
  for (const auto& frame : *frames) {
    // One engine frame as the camera controller sees it: the clock moves, then the parser steps and samples.
    clock.scaledDeltaTicks = step;
    clock.unscaledDeltaTicks = step;
    clock.scaledTicks += step;
    clock.unscaledTicks += step;
    clock.frame += 1;
    CommandParser::Update();
    // A frame that yields no program prints nothing, so output lines cannot be matched to frames
    // by counting.
    if (auto program = CommandParser::Parse(frame)) out << VexbitLetters::Write(*program) << '\n';
  }
  out.flush();
  return 0;
}

}  // namespace

Command AddParseCommand(CLI::App& app) {
  CLI::App* sub =
      app.add_subcommand("parse", "Read frames of detections as JSON on standard input and print the programs found");
  // Parsing the command line fills this value after the function has returned, and the run reads
  // it later still; shared ownership keeps it alive for both.
  auto frameSeconds = std::make_shared<double>(1.0 / 30.0);
  sub->add_option("--frame-time", *frameSeconds, "Seconds of one engine frame (default 1/30)")->transform(DecimalNumber());
  return {sub, [frameSeconds] { return RunParse(std::cin, std::cout, std::cerr, *frameSeconds); }};
}
