#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/device/CameraFrameSource.h"

// Camera frames from a PNG picture file: every frame is the picture, at its own size, as RGBA. A missing or
// unreadable file gives one clear log line and no frames.
class PictureFileSource : public CameraFrameSource {
 public:
  explicit PictureFileSource(std::string path);

  // Reads the file once; false, with the reason logged and kept in error(), when it cannot be read.
  bool Load();
  // The picture, whatever size was asked for; false when the file could not be read.
  bool NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) override;

  // The file it serves.
  const std::string& path() const { return path_; }
  // Why the file could not be read; empty while it could.
  const std::string& error() const { return error_; }
  // Frames served so far.
  int frames() const { return frames_; }

 private:
  std::string path_;
  bool tried_ = false;
  bool loaded_ = false;
  std::string error_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgba_;
  int frames_ = 0;
};
