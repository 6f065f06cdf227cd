#include "platform/v4l2/V4l2FrameSource.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/log/Log.h"

namespace {

constexpr unsigned kBufferCount = 4;

// ioctl, tried again when a signal cut it short.
int Ioctl(int fd, unsigned long request, void* arg) {
  int r;
  do {
    r = ioctl(fd, request, arg);
  } while (r == -1 && errno == EINTR);
  return r;
}

std::string ErrnoText(int e) { return std::strerror(e); }

std::optional<V4l2FrameSource::PixelLayout> LayoutOf(uint32_t fourcc) {
  switch (fourcc) {
    case V4L2_PIX_FMT_YUYV: return V4l2FrameSource::PixelLayout::YUYV;
    case V4L2_PIX_FMT_UYVY: return V4l2FrameSource::PixelLayout::UYVY;
    case V4L2_PIX_FMT_RGB24: return V4l2FrameSource::PixelLayout::RGB24;
    case V4L2_PIX_FMT_BGR24: return V4l2FrameSource::PixelLayout::BGR24;
    case V4L2_PIX_FMT_RGBA32: return V4l2FrameSource::PixelLayout::RGBA32;
    case V4L2_PIX_FMT_BGRA32: return V4l2FrameSource::PixelLayout::BGRA32;
    default: return std::nullopt;
  }
}

std::string FourccText(uint32_t fourcc) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((fourcc >> (8 * i)) & 0xFF);
    text += (c >= 32 && c < 127) ? c : '?';
  }
  return text;
}

uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// BT.601 video range, in whole numbers.
void YuvToRgba(int y, int u, int v, uint8_t* out) {
  const int c = y - 16;
  const int d = u - 128;
  const int e = v - 128;
  out[0] = Clamp((298 * c + 409 * e + 128) >> 8);
  out[1] = Clamp((298 * c - 100 * d - 208 * e + 128) >> 8);
  out[2] = Clamp((298 * c + 516 * d + 128) >> 8);
  out[3] = 255;
}

}  // namespace

V4l2FrameSource::V4l2FrameSource(std::string devicePath) : path_(std::move(devicePath)) {}

V4l2FrameSource::~V4l2FrameSource() { Close(); }

int V4l2FrameSource::BytesPerPixel(PixelLayout layout) {
  switch (layout) {
    case PixelLayout::YUYV:
    case PixelLayout::UYVY: return 2;
    case PixelLayout::RGB24:
    case PixelLayout::BGR24: return 3;
    case PixelLayout::RGBA32:
    case PixelLayout::BGRA32: return 4;
  }
  return 4;
}

bool V4l2FrameSource::ConvertToRgba(PixelLayout layout, const uint8_t* data, size_t size, int w, int h,
                                    size_t bytesPerLine, std::vector<uint8_t>& rgba) {
  if (!data || w <= 0 || h <= 0) return false;
  const size_t rowBytes = static_cast<size_t>(w) * static_cast<size_t>(BytesPerPixel(layout));
  if (bytesPerLine < rowBytes) bytesPerLine = rowBytes;
  // The last row needs only its own pixels, not the padding after them.
  if (size < bytesPerLine * static_cast<size_t>(h - 1) + rowBytes) return false;
  const bool yuv = layout == PixelLayout::YUYV || layout == PixelLayout::UYVY;
  if (yuv && w % 2 != 0) return false;
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = data + bytesPerLine * static_cast<size_t>(y);
    uint8_t* out = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
    if (yuv) {
      for (int x = 0; x < w; x += 2, row += 4, out += 8) {
        const bool yFirst = layout == PixelLayout::YUYV;
        const int y0 = yFirst ? row[0] : row[1];
        const int y1 = yFirst ? row[2] : row[3];
        const int u = yFirst ? row[1] : row[0];
        const int v = yFirst ? row[3] : row[2];
        YuvToRgba(y0, u, v, out);
        YuvToRgba(y1, u, v, out + 4);
      }
      continue;
    }
    for (int x = 0; x < w; ++x, out += 4) {
      switch (layout) {
        case PixelLayout::RGB24:
          out[0] = row[0], out[1] = row[1], out[2] = row[2], out[3] = 255;
          row += 3;
          break;
        case PixelLayout::BGR24:
          out[0] = row[2], out[1] = row[1], out[2] = row[0], out[3] = 255;
          row += 3;
          break;
        case PixelLayout::RGBA32:
          out[0] = row[0], out[1] = row[1], out[2] = row[2], out[3] = row[3];
          row += 4;
          break;
        case PixelLayout::BGRA32:
          out[0] = row[2], out[1] = row[1], out[2] = row[0], out[3] = row[3];
          row += 4;
          break;
        default: break;
      }
    }
  }
  return true;
}

