#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/CameraFrameSource.h"
#include "platform/sim/SimulatedTable.h"

// Camera frames from the simulated table, rendering a layout that can change while the camera runs. The frames
// cycle through a few shots of the table with their own seeds, so the sticks shake slightly as under a hand-held
// camera while a steady table costs no drawing. Main thread only.
class SimulatedTableSource : public CameraFrameSource {
 public:
  // How many differently shaken shots of one table the frames cycle through.
  static constexpr int kShakes = 4;

  // Starts with the given layout; one it cannot render is logged and leaves the table empty.
  explicit SimulatedTableSource(std::string_view layout = "");

  // The table's look: lighting, first seed and jitter. Its size follows the size the camera asks for.
  SimulatedTable table;

  // Replaces the row of sticks; false, with the reason logged, for a letter the table does not know.
  bool SetLayout(std::string_view layout);
  // Lays one more stick at the right end; false, with the reason logged, for an unknown letter.
  bool AddStick(char letter);
  // Takes the rightmost stick away; false when the table is empty.
  bool RemoveLast();
  // Takes every stick away.
  void Clear();
  // The sticks left to right, one letter each with spaces between, as "R R [ U ] D".
  const std::string& layout() const { return layout_; }
  // Frames given so far.
  int64_t frames() const { return frames_; }

  // The next shot of the layout at the asked size; false for a size of 0 or below or above the table's limit.
  bool NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) override;
  // The same shot without a copy: the shots are kept unchanged, so the buffer is handed out as it is.
  std::shared_ptr<const std::vector<uint8_t>> NextSharedFrame(int& w, int& h) override;

 private:
  // Everything a shot depends on, so that a change of any of it draws the table anew.
  struct ShotKey {
    std::string layout;
    int width = 0;
    int height = 0;
    TableLighting lighting = TableLighting::Neutral;
    uint32_t seed = 0;
    float angleOffsetDegrees = 0;
    float angleJitterDegrees = 0;
    float positionJitter = 0;
    bool operator==(const ShotKey&) const = default;
  };

  std::string layout_;
  int64_t frames_ = 0;
  bool sizeWarned_ = false;
  ShotKey shotKey_;
  // The shots drawn for shotKey_, by shake; none until drawn. A shot never changes once drawn.
  std::vector<std::shared_ptr<const std::vector<uint8_t>>> shots_ =
      std::vector<std::shared_ptr<const std::vector<uint8_t>>>(kShakes);

  // The next shot at the asked size, drawn if needed, counted as a frame; none when it cannot be drawn.
  std::shared_ptr<const std::vector<uint8_t>> NextShot(int w, int h);
};
