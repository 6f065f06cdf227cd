#pragma once
#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// Camera frames from the simulated table, rendering a layout that can change while the camera runs; each frame is
// shot with a fresh seed, so the sticks shake slightly as under a hand-held camera. Main thread only.
class SimulatedTableSource : public CameraFrameSource {
 public:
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
  // Frames rendered so far.
  int frames() const { return frames_; }

  // Renders the layout at the asked size; false for a size of 0 or below or above the table's limit.
  bool NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) override;

 private:
  std::string layout_;
  int frames_ = 0;
  bool sizeWarned_ = false;
};
