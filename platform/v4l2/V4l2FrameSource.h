#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/device/CameraFrameSource.h"

// Camera frames from a V4L2 webcam such as /dev/video0. The device opens on the first frame asked for, at the asked
// size when the driver offers it, and its pictures arrive as RGBA. A missing or failing device gives one clear log
// line and no frames from then on. Main thread only.
class V4l2FrameSource : public CameraFrameSource {
 public:
  // The pixel layouts it reads from a device.
  enum class PixelLayout { YUYV, UYVY, RGB24, BGR24, RGBA32, BGRA32 };

  explicit V4l2FrameSource(std::string devicePath);
  ~V4l2FrameSource() override;
  V4l2FrameSource(const V4l2FrameSource&) = delete;
  V4l2FrameSource& operator=(const V4l2FrameSource&) = delete;

  // The latest picture of the device; false while none is ready, and for good once the device has failed.
  bool NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) override;

  // The device it reads.
  const std::string& devicePath() const { return path_; }
  // True while the device streams.
  bool isOpen() const { return fd_ >= 0; }
  // True once the device was missing or failed; the reason is in the log and in error().
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

  // Turns one device picture of w x h pixels, bytesPerLine bytes a row, into RGBA; false when the bytes do not
  // fill the picture.
  static bool ConvertToRgba(PixelLayout layout, const uint8_t* data, size_t size, int w, int h, size_t bytesPerLine,
                            std::vector<uint8_t>& rgba);
  // Bytes a pixel of a layout (two pixels share four bytes in the YUV layouts, so 2).
  static int BytesPerPixel(PixelLayout layout);

 private:
  struct Buffer {
    void* start = nullptr;
    size_t length = 0;
  };

  bool Open(int w, int h);
  void Fail(const std::string& reason);
  void Close();

  std::string path_;
  int fd_ = -1;
  bool failed_ = false;
  std::string error_;
  std::vector<Buffer> buffers_;
  PixelLayout layout_ = PixelLayout::YUYV;
  int width_ = 0;
  int height_ = 0;
  size_t bytesPerLine_ = 0;
  bool streaming_ = false;
};
