#pragma once
#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/CameraFrameSource.h"
#include "platform/sim/SimulatedTableSource.h"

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

  // Whether the camera can be used at all: a picture file that reads as a PNG the detector takes, a device node
  // that exists; false with the reason in error. The simulated table always can.
  bool Check(std::string& error) const;

  // Makes the frame source for Camera2API: a SimulatedTableSource, a PictureFileSource or a V4l2FrameSource. A file
  // or device that cannot be read is logged by its source, which then gives no frames.
  std::shared_ptr<CameraFrameSource> MakeSource() const;

  bool operator==(const CameraChoice&) const = default;
};

// Adds `--camera` to a subcommand, defaulting to the simulated table; a bad value fails the command line with the
// reason.
CLI::Option* AddCameraOption(CLI::App& sub, std::string& value);
