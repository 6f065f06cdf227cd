/*
 * Takes a camera from its command-line text to a working frame source in three steps. Parse looks
 * at the spelling alone, Check then goes to the file system, and MakeSource builds the source for
 * the kind that was parsed. AddCameraOption runs Parse as the option's check, so a misspelt camera
 * already fails while the command line is read.
 */
#include "app/CameraChoice.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
    // all_of is true for an empty range, so the bare prefix needs its own test. "/dev/video0" is
    // taken; "/dev/video" and "/dev/videoX" fall through to the error below.
    if (!number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return CameraChoice{Kind::Device, std::string(text)};
  }
  error = text.empty() ? std::string("the camera is empty; ") + kAccepted
                       : "unknown camera \"" + std::string(text) + "\"; " + kAccepted;
  return std::nullopt;
}

bool CameraChoice::Check(std::string& error) const {
  switch (kind) {
    case Kind::Simulated:
      return true;
    case Kind::File:
      // The decoded picture is dropped here; what counts is whether it loads, and LoadPng words
      // the reason.
      return Picture::LoadPng(path, error).has_value();
    case Kind::Device: {
      struct stat info {};
      if (::stat(path.c_str(), &info) != 0) {
        error = "camera " + path + ": " + std::strerror(errno);
        return false;
      }
      // stat follows links, so a link to a character device passes, while an ordinary file or a
      // folder at that path is refused.
      if (!S_ISCHR(info.st_mode)) {
        error = "camera " + path + ": not a video device";
        return false;
      }
      return true;
    }
  }
  return false;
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
  // The parser keeps a reference to value and writes to it during parsing, so the string must
  // outlive that. Without the option, this default stays.
  value = CameraChoice::kDefault;
  CLI::Validator valid(
      [](std::string& text) {
        std::string error;
        return CameraChoice::Parse(text, error) ? std::string() : error;
      },
      "simulated|file:PATH|/dev/videoN");
  return sub.add_option("--camera", value, "Where camera frames come from (default: simulated)")->check(valid);
}
