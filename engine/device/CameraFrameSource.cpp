/*
 * Wraps a source's filled pixel vector in a shared read-only buffer, and supplies a test pattern
 * built from a cached colour ramp.
 */
#include "engine/device/CameraFrameSource.h"

std::shared_ptr<const std::vector<uint8_t>> CameraFrameSource::NextSharedFrame(int& w, int& h) {
  std::vector<uint8_t> rgba;
  if (!NextFrame(w, h, rgba)) return nullptr;
  return std::make_shared<const std::vector<uint8_t>>(std::move(rgba));
}

bool TestPatternSource::NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) {
  if (w <= 0 || h <= 0) return false;
  // The ramp is made once per size; each frame only copies it, so a large camera stays cheap in tests.
  if (w != cachedW_ || h != cachedH_) {
    ramp_.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &ramp_[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        // Scales the column to 0 to 255: at width 5, column 2 gives 2 * 255 / 4 = 127. A width of
        // 1 divides by 1 instead of 0.
        p[0] = static_cast<uint8_t>(x * 255 / (w > 1 ? w - 1 : 1));
        p[1] = static_cast<uint8_t>(y * 255 / (h > 1 ? h - 1 : 1));
        p[2] = 128;
        p[3] = 255;
      }
    }
    cachedW_ = w;
    cachedH_ = h;
  }
  rgba = ramp_;
  ++frames_;
  // The number goes in low byte first, so frame 300 gives 44, 1, 0. Only the copy is marked; the
  // cached ramp stays unchanged.
  rgba[0] = static_cast<uint8_t>(frames_ & 0xFF);
  rgba[1] = static_cast<uint8_t>((frames_ >> 8) & 0xFF);
  rgba[2] = static_cast<uint8_t>((frames_ >> 16) & 0xFF);
  return true;
}
