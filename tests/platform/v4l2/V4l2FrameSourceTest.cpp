/*
 * Drives V4l2FrameSource without a webcam. The source makes its device calls through a V4l2Device;
 * FakeDevice answers them from a FakeCamera that the test holds too, so a test sets the camera up,
 * calls NextFrame and then reads what the source did. The first NextFrame opens the device, picks
 * a size, maps and queues buffers and starts the stream; later calls fetch frames. Further tests
 * go through the real libv4l2 with paths that are no camera, and through libv4lconvert with frames
 * encoded here.
 */
#include <gtest/gtest.h>

#include <errno.h>
#include <libv4l-plugin.h>
#include <libv4lconvert.h>
#include <linux/videodev2.h>
#include <sys/mman.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "platform/v4l2/V4l2FrameSource.h"
#include "support/TempFolder.h"

namespace {

// A webcam of the test's own behind the source's device calls, as libv4l2 presents a camera: the RGB24 sizes and
// frame rates it lists, the frames it has ready, and the calls made to fail.
struct FakeCamera {
  std::vector<CameraMode> modes = {{640, 480, 30}, {1280, 720, 30}, {1920, 1080, 30}};
  bool listsModes = true;
  bool listsRates = true;
  // The pixel format S_FMT answers with; RGB24 unless libv4l2 could not convert.
  uint32_t answeredFormat = V4L2_PIX_FMT_RGB24;
  // Bytes added after the pixels of a row, as drivers may do to align rows; a source that ignored
  // the reported row length would read skewed pictures.
  uint32_t rowPadding = 0;
  // The request that fails (with EPIPE), 0 for none; open and mmap fail by flag.
  unsigned long failing = 0;
  bool openFails = false;
  bool mapFails = false;
  bool unplugged = false;

  // What the source did.
  int opens = 0;
  int closes = 0;
  // Counts the Ioctl requests, failed ones included, so a test can tell whether the source touched
  // the device at all.
  int calls = 0;
  uint32_t askedWidth = 0, askedHeight = 0, askedFormat = 0;
  uint32_t askedFramesPerSecond = 0;
  bool streaming = false;
  // Keyed by the address given to the source. Unmapping erases the entry, so an empty map means
  // that nothing is left mapped.
  std::map<void*, std::vector<uint8_t>> mapped;
  // The mapped buffers by index, in the order they were mapped.
  std::vector<void*> order;
  // Frames ready to be taken, oldest first, each of the streamed size in RGB24 with the row padding.
  std::vector<std::vector<uint8_t>> ready;
  // Indexes of the buffers the source has handed over for filling, oldest first; the next frame
  // goes into the front one.
  std::vector<uint32_t> queued;
  // Set by S_FMT, so they stay 0 until the source has opened the camera.
  uint32_t width = 0, height = 0;

  // One plain-coloured picture in the streamed layout. At 1280 wide with a padding of 4, a row is
  // 3844 bytes. Called before S_FMT it returns no bytes, so tests make frames only after the first
  // NextFrame.
  std::vector<uint8_t> Frame(uint8_t r, uint8_t g, uint8_t b) const {
    std::vector<uint8_t> bytes;
    for (uint32_t y = 0; y < height; ++y) {
      for (uint32_t x = 0; x < width; ++x) bytes.insert(bytes.end(), {r, g, b});
      // The filler is not a colour used by the tests, so padding taken for pixels shows up in the
      // comparison.
      bytes.insert(bytes.end(), rowPadding, 0xEE);
    }
    return bytes;
  }
};

class FakeDevice : public V4l2Device {
 public:
  // The camera is shared rather than owned, so the test can change it and read it while the source
  // holds the device.
  explicit FakeDevice(std::shared_ptr<FakeCamera> camera) : c_(std::move(camera)) {}