bool V4l2FrameSource::NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) {
  if (failed_) return false;
  if (fd_ < 0 && !Open(w, h)) return false;

  // Takes every picture that is ready and keeps the newest, so that a slow reader never falls behind the camera.
  std::optional<v4l2_buffer> newest;
  for (;;) {
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd_, VIDIOC_DQBUF, &buf) == -1) {
      if (errno == EAGAIN) break;
      Fail("reading a picture failed: " + ErrnoText(errno));
      return false;
    }
    if (buf.index >= buffers_.size()) {
      Fail("the driver handed back an unknown buffer");
      return false;
    }
    if (newest && Ioctl(fd_, VIDIOC_QBUF, &*newest) == -1) {
      Fail("handing a buffer back failed: " + ErrnoText(errno));
      return false;
    }
    newest = buf;
  }
  if (!newest) return false;

  const Buffer& mapped = buffers_[newest->index];
  const size_t used = std::min<size_t>(newest->bytesused, mapped.length);
  const bool corrupt = (newest->flags & V4L2_BUF_FLAG_ERROR) != 0;
  const bool ok = !corrupt && ConvertToRgba(layout_, static_cast<const uint8_t*>(mapped.start), used, width_, height_,
                                            bytesPerLine_, rgba);
  if (Ioctl(fd_, VIDIOC_QBUF, &*newest) == -1) {
    Fail("handing a buffer back failed: " + ErrnoText(errno));
    return false;
  }
  if (!ok) return false;
  w = width_;
  h = height_;
  return true;
}

bool V4l2FrameSource::Open(int w, int h) {
  fd_ = open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    Fail("cannot open the device: " + ErrnoText(errno));
    return false;
  }
  v4l2_capability cap{};
  if (Ioctl(fd_, VIDIOC_QUERYCAP, &cap) == -1) {
    Fail("not a V4L2 device: " + ErrnoText(errno));
    return false;
  }
  const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) {
    Fail("not a streaming video capture device");
    return false;
  }

  v4l2_format fmt{};
  fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  fmt.fmt.pix.width = static_cast<uint32_t>(w > 0 ? w : 1280);
  fmt.fmt.pix.height = static_cast<uint32_t>(h > 0 ? h : 720);
  fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
  fmt.fmt.pix.field = V4L2_FIELD_NONE;
  // A driver that refuses the request keeps its own format, which is read back below either way.
  Ioctl(fd_, VIDIOC_S_FMT, &fmt);
  if (Ioctl(fd_, VIDIOC_G_FMT, &fmt) == -1) {
    Fail("cannot read the picture format: " + ErrnoText(errno));
    return false;
  }
  const auto layout = LayoutOf(fmt.fmt.pix.pixelformat);
  if (!layout) {
    Fail("the camera delivers pixel format " + FourccText(fmt.fmt.pix.pixelformat) + ", which is not read here");
    return false;
  }
  if (fmt.fmt.pix.width == 0 || fmt.fmt.pix.height == 0 || fmt.fmt.pix.width > 8192 || fmt.fmt.pix.height > 8192) {
    Fail("the camera reports an unusable picture size");
    return false;
  }
  layout_ = *layout;
  width_ = static_cast<int>(fmt.fmt.pix.width);
  height_ = static_cast<int>(fmt.fmt.pix.height);
  bytesPerLine_ = fmt.fmt.pix.bytesperline;

  v4l2_requestbuffers req{};
  req.count = kBufferCount;
  req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  req.memory = V4L2_MEMORY_MMAP;
  if (Ioctl(fd_, VIDIOC_REQBUFS, &req) == -1 || req.count == 0) {
    Fail("the camera gives no picture buffers: " + ErrnoText(errno));
    return false;
  }
  for (unsigned i = 0; i < req.count; ++i) {
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    buf.index = i;
    if (Ioctl(fd_, VIDIOC_QUERYBUF, &buf) == -1) {
      Fail("cannot look up a picture buffer: " + ErrnoText(errno));
      return false;
    }
    void* start = mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buf.m.offset);
    if (start == MAP_FAILED) {
      Fail("cannot map a picture buffer: " + ErrnoText(errno));
      return false;
    }
    buffers_.push_back({start, buf.length});
    if (Ioctl(fd_, VIDIOC_QBUF, &buf) == -1) {
      Fail("cannot queue a picture buffer: " + ErrnoText(errno));
      return false;
    }
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (Ioctl(fd_, VIDIOC_STREAMON, &type) == -1) {
    Fail("cannot start the camera: " + ErrnoText(errno));
    return false;
  }
  streaming_ = true;
  Log("V4l2FrameSource: " + path_ + " streams " + std::to_string(width_) + "x" + std::to_string(height_) + " " +
      FourccText(fmt.fmt.pix.pixelformat));
  return true;
}

void V4l2FrameSource::Fail(const std::string& reason) {
  error_ = "camera " + path_ + ": " + reason + "; it gives no frames";
  LogError(error_);
  failed_ = true;
  Close();
}

void V4l2FrameSource::Close() {
  if (fd_ >= 0 && streaming_) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    Ioctl(fd_, VIDIOC_STREAMOFF, &type);
  }
  streaming_ = false;
  for (const Buffer& b : buffers_) munmap(b.start, b.length);
  buffers_.clear();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}
