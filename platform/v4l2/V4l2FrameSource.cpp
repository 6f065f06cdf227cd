/*
 * Reads RGB24 pictures from a V4L2 camera through libv4l2, which can convert other native formats,
 * and hands them on as RGBA. The first NextFrame opens the device, picks a mode, maps the driver's
 * buffers and starts the stream; later calls only drain the queue. A buffer belongs to the driver
 * while queued and to NextFrame between dequeuing and queuing it again. Errors that end the stream
 * go through Fail, which releases everything and makes later NextFrame calls return false at once.
 */
#include "platform/v4l2/V4l2FrameSource.h"

#include <errno.h>
#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/log/Log.h"

namespace {

// Only a request: the driver may grant another number, and Open goes by the count it gets back.
constexpr unsigned kBufferCount = 4;
constexpr int kMaxSide = 8192;
// A driver that lists sizes without end is cut short here.
constexpr unsigned kMaxModes = 256;
// Frames a second asked of a mode faster than this: more would only be read and thrown away.
constexpr double kMostFramesPerSecond = 30;

class LibV4l2Device : public V4l2Device {
 public:
  // O_NONBLOCK makes dequeuing answer EAGAIN instead of waiting, and the loop in NextFrame needs
  // that answer to end.
  int Open(const std::string& path) override { return v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC); }
  int Close(int fd) override { return v4l2_close(fd); }
  int Ioctl(int fd, unsigned long request, void* arg) override { return v4l2_ioctl(fd, request, arg); }
  void* Map(size_t length, int fd, int64_t offset) override {
    return v4l2_mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
  }
  int Unmap(void* start, size_t length) override { return v4l2_munmap(start, length); }
};

std::string ErrnoText(int e) { return std::strerror(e); }

// Reads the code from its lowest byte up, so 0x56595559 gives "YUYV"; unprintable bytes become "?"
// to keep the log readable.
std::string FourccText(uint32_t fourcc) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((fourcc >> (8 * i)) & 0xFF);
    text += (c >= 32 && c < 127) ? c : '?';
  }
  return text;
}

// V4L2 gives seconds per frame, so the rate is the inverse: 1/30 becomes 30. A zero numerator
// gives 0, which stands for an unknown rate.
double FramesPerSecond(const v4l2_fract& interval) {
  return interval.numerator > 0 ? double(interval.denominator) / double(interval.numerator) : 0;
}

// Rounds to tenths and drops a zero tenth: 7.5 gives "7.5", while 29.97 rounds to 300 tenths and
// gives "30".
std::string FramesPerSecondText(double fps) {
  const long tenths = std::lround(fps * 10);
  return std::to_string(tenths / 10) + (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "");
}

// The value of a stepwise range nearest to want.
int NearestStep(uint32_t lo, uint32_t hi, uint32_t step, int want) {
  if (hi < lo) return int(lo);
  const int64_t clamped = std::clamp<int64_t>(want, lo, hi);
  if (step <= 1) return int(clamped);
  // With lo 100, step 48 and want 640, 540 / 48 = 11.25 rounds to 11 steps, giving 628. Rounding
  // up can pass a hi that lies off the grid, hence the cap below.
  const int64_t steps = std::llround(double(clamped - lo) / double(step));
  return int(std::min<int64_t>(lo + steps * step, hi));
}

}  // namespace

std::unique_ptr<V4l2Device> MakeLibV4l2Device() { return std::make_unique<LibV4l2Device>(); }

V4l2FrameSource::V4l2FrameSource(std::string devicePath, std::unique_ptr<V4l2Device> device)
    : path_(std::move(devicePath)), device_(std::move(device)) {}

V4l2FrameSource::~V4l2FrameSource() { Close(); }

