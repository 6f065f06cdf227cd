#pragma once
#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/CameraFrameSource.h"
#include "platform/sim/SimulatedTable.h"

// Where the program's camera frames come from, as the `--camera` option names it.
struct CameraChoice {
  // The kinds of camera the program can run on.
  enum class Kind { Simulated, File, Device };

  // The value taken when `--camera` is not given.
  static constexpr const char* kDefault = "simulated";

  Kind kind = Kind::Simulated;
  // The picture file or the device node; empty for the simulated table.
  std::string path;

  // Reads a `--camera` value: "simulated", "file:PATH" or "/dev/videoN"; for anything else gives nothing and sets
  // error to a line saying what is accepted.
  static std::optional<CameraChoice> Parse(std::string_view text, std::string& error);

  // Makes the frame source for Camera2API: a SimulatedTableSource, a PictureFileSource or a V4l2FrameSource. A file
  // or device that cannot be read is logged by its source, which then gives no frames.
  std::shared_ptr<CameraFrameSource> MakeSource() const;

  bool operator==(const CameraChoice&) const = default;
};

// Adds `--camera` to a subcommand, defaulting to the simulated table; a bad value fails the command line with the
// reason.
CLI::Option* AddCameraOption(CLI::App& sub, std::string& value);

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
  // The shots drawn for shotKey_, by shake; empty until drawn.
  std::vector<std::vector<uint8_t>> shots_ = std::vector<std::vector<uint8_t>>(kShakes);
};