  int Open(const std::string&) override {
    ++c_->opens;
    // The comma sets errno first and then yields -1, the way the system calls report failure.
    if (c_->openFails) return errno = ENOENT, -1;
    // A stand-alone number for the descriptor; the other calls here ignore it.
    return 7;
  }
  int Close(int) override { return ++c_->closes, 0; }
  // Ignores the offset, so a buffer is known only by its place in the mapping order. The source
  // has to map buffer 0 first, then 1, then 2, or DQBUF would fill the wrong one.
  void* Map(size_t length, int, int64_t) override {
    if (c_->mapFails) return errno = ENOMEM, MAP_FAILED;
    std::vector<uint8_t> memory(length);
    void* start = memory.data();
    // Moving a vector hands over its allocation, so the address taken before the move stays valid
    // for as long as the entry exists.
    c_->mapped[start] = std::move(memory);
    c_->order.push_back(start);
    return start;
  }
  // Erasing frees the memory. An address that was never mapped, or was unmapped before, gives
  // EINVAL.
  int Unmap(void* start, size_t) override { return c_->mapped.erase(start) == 1 ? 0 : (errno = EINVAL, -1); }

  int Ioctl(int, unsigned long request, void* arg) override {
    ++c_->calls;
    // No request handled here is 0, so the default lets them through. The check comes before the
    // switch, so a failing request changes nothing but the call count.
    if (request == c_->failing) return errno = EPIPE, -1;
    switch (request) {
      case VIDIOC_QUERYCAP: {
        auto* cap = static_cast<v4l2_capability*>(arg);
        cap->capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
        return 0;
      }
      case VIDIOC_ENUM_FRAMESIZES: {
        auto* size = static_cast<v4l2_frmsizeenum*>(arg);
        if (!c_->listsModes || size->pixel_format != V4L2_PIX_FMT_RGB24) return errno = EINVAL, -1;
        // Each size once, although the camera may list it at several rates.
        std::vector<std::pair<int, int>> sizes;
        for (const CameraMode& m : c_->modes)
          if (std::find(sizes.begin(), sizes.end(), std::pair(m.width, m.height)) == sizes.end())
            sizes.emplace_back(m.width, m.height);
        // Listing works by asking for index 0, 1, 2 and so on until EINVAL, which marks the end
        // and is no fault.
        if (size->index >= sizes.size()) return errno = EINVAL, -1;
        size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
        size->discrete = {uint32_t(sizes[size->index].first), uint32_t(sizes[size->index].second)};
        return 0;
      }
      case VIDIOC_ENUM_FRAMEINTERVALS: {
        auto* interval = static_cast<v4l2_frmivalenum*>(arg);
        if (!c_->listsRates) return errno = EINVAL, -1;
        uint32_t seen = 0;
        for (const CameraMode& m : c_->modes) {
          if (uint32_t(m.width) != interval->width || uint32_t(m.height) != interval->height) continue;
          // The index counts only the modes of the size asked for. With 640 x 480 at 30 and 1280 x
          // 720 at 30 and 60, index 1 for 1280 x 720 skips the first match as number 0 and answers
          // with 60.
          if (seen++ != interval->index) continue;
          interval->type = V4L2_FRMIVAL_TYPE_DISCRETE;
          // An interval is a time per frame, so 30 frames a second is 1/30 and the rate stands in
          // the denominator.
          interval->discrete = {1, uint32_t(m.framesPerSecond)};
          return 0;
        }
        return errno = EINVAL, -1;
      }
      case VIDIOC_S_FMT: {
        auto* fmt = static_cast<v4l2_format*>(arg);
        c_->askedWidth = fmt->fmt.pix.width;
        c_->askedHeight = fmt->fmt.pix.height;
        c_->askedFormat = fmt->fmt.pix.pixelformat;
        // Takes the size as asked, whether listed or not. The answer then gives the row and
        // picture length: 1280 x 720 with a padding of 4 has rows of 3844 bytes and 2767680 in
        // all.
        c_->width = fmt->fmt.pix.width;
        c_->height = fmt->fmt.pix.height;
        fmt->fmt.pix.pixelformat = c_->answeredFormat;
        fmt->fmt.pix.bytesperline = fmt->fmt.pix.width * 3 + c_->rowPadding;
        fmt->fmt.pix.sizeimage = fmt->fmt.pix.bytesperline * fmt->fmt.pix.height;
        return 0;
      }
      case VIDIOC_S_PARM: {
        const auto* parm = static_cast<v4l2_streamparm*>(arg);
        // Keeps only the denominator, which is the rate as long as the numerator is 1. It stays 0
        // if the source never sets a rate.
        c_->askedFramesPerSecond = parm->parm.capture.timeperframe.denominator;
        return 0;
      }
      case VIDIOC_REQBUFS: {
        // Grants three buffers whatever was asked for, as a driver may; the source has to go by
        // the answer.
        static_cast<v4l2_requestbuffers*>(arg)->count = 3;
        return 0;
      }
      case VIDIOC_QUERYBUF: {
        auto* buf = static_cast<v4l2_buffer*>(arg);
        buf->length = (c_->width * 3 + c_->rowPadding) * c_->height;
        // Gives the buffers distinct offsets, though Map does not look at them.
        buf->m.offset = buf->index * 4096;
        return 0;
      }
      case VIDIOC_QBUF: {
        c_->queued.push_back(static_cast<v4l2_buffer*>(arg)->index);
        return 0;
      }
      case VIDIOC_DQBUF: {
        if (c_->unplugged) return errno = ENODEV, -1;
        // EAGAIN is how a device opened without blocking says that there is no picture yet. The
        // same answer comes when no buffer is queued, so a source that kept its buffers would run
        // dry.
        if (c_->ready.empty() || c_->queued.empty()) return errno = EAGAIN, -1;
        auto* buf = static_cast<v4l2_buffer*>(arg);
        // The oldest queued buffer receives the oldest ready frame, and both leave their queues.
        // Until the source queues the buffer again it belongs to the source.
        buf->index = c_->queued.front();
        c_->queued.erase(c_->queued.begin());
        // Throws if the buffer is no longer mapped, so a read after unmapping ends the test
        // instead of passing unnoticed.
        std::vector<uint8_t>& memory = c_->mapped.at(c_->order.at(buf->index));
        const std::vector<uint8_t>& frame = c_->ready.front();
        // Copies no more than the buffer holds, while bytesused still reports the whole frame.
        std::copy_n(frame.begin(), std::min(frame.size(), memory.size()), memory.begin());
        buf->bytesused = uint32_t(frame.size());
        c_->ready.erase(c_->ready.begin());
        return 0;
      }
      case VIDIOC_STREAMON: return c_->streaming = true, 0;
      case VIDIOC_STREAMOFF: return c_->streaming = false, 0;
      default: return errno = EINVAL, -1;
    }
  }