// Among modes that are fast enough the nearest size wins, measured as width difference plus height
// difference; equal distances go to the faster mode, and full ties keep the earlier one. An empty
// list gives a default mode, and Open tests for width 0.
CameraMode V4l2FrameSource::ChooseMode(const std::vector<CameraMode>& modes) {
  auto distance = [](const CameraMode& m) {
    return std::abs(m.width - kWantedWidth) + std::abs(m.height - kWantedHeight);
  };
  const CameraMode* best = nullptr;
  for (const CameraMode& m : modes) {
    if (m.framesPerSecond < kLeastFramesPerSecond) continue;
    if (!best || distance(m) < distance(*best) ||
        (distance(m) == distance(*best) && m.framesPerSecond > best->framesPerSecond))
      best = &m;
  }
  if (best) return *best;
  // No size is fast enough: the fastest one, since a slow picture beats none.
  for (const CameraMode& m : modes)
    if (!best || m.framesPerSecond > best->framesPerSecond ||
        (m.framesPerSecond == best->framesPerSecond && distance(m) < distance(*best)))
      best = &m;
  return best ? *best : CameraMode{};
}

// The size check comes before the resize, so a picture that is too short leaves rgba untouched.
// For 2x2 pixels with 8 bytes per line, 8 + 6 = 14 bytes are enough.
bool V4l2FrameSource::RgbToRgba(const uint8_t* data, size_t size, int w, int h, size_t bytesPerLine,
                                std::vector<uint8_t>& rgba) {
  if (!data || w <= 0 || h <= 0) return false;
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  if (bytesPerLine < rowBytes) bytesPerLine = rowBytes;
  // The last row needs only its own pixels, not the padding after them.
  if (size < bytesPerLine * static_cast<size_t>(h - 1) + rowBytes) return false;
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  uint8_t* out = rgba.data();
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = data + bytesPerLine * static_cast<size_t>(y);
    for (int x = 0; x < w; ++x, row += 3, out += 4) {
      out[0] = row[0];
      out[1] = row[1];
      out[2] = row[2];
      out[3] = 255;
    }
  }
  return true;
}

// A signal can interrupt the call, so EINTR is retried; for any other failure errno is left for
// the caller to read.
int V4l2FrameSource::Ioctl(unsigned long request, void* arg) {
  int r;
  do {
    r = device_->Ioctl(fd_, request, arg);
  } while (r == -1 && errno == EINTR);
  return r;
}

// False covers both a failed camera and no usable picture yet, and w and h change only on success.
// rgba may already hold the new picture if handing the buffer back fails.
bool V4l2FrameSource::NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) {
  if (failed_) return false;
  if (fd_ < 0 && !Open()) return false;

  // Takes every picture that is ready and keeps the newest, so that a slow reader never falls behind the camera.
  std::optional<v4l2_buffer> newest;
  // With buffers 0, 1 and 2 ready, 0 goes back when 1 arrives and 1 when 2 arrives; EAGAIN then
  // ends the loop with 2 in hand.
  for (;;) {
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(VIDIOC_DQBUF, &buf) == -1) {
      if (errno == EAGAIN) break;
      // An unplugged camera answers ENODEV, some drivers EIO.
      Fail(errno == ENODEV || errno == EIO ? "the camera was disconnected (" + ErrnoText(errno) + ")"
                                           : "reading a picture failed: " + ErrnoText(errno));
      return false;
    }
    // The index is used to look up buffers_ below, so it must be in range.
    if (buf.index >= buffers_.size()) {
      Fail("the driver handed back an unknown buffer");
      return false;
    }
    if (newest && Ioctl(VIDIOC_QBUF, &*newest) == -1) {
      Fail("handing a buffer back failed: " + ErrnoText(errno));
      return false;
    }
    newest = buf;
  }
  if (!newest) return false;

  const Buffer& mapped = buffers_[newest->index];
  // The byte count comes from the driver; capping it keeps the conversion inside the mapping.
  const size_t used = std::min<size_t>(newest->bytesused, mapped.length);
  const bool corrupt = (newest->flags & V4L2_BUF_FLAG_ERROR) != 0;
  const bool ok =
      !corrupt && RgbToRgba(static_cast<const uint8_t*>(mapped.start), used, width_, height_, bytesPerLine_, rgba);
  // Comes after the conversion, because the driver may overwrite a buffer once it is queued.
  // Corrupt pictures are queued again too, or the driver would run out of buffers.
  if (Ioctl(VIDIOC_QBUF, &*newest) == -1) {
    Fail("handing a buffer back failed: " + ErrnoText(errno));
    return false;
  }
  // A corrupt or short picture costs one frame, not the camera: the next call tries again.
  if (!ok) return false;
  w = width_;
  h = height_;
  return true;
}

