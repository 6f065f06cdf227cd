#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/CameraFrameSource.h"

// The calls the webcam source makes of a V4L2 device, each as its POSIX namesake answers (-1 or MAP_FAILED with
// errno set on failure). The real device goes through libv4l2, which hands out RGB24 whatever the camera sends;
// tests stand in a device of their own.
class V4l2Device {
 public:
  virtual ~V4l2Device() = default;
  virtual int Open(const std::string& path) = 0;
  virtual int Close(int fd) = 0;
  virtual int Ioctl(int fd, unsigned long request, void* arg) = 0;
  virtual void* Map(size_t length, int fd, int64_t offset) = 0;
  virtual int Unmap(void* start, size_t length) = 0;
};

// The device through libv4l2: v4l2_open, v4l2_ioctl, v4l2_mmap and their kin, with its format conversion on.
std::unique_ptr<V4l2Device> MakeLibV4l2Device();

// A picture size a camera offers and the most frames a second it gives at that size.
struct CameraMode {
  int width = 0;
  int height = 0;
  double framesPerSecond = 0;
};

// Camera frames from a V4L2 webcam such as /dev/video0, asked for as RGB24 so that libv4l2 converts from whatever
// the camera gives (MJPEG, YUYV and the rest). The device opens on the first frame asked for, at the size closest
// to 1280 x 720 that gives at least 15 frames a second. A missing or failing device, or one unplugged while it
// streams, gives one clear log line and no frames from then on. Main thread only.
class V4l2FrameSource : public CameraFrameSource {
 public:
  explicit V4l2FrameSource(std::string devicePath, std::unique_ptr<V4l2Device> device = MakeLibV4l2Device());
  ~V4l2FrameSource() override;
  V4l2FrameSource(const V4l2FrameSource&) = delete;
  V4l2FrameSource& operator=(const V4l2FrameSource&) = delete;

  // The size asked for when the camera lists none, and the least frame rate a chosen size must give.
  static constexpr int kWantedWidth = 1280;
  static constexpr int kWantedHeight = 720;
  static constexpr double kLeastFramesPerSecond = 15;

  // The latest picture of the device; false while none is ready, and for good once the device has failed. The size
  // asked for is not read: the camera's own modes decide.
  bool NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) override;

  // The device it reads.
  const std::string& devicePath() const { return path_; }
  // True while the device streams.
  bool isOpen() const { return fd_ >= 0; }
  // True once the device was missing or failed; the reason is in the log and in error().
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  // The size the device streams at; 0 x 0 before it opens.
  int width() const { return width_; }
  int height() const { return height_; }

  // Of the modes a camera offers, the size closest to 1280 x 720 among those giving at least 15 frames a second
  // (the fastest size when none does); 0 x 0 for no modes.
  static CameraMode ChooseMode(const std::vector<CameraMode>& modes);
  // Turns one RGB24 picture of w x h pixels, bytesPerLine bytes a row, into RGBA; false when the bytes do not fill
  // the picture.
  static bool RgbToRgba(const uint8_t* data, size_t size, int w, int h, size_t bytesPerLine,
                        std::vector<uint8_t>& rgba);

 private:
  struct Buffer {
    void* start = nullptr;
    size_t length = 0;
  };

  bool Open();
  std::vector<CameraMode> ListModes();
  void Fail(const std::string& reason);
  void Close();
  int Ioctl(unsigned long request, void* arg);

  std::string path_;
  std::unique_ptr<V4l2Device> device_;
  int fd_ = -1;
  bool failed_ = false;
  std::string error_;
  std::vector<Buffer> buffers_;
  int width_ = 0;
  int height_ = 0;
  size_t bytesPerLine_ = 0;
  bool streaming_ = false;
};
