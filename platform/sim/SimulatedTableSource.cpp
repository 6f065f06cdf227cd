#include "platform/sim/SimulatedTableSource.h"

#include <utility>

#include "engine/log/Log.h"
#include "platform/sim/Picture.h"

namespace {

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
    LogWarning(error + " of \"" + std::string(layout) + "\"; the layout stays \"" + layout_ + "\"");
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
  const std::shared_ptr<const std::vector<uint8_t>> shot = NextShot(w, h);
  if (!shot) return false;
  rgba = *shot;
  return true;
}

std::shared_ptr<const std::vector<uint8_t>> SimulatedTableSource::NextSharedFrame(int& w, int& h) {
  return NextShot(w, h);
}

std::shared_ptr<const std::vector<uint8_t>> SimulatedTableSource::NextShot(int w, int h) {
  const ShotKey key{layout_, w, h, table.lighting, table.seed, table.angleOffsetDegrees, table.angleJitterDegrees,
                    table.positionJitter};
  if (!(key == shotKey_)) {
    shotKey_ = key;
    for (auto& shot : shots_) shot.reset();
  }
  const int shake = static_cast<int>(frames_ % kShakes);
  std::shared_ptr<const std::vector<uint8_t>>& shot = shots_[static_cast<size_t>(shake)];
  if (!shot) {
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
      return nullptr;
    }
    shot = std::make_shared<const std::vector<uint8_t>>(std::move(picture.rgba));
  }
  sizeWarned_ = false;
  ++frames_;
  return shot;
}