// Needs an open fd_. The first pass collects sizes with rate 0, the second fills in the highest
// rate of each; a driver that lists nothing gives an empty result.
std::vector<CameraMode> V4l2FrameSource::ListModes() {
  std::vector<CameraMode> modes;
  for (unsigned i = 0; i < kMaxModes; ++i) {
    v4l2_frmsizeenum size{};
    size.index = i;
    size.pixel_format = V4L2_PIX_FMT_RGB24;
    if (Ioctl(VIDIOC_ENUM_FRAMESIZES, &size) == -1) break;
    if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
      modes.push_back({int(size.discrete.width), int(size.discrete.height), 0});
      continue;
    }
    // A range of sizes: the one nearest to the wanted size stands for all of them.
    const v4l2_frmsize_stepwise& s = size.stepwise;
    modes.push_back({NearestStep(s.min_width, s.max_width, s.step_width, kWantedWidth),
                     NearestStep(s.min_height, s.max_height, s.step_height, kWantedHeight), 0});
    break;
  }
  // Runs before the rates are asked, so only usable sizes are queried. A huge unsigned size that
  // turned negative as an int is dropped here as well.
  std::erase_if(modes, [](const CameraMode& m) {
    return m.width <= 0 || m.height <= 0 || m.width > kMaxSide || m.height > kMaxSide;
  });
  for (CameraMode& mode : modes) {
    bool listed = false;
    for (unsigned i = 0; i < kMaxModes; ++i) {
      v4l2_frmivalenum interval{};
      interval.index = i;
      interval.pixel_format = V4L2_PIX_FMT_RGB24;
      interval.width = uint32_t(mode.width);
      interval.height = uint32_t(mode.height);
      if (Ioctl(VIDIOC_ENUM_FRAMEINTERVALS, &interval) == -1) break;
      listed = true;
      // In a range of intervals the shortest one gives the highest rate, hence stepwise.min.
      const double fps = FramesPerSecond(interval.type == V4L2_FRMIVAL_TYPE_DISCRETE ? interval.discrete
                                                                                     : interval.stepwise.min);
      mode.framesPerSecond = std::max(mode.framesPerSecond, fps);
      if (interval.type != V4L2_FRMIVAL_TYPE_DISCRETE) break;
    }
    // A camera that does not tell its frame rates is taken at its word for the size.
    if (!listed) mode.framesPerSecond = kLeastFramesPerSecond;
  }
  return modes;
}