 private:
  std::shared_ptr<FakeCamera> c_;
};

// Keeps the camera next to the source, as the device that uses it disappears into the source.
struct Opened {
  std::shared_ptr<FakeCamera> camera;
  std::unique_ptr<V4l2FrameSource> source;
};

Opened SourceOver(std::shared_ptr<FakeCamera> camera) {
  // The path is only a name here: FakeDevice does not open it.
  return {camera, std::make_unique<V4l2FrameSource>("/dev/video9", std::make_unique<FakeDevice>(camera))};
}

// Of the sizes a camera lists, the one closest to 1280 x 720 among those at 15 frames a second or more.
TEST(V4l2FrameSource, ChoosesTheSizeClosestTo1280x720AtFifteenFramesASecond) {
  struct Case {
    const char* name;
    std::vector<CameraMode> modes;
    int width;
    int height;
  };
  // Speed comes first, then size: with 1280 x 720 at 10 and 1920 x 1080 at 5 ruled out, 960 x 540
  // is closer than 640 x 480. Only if nothing reaches 15 does the rate decide, so 640 x 480 at 10
  // beats 1280 x 720 at 5. An empty list gives 0 x 0.
  const Case cases[] = {
      {"the wanted size", {{640, 480, 30}, {1280, 720, 30}, {1920, 1080, 30}}, 1280, 720},
      {"the wanted size too slow", {{640, 480, 30}, {1280, 720, 10}, {960, 540, 30}, {1920, 1080, 5}}, 960, 540},
      {"fifteen is enough", {{1280, 720, 15}, {800, 600, 30}}, 1280, 720},
      {"only larger sizes", {{1920, 1080, 30}, {2560, 1440, 30}}, 1920, 1080},
      {"only smaller sizes", {{320, 240, 30}, {640, 480, 30}}, 640, 480},
      {"none fast enough: the fastest", {{1280, 720, 5}, {640, 480, 10}}, 640, 480},
      {"no sizes", {}, 0, 0},
  };
  for (const Case& c : cases) {
    const CameraMode mode = V4l2FrameSource::ChooseMode(c.modes);
    EXPECT_EQ(mode.width, c.width) << c.name;
    EXPECT_EQ(mode.height, c.height) << c.name;
  }
}

// The source asks libv4l2 for RGB24 at the chosen size and frame rate and hands on the newest frame as RGBA.
TEST(V4l2FrameSource, StreamsRgb24AtTheChosenSizeAndHandsOnTheNewestFrame) {
  struct Case {
    const char* name;
    std::vector<CameraMode> modes;
    bool listsModes;
    bool listsRates;
    uint32_t width;
    uint32_t height;
    uint32_t framesPerSecond;
  };
  // Of the two rates for 1280 x 720, 30 is taken rather than 60. A camera that lists no sizes is
  // still asked for 1280 x 720, with no rate recorded; one that lists sizes but no rates is asked
  // for 15.
  const Case cases[] = {
      {"1280 x 720 at 30", {{640, 480, 30}, {1280, 720, 30}, {1280, 720, 60}}, true, true, 1280, 720, 30},
      {"1280 x 720 too slow", {{1280, 720, 10}, {1024, 576, 20}}, true, true, 1024, 576, 20},
      {"no sizes listed", {}, false, true, 1280, 720, 0},
      {"no rates listed", {{640, 480, 30}, {1280, 800, 30}}, true, false, 1280, 800, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto camera = std::make_shared<FakeCamera>();
    camera->modes = c.modes;
    camera->listsModes = c.listsModes;
    camera->listsRates = c.listsRates;
    // Makes rows longer than their pixels, so the conversion has to step by the reported row
    // length.
    camera->rowPadding = 4;
    Opened opened = SourceOver(camera);
    int w = 320, h = 200;
    std::vector<uint8_t> rgba;
    // Opening happens inside this call, so everything up to the start of the stream can be checked
    // after it although it returns no picture.
    EXPECT_FALSE(opened.source->NextFrame(w, h, rgba)) << "no frame is ready yet";
    ASSERT_TRUE(opened.source->isOpen());
    EXPECT_EQ(camera->askedFormat, uint32_t(V4L2_PIX_FMT_RGB24));
    EXPECT_EQ(camera->askedWidth, c.width);
    EXPECT_EQ(camera->askedHeight, c.height);
    EXPECT_EQ(camera->askedFramesPerSecond, c.framesPerSecond);
    EXPECT_TRUE(camera->streaming);

    // Made only now because Frame needs the size set by S_FMT. Two frames wait, and only the
    // second may come out.
    camera->ready = {camera->Frame(1, 2, 3), camera->Frame(200, 100, 50)};
    ASSERT_TRUE(opened.source->NextFrame(w, h, rgba));
    EXPECT_EQ(w, int(c.width));
    EXPECT_EQ(h, int(c.height));
    ASSERT_EQ(rgba.size(), size_t(w) * size_t(h) * 4);
    // Looks at the first, middle and last pixel; a wrong row step would leave the first one right
    // but shift the others.
    for (size_t i : {size_t(0), rgba.size() / 2, rgba.size() - 4})
      EXPECT_EQ(std::vector<uint8_t>(rgba.begin() + std::ptrdiff_t(i), rgba.begin() + std::ptrdiff_t(i) + 4),
                (std::vector<uint8_t>{200, 100, 50, 255}))
          << "pixel " << i / 4 << " of the newest frame";
    // Two of the three buffers were taken out for the two waiting frames, the skipped one
    // included; both have to be queued again.
    EXPECT_EQ(camera->queued.size(), 3u) << "every buffer is handed back";
    EXPECT_FALSE(opened.source->NextFrame(w, h, rgba)) << "no new frame since";
    EXPECT_FALSE(opened.source->failed());
  }
}

// A camera unplugged while it streams is reported once and gives no frames; nothing of it stays open.
TEST(V4l2FrameSource, AnUnpluggedCameraGivesOneLogLineAndNoMoreFrames) {
  LogSink::Clear();
  auto camera = std::make_shared<FakeCamera>();
  Opened opened = SourceOver(camera);
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  opened.source->NextFrame(w, h, rgba);
  // The call above opened the camera, so the frame gets its real size. Receiving it proves that
  // the stream ran before the plug is pulled.
  camera->ready = {camera->Frame(9, 9, 9)};
  ASSERT_TRUE(opened.source->NextFrame(w, h, rgba));

  camera->unplugged = true;
  // Repeated calls would repeat the log line if the source did not remember that it has failed.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(opened.source->NextFrame(w, h, rgba));
  EXPECT_TRUE(opened.source->failed());
  EXPECT_FALSE(opened.source->isOpen());
  EXPECT_EQ(LogSink::Count("disconnected"), 1);
  EXPECT_EQ(LogSink::Count("gives no frames"), 1);
  EXPECT_TRUE(camera->mapped.empty());
  EXPECT_EQ(camera->closes, 1);
  // Taken after the failure, so any later request would change the count.
  const int calls = camera->calls;
  EXPECT_FALSE(opened.source->NextFrame(w, h, rgba));
  EXPECT_EQ(camera->calls, calls) << "a failed source leaves the device alone";
  EXPECT_EQ(camera->opens, 1);
}

// Each device call that fails while the camera opens or streams gives one log line naming the reason and leaves no
// buffer mapped and no device open.
TEST(V4l2FrameSource, EachFailingDeviceCallGivesOneLogLineAndLeavesNothingOpen) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*arrange)(FakeCamera&);
    const char* reason;
  };
  // The cases follow the order of the calls while opening, so the later ones also check that
  // buffers mapped before the failure are released. The last one fails with EPIPE, not EAGAIN, and
  // so must count as a broken camera and not as a picture still to come.
  const Case cases[] = {
      {"open", [](FakeCamera& c) { c.openFails = true; }, "cannot open the device"},
      {"capabilities", [](FakeCamera& c) { c.failing = VIDIOC_QUERYCAP; }, "not a V4L2 device"},
      {"format", [](FakeCamera& c) { c.failing = VIDIOC_S_FMT; }, "takes no RGB24 picture format"},
      {"format not converted", [](FakeCamera& c) { c.answeredFormat = V4L2_PIX_FMT_MJPEG; },
       "pixel format MJPG cannot be turned into RGB24"},
      {"buffers", [](FakeCamera& c) { c.failing = VIDIOC_REQBUFS; }, "gives no picture buffers"},
      {"buffer look-up", [](FakeCamera& c) { c.failing = VIDIOC_QUERYBUF; }, "cannot look up a picture buffer"},
      {"mapping", [](FakeCamera& c) { c.mapFails = true; }, "cannot map a picture buffer"},
      {"queueing", [](FakeCamera& c) { c.failing = VIDIOC_QBUF; }, "cannot queue a picture buffer"},
      {"start", [](FakeCamera& c) { c.failing = VIDIOC_STREAMON; }, "cannot start the camera"},
      {"reading", [](FakeCamera& c) { c.failing = VIDIOC_DQBUF; }, "reading a picture failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogSink::Clear();
    auto camera = std::make_shared<FakeCamera>();
    c.arrange(*camera);
    Opened opened = SourceOver(camera);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Called twice: the second call must neither open the device again nor log again.
    EXPECT_FALSE(opened.source->NextFrame(w, h, rgba));
    EXPECT_FALSE(opened.source->NextFrame(w, h, rgba));
    EXPECT_TRUE(opened.source->failed());
    EXPECT_FALSE(opened.source->isOpen());
    EXPECT_EQ(LogSink::Count(c.reason), 1) << opened.source->error();
    EXPECT_EQ(LogSink::Count("gives no frames"), 1);
    EXPECT_TRUE(camera->mapped.empty());
    EXPECT_EQ(camera->opens, 1);
    // A device that never opened has no descriptor, so closing it would be wrong as well.
    EXPECT_EQ(camera->closes, camera->openFails ? 0 : 1) << "what was opened is closed";
    EXPECT_TRUE(rgba.empty());
  }
}

