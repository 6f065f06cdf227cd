#include "app/CameraChoice.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "platform/files/PictureFileSource.h"
#include "platform/sim/Picture.h"
#include "platform/v4l2/V4l2FrameSource.h"

namespace {

constexpr std::string_view kFilePrefix = "file:";
constexpr std::string_view kDevicePrefix = "/dev/video";
constexpr const char* kAccepted = "use simulated, file:PATH or /dev/videoN";

// Letters without the spaces a layout may carry, each followed by one space but the last.
std::string Spaced(std::string_view letters) {
  std::string out;
  for (char c : letters) {
    if (c == ' ' || c == '\t') continue;
    if (!out.empty()) out.push_back(' ');
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::optional<CameraChoice> CameraChoice::Parse(std::string_view text, std::string& error) {
  if (text == "simulated") return CameraChoice{Kind::Simulated, ""};
  if (text.starts_with(kFilePrefix)) {
    std::string_view path = text.substr(kFilePrefix.size());
    if (path.empty()) {
      error = "camera \"file:\" names no picture file; use file:PATH";
      return std::nullopt;
    }
    return CameraChoice{Kind::File, std::string(path)};
  }
  if (text.starts_with(kDevicePrefix)) {
    std::string_view number = text.substr(kDevicePrefix.size());
    if (!number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return CameraChoice{Kind::Device, std::string(text)};
  }
  error = text.empty() ? std::string("the camera is empty; ") + kAccepted
                       : "unknown camera \"" + std::string(text) + "\"; " + kAccepted;
  return std::nullopt;
}

std::shared_ptr<CameraFrameSource> CameraChoice::MakeSource() const {
  switch (kind) {
    case Kind::Simulated:
      return std::make_shared<SimulatedTableSource>();
    case Kind::File: {
      auto source = std::make_shared<PictureFileSource>(path);
      // Read now, so a wrong path is in the log when the program starts rather than at the first frame.
      source->Load();
      return source;
    }
    case Kind::Device:
      return std::make_shared<V4l2FrameSource>(path);
  }
  return nullptr;
}

CLI::Option* AddCameraOption(CLI::App& sub, std::string& value) {
  value = CameraChoice::kDefault;
  CLI::Validator valid(
      [](std::string& text) {
        std::string error;
        return CameraChoice::Parse(text, error) ? std::string() : error;
      },
      "simulated|file:PATH|/dev/videoN");
  return sub.add_option("--camera", value, "Where camera frames come from (default: simulated)")->check(valid);
}

SimulatedTableSource::SimulatedTableSource(std::string_view layout) {
  // Smaller than the table's own scatter: this is the shake from one frame to the next, not a fresh arrangement.
  table.angleJitterDegrees = 1.5f;
  table.positionJitter = 0.01f;
  SetLayout(layout);
}

bool SimulatedTableSource::SetLayout(std::string_view layout) {
  // The table itself decides which letters it can draw; a table of its default size only checks them.
  std::vector<PlacedStick> ignored;
  std::string error;
  if (!SimulatedTable{}.Place(layout, ignored, error)) {
    LogWarning(error + "; the layout stays \"" + layout_ + "\"");
    return false;
  }
  layout_ = Spaced(layout);
  return true;
}

bool SimulatedTableSource::AddStick(char letter) {
  if (letter == ' ' || letter == '\t') {
    LogWarning("simulated table: a space is no stick; the layout stays \"" + layout_ + "\"");
    return false;
  }
  return SetLayout(layout_ + letter);
}

bool SimulatedTableSource::RemoveLast() {
  if (layout_.empty()) return false;
  layout_.pop_back();
  if (!layout_.empty()) layout_.pop_back();
  return true;
}

void SimulatedTableSource::Clear() { layout_.clear(); }

bool SimulatedTableSource::NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) {
  const ShotKey key{layout_, w, h, table.lighting, table.seed, table.angleOffsetDegrees, table.angleJitterDegrees,
                    table.positionJitter};
  if (!(key == shotKey_)) {
    shotKey_ = key;
    for (auto& shot : shots_) shot.clear();
  }
  const int shake = static_cast<int>(frames_ % kShakes);
  std::vector<uint8_t>& shot = shots_[static_cast<size_t>(shake)];
  if (shot.empty()) {
    SimulatedTable camera = table;
    camera.width = w;
    camera.height = h;
    camera.seed = table.seed + static_cast<uint32_t>(shake);
    Picture picture;
    std::string error;
    if (!camera.Render(layout_, picture, error)) {
      // The same wrong size comes every frame; once in the log is enough.
      if (!sizeWarned_) LogWarning(error + "; the simulated camera gives no frames at this size");
      sizeWarned_ = true;
      return false;
    }
    shot = std::move(picture.rgba);
  }
  sizeWarned_ = false;
  rgba = shot;
  ++frames_;
  return true;
}