// The order matters: the format fixes the buffer size, so it is set before buffers are requested,
// and the buffers are queued before streaming starts. Each failure goes through Fail, which undoes
// the steps already taken.
bool V4l2FrameSource::Open() {
  fd_ = device_->Open(path_);
  if (fd_ < 0) {
    Fail("cannot open the device: " + ErrnoText(errno));
    return false;
  }
  v4l2_capability cap{};
  if (Ioctl(VIDIOC_QUERYCAP, &cap) == -1) {
    Fail("not a V4L2 device: " + ErrnoText(errno));
    return false;
  }
  // capabilities describes the whole physical device, device_caps just this node, and the latter
  // is filled only when the flag is set.
  const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) {
    Fail("not a streaming video capture device");
    return false;
  }

  const std::vector<CameraMode> modes = ListModes();
  CameraMode mode = ChooseMode(modes);
  // Rate 0 also skips the frame rate request below.
  if (mode.width == 0) mode = {kWantedWidth, kWantedHeight, 0};

  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  fmt.fmt.pix.width = uint32_t(mode.width);
  fmt.fmt.pix.height = uint32_t(mode.height);
  fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
  fmt.fmt.pix.field = V4L2_FIELD_NONE;
  // The driver writes back the format it settled on, which may differ from the request, so
  // everything after this reads fmt and not mode.
  if (Ioctl(VIDIOC_S_FMT, &fmt) == -1) {
    Fail("the camera takes no RGB24 picture format: " + ErrnoText(errno));
    return false;
  }
  if (fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
    Fail("the camera's pixel format " + FourccText(fmt.fmt.pix.pixelformat) + " cannot be turned into RGB24");
    return false;
  }
  if (fmt.fmt.pix.width == 0 || fmt.fmt.pix.height == 0 || fmt.fmt.pix.width > kMaxSide ||
      fmt.fmt.pix.height > kMaxSide) {
    Fail("the camera reports an unusable picture size");
    return false;
  }
  width_ = static_cast<int>(fmt.fmt.pix.width);
  height_ = static_cast<int>(fmt.fmt.pix.height);
  bytesPerLine_ = fmt.fmt.pix.bytesperline;

  // The frame rate is a wish: a driver that cannot set it keeps its own.
  if (mode.framesPerSecond > 0) {
    v4l2_streamparm parm{};
    parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // The interval is one over the rate, in whole frames: a 60 fps mode is asked for 1/30, a 7.5
    // fps one for 1/8.
    parm.parm.capture.timeperframe = {1, uint32_t(std::lround(std::min(mode.framesPerSecond, kMostFramesPerSecond)))};
    Ioctl(VIDIOC_S_PARM, &parm);
  }

  v4l2_requestbuffers req{};
  req.count = kBufferCount;
  req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  req.memory = V4L2_MEMORY_MMAP;
  if (Ioctl(VIDIOC_REQBUFS, &req) == -1 || req.count == 0) {
    Fail("the camera gives no picture buffers: " + ErrnoText(errno));
    return false;
  }
  for (unsigned i = 0; i < req.count; ++i) {
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    buf.index = i;
    if (Ioctl(VIDIOC_QUERYBUF, &buf) == -1) {
      Fail("cannot look up a picture buffer: " + ErrnoText(errno));
      return false;
    }
    void* start = device_->Map(buf.length, fd_, buf.m.offset);
    if (start == MAP_FAILED) {
      Fail("cannot map a picture buffer: " + ErrnoText(errno));
      return false;
    }
    // Recorded before queuing, so Close unmaps it even if that fails. Appending in index order
    // makes buffers_[i] the driver's buffer i.
    buffers_.push_back({start, buf.length});
    if (Ioctl(VIDIOC_QBUF, &buf) == -1) {
      Fail("cannot queue a picture buffer: " + ErrnoText(errno));
      return false;
    }
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (Ioctl(VIDIOC_STREAMON, &type) == -1) {
    Fail("cannot start the camera: " + ErrnoText(errno));
    return false;
  }
  // Set only once the stream runs, since Close stops the stream only when this is true.
  streaming_ = true;
  Log("V4l2FrameSource: " + path_ + " streams " + std::to_string(width_) + "x" + std::to_string(height_) + " RGB24" +
      (mode.framesPerSecond > 0 ? " at " + FramesPerSecondText(mode.framesPerSecond) + " frames a second" : ""));
  return true;
}

// Callers build the reason, errno text included, before this runs; the calls in Close may change
// errno.
void V4l2FrameSource::Fail(const std::string& reason) {
  error_ = "camera " + path_ + ": " + reason + "; it gives no frames";
  LogError(error_);
  failed_ = true;
  Close();
}

// Works from any half-opened state and may be called again. Stopping the stream takes the queued
// buffers from the driver before they are unmapped, and the descriptor is closed last because
// stopping needs it.
void V4l2FrameSource::Close() {
  if (fd_ >= 0 && streaming_) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    Ioctl(VIDIOC_STREAMOFF, &type);
  }
  streaming_ = false;
  for (const Buffer& b : buffers_) device_->Unmap(b.start, b.length);
  buffers_.clear();
  if (fd_ >= 0) device_->Close(fd_);
  fd_ = -1;
}