// Through the real libv4l2: a path that is missing, or no camera, is refused the same way.
TEST(V4l2FrameSource, ADeviceThatIsMissingOrNotACameraGivesOneLogLineAndNoFrames) {
  const TempFolder folder("vexbit-v4l2");
  ASSERT_FALSE(folder.path().empty());
  const std::string notACamera = folder / "not-a-camera";
  std::ofstream(notACamera) << "plain bytes";
  // Covers a path that does not exist, a device that is no camera and an ordinary file.
  for (const std::string& path : {std::string("/dev/video-vexbit-missing"), std::string("/dev/null"), notACamera}) {
    SCOPED_TRACE(path);
    LogSink::Clear();
    // Built from the path alone, the source uses its own device calls instead of the fake.
    V4l2FrameSource source(path);
    int w = 640, h = 480;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(source.NextFrame(w, h, rgba));
    EXPECT_FALSE(source.NextFrame(w, h, rgba));
    EXPECT_TRUE(rgba.empty());
    EXPECT_TRUE(source.failed());
    EXPECT_FALSE(source.isOpen());
    EXPECT_EQ(LogSink::Count(path), 1) << "the failure is reported once";
    EXPECT_TRUE(LogSink::Contains("gives no frames"));
  }
}

TEST(V4l2FrameSource, RgbFramesBecomeRgbaAndShortOnesAreRefused) {
  std::vector<uint8_t> rgba;
  // Two rows of one pixel, 5 bytes apart: 3 of colour and 2 of padding, then the last row without
  // padding. That makes 5 + 3 = 8 bytes, the least that is accepted.
  const std::vector<uint8_t> padded = {1, 2, 3, 0, 0, 4, 5, 6};
  ASSERT_TRUE(V4l2FrameSource::RgbToRgba(padded.data(), padded.size(), 1, 2, 5, rgba));
  EXPECT_EQ(rgba, (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
  // One byte short of the 24 that 4 x 2 pixels take.
  const std::vector<uint8_t> bytes(4 * 2 * 3 - 1, 100);
  rgba.clear();
  EXPECT_FALSE(V4l2FrameSource::RgbToRgba(bytes.data(), bytes.size(), 4, 2, 12, rgba));
  // Needs 16 + 3 * 3 = 25 bytes and has 23, although the 18 bytes of colour alone would fit.
  EXPECT_FALSE(V4l2FrameSource::RgbToRgba(bytes.data(), bytes.size(), 3, 2, 16, rgba))
      << "row padding counts for every row but the last";
  EXPECT_FALSE(V4l2FrameSource::RgbToRgba(nullptr, 0, 2, 2, 6, rgba));
  EXPECT_FALSE(V4l2FrameSource::RgbToRgba(bytes.data(), bytes.size(), 0, 2, 6, rgba));
  // None of the refusals above may have written to the output.
  EXPECT_TRUE(rgba.empty());
}

// libv4lconvert, which libv4l2 hands the conversion to, driven over a camera of the test's own that sends MJPEG and
// YUYV: what it makes of frames encoded here, through the source's RGB24 step, is the picture that was encoded.
int ConverterIoctl(void*, int, unsigned long request, void* arg) {
  switch (request) {
    case VIDIOC_QUERYCAP: {
      auto* cap = static_cast<v4l2_capability*>(arg);
      *cap = {};
      std::strcpy(reinterpret_cast<char*>(cap->driver), "vexbit");
      std::strcpy(reinterpret_cast<char*>(cap->card), "MJPEG and YUYV camera");
      cap->capabilities = cap->device_caps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
      return 0;
    }
    case VIDIOC_ENUM_FMT: {
      auto* fmt = static_cast<v4l2_fmtdesc*>(arg);
      // Two formats are offered; the error at index 2 ends the list.
      if (fmt->index > 1) return errno = EINVAL, -1;
      fmt->pixelformat = fmt->index == 0 ? V4L2_PIX_FMT_MJPEG : V4L2_PIX_FMT_YUYV;
      fmt->flags = fmt->index == 0 ? V4L2_FMT_FLAG_COMPRESSED : 0;
      return 0;
    }
    // Sizes, rates and controls are unknown to this camera, so the library has to manage with the
    // formats alone.
    default: return errno = EINVAL, -1;
  }
}

// Adding a half before the cut rounds to the nearest: 199.6 becomes 200.1 and then 200. The clamp
// comes before the cast, as converting a double outside the range of a byte is undefined.
uint8_t Byte(double v) { return uint8_t(std::clamp(v + 0.5, 0.0, 255.0)); }

TEST(V4l2FrameSource, LibV4lConvertTurnsMjpegAndYuyvFramesIntoTheirPicture) {
  constexpr int w = 64, h = 48;
  // Colour patches and a ramp, smooth enough that JPEG and YUYV's shared colour keep them.
  std::vector<uint8_t> picture(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &picture[(size_t(y) * w + x) * 3];
      // Four quarters: red climbs from 90 to 121 on the left and is 225 on the right, green climbs
      // from 50 to 73 at the top and is 185 below. Blue is 25 in the top left and bottom right and
      // 200 in the other two.
      const bool left = x < w / 2, top = y < h / 2;
      p[0] = left ? uint8_t(90 + x) : uint8_t(225);
      p[1] = top ? uint8_t(50 + y) : uint8_t(185);
      p[2] = left == top ? uint8_t(25) : uint8_t(200);
    }

  libv4l_dev_ops ops{};
  ops.ioctl = ConverterIoctl;
  // There is no descriptor behind this, hence -1; the library puts its questions to
  // ConverterIoctl.
  v4lconvert_data* converter = v4lconvert_create_with_dev_ops(-1, nullptr, &ops);
  ASSERT_NE(converter, nullptr);

  tjhandle encoder = tjInitCompress();
  ASSERT_NE(encoder, nullptr);
  unsigned char* jpeg = nullptr;
  unsigned long jpegSize = 0;
  // A null buffer lets TurboJPEG allocate the output, which is why tjFree releases it once the
  // bytes are copied. The 0 after the width means rows without padding, and 4:2:2 shares colour
  // between two neighbours as webcams often do.
  ASSERT_EQ(tjCompress2(encoder, picture.data(), w, 0, h, TJPF_RGB, &jpeg, &jpegSize, TJSAMP_422, 95, 0), 0);
  const std::vector<uint8_t> mjpeg(jpeg, jpeg + jpegSize);
  tjFree(jpeg);
  tjDestroy(encoder);

  // YUYV in BT.601 video range, two pixels sharing the colour of their mean.
  std::vector<uint8_t> yuyv(size_t(w) * h * 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; x += 2) {
      const uint8_t* a = &picture[(size_t(y) * w + x) * 3];
      const uint8_t* b = a + 3;
      // Video range puts black at 16 and white at 235: 16 + 219.859 * 255 / 256 is 235.
      auto luma = [](const uint8_t* p) { return 16 + (65.738 * p[0] + 129.057 * p[1] + 25.064 * p[2]) / 256; };
      const double r = (a[0] + b[0]) / 2.0, g = (a[1] + b[1]) / 2.0, bl = (a[2] + b[2]) / 2.0;
      uint8_t* o = &yuyv[(size_t(y) * w + x) * 2];
      o[0] = Byte(luma(a));
      // The four bytes are first luma, blue difference, second luma, red difference. The weights
      // of a colour difference add up to 0, so a grey pair gives 128.
      o[1] = Byte(128 + (-37.945 * r - 74.494 * g + 112.439 * bl) / 256);
      o[2] = Byte(luma(b));
      o[3] = Byte(128 + (112.439 * r - 94.154 * g - 18.285 * bl) / 256);
    }

  struct Case {
    const char* name;
    uint32_t format;
    std::vector<uint8_t> bytes;
    double meanError;
  };
  // The limits are mean errors in levels out of 255 per channel; YUYV gets the wider one.
  const Case cases[] = {{"MJPEG", V4L2_PIX_FMT_MJPEG, mjpeg, 3}, {"YUYV", V4L2_PIX_FMT_YUYV, yuyv, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    v4l2_format src{};
    src.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    src.fmt.pix.width = w;
    src.fmt.pix.height = h;
    src.fmt.pix.pixelformat = c.format;
    // A compressed frame has no fixed row length, so it is given as 0.
    src.fmt.pix.bytesperline = c.format == V4L2_PIX_FMT_YUYV ? w * 2 : 0;
    src.fmt.pix.sizeimage = uint32_t(c.bytes.size());
    // Starts from the source format so that size and buffer type match; only the layout of the
    // pixels changes.
    v4l2_format dst = src;
    dst.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    dst.fmt.pix.bytesperline = w * 3;
    dst.fmt.pix.sizeimage = w * h * 3;
    // The converter takes a pointer it may write through, so it gets a copy.
    std::vector<uint8_t> bytes = c.bytes;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    const int made = v4lconvert_convert(converter, &src, &dst, bytes.data(), int(bytes.size()), rgb.data(),
                                        int(rgb.size()));
    // The result is the number of bytes made, 64 * 48 * 3 = 9216 for a whole picture, and negative
    // on failure.
    ASSERT_EQ(made, w * h * 3) << v4lconvert_get_error_message(converter);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(V4l2FrameSource::RgbToRgba(rgb.data(), rgb.size(), w, h, size_t(w) * 3, rgba));
    double error = 0;
    int worst = 0;
    for (size_t i = 0; i < size_t(w) * h; ++i)
      for (size_t ch = 0; ch < 3; ++ch) {
        // The output has 4 bytes to a pixel and the original 3, so the two are stepped
        // differently. As ints, the difference can go below zero before abs.
        const int d = std::abs(int(rgba[4 * i + ch]) - int(picture[3 * i + ch]));
        error += d;
        worst = std::max(worst, d);
      }
    EXPECT_LT(error / (w * h * 3), c.meanError);
    EXPECT_LT(worst, 60) << "only the edges between patches may smear";
    EXPECT_EQ(rgba[3], 255);
  }
  v4lconvert_destroy(converter);
}

}  // namespace
