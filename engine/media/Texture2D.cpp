/*
 * Keeps a pixel vector whose length equals width_ times height_. The constructor and Resize set
 * the size, and both refill the vector with transparent black. The bulk writers check the length
 * of their input before touching a pixel, and the single-pixel methods check their coordinates.
 * Apply only counts.
 */
#include "engine/media/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <string>

#include "engine/log/Log.h"

// LoadRawTextureData copies bytes straight over Color32 objects, which needs both properties.
static_assert(std::is_trivially_copyable_v<Color32> && sizeof(Color32) == 4, "a pixel is its four RGBA bytes");

namespace {
constexpr Color32 kClear{0, 0, 0, 0};

std::string SizeText(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format) : format_(format) {
  if (width < 0 || height < 0) LogWarning("Texture2D: negative size " + SizeText(width, height) + " made empty");
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // The factors are widened before multiplying, since 50000 x 50000 would overflow a 32-bit int.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), kClear);
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
  if (pixels.size() < pixels_.size()) {
    LogError("Texture2D.SetPixels32: " + std::to_string(pixels.size()) + " pixels for a " +
             SizeText(width_, height_) + " texture; nothing written");
    return;
  }
  std::copy_n(pixels.begin(), pixels_.size(), pixels_.begin());
}

void Texture2D::LoadRawTextureData(const void* data, size_t size, bool flipRows) {
  const size_t needed = pixels_.size() * sizeof(Color32);
  if (data == nullptr || size < needed) {
    LogError("Texture2D.LoadRawTextureData: " + std::to_string(size) + " bytes for a " + SizeText(width_, height_) +
             " texture; nothing written");
    return;
  }
  if (!flipRows) {
    std::memcpy(static_cast<void*>(pixels_.data()), data, needed);
    return;
  }
  const size_t w = static_cast<size_t>(width_);
  const size_t h = static_cast<size_t>(height_);
  const auto* bytes = static_cast<const uint8_t*>(data);
  // Source row y lands in row h - 1 - y: in a texture 3 rows high, row 0 goes to row 2 and row 1
  // stays.
  for (size_t y = 0; y < h; ++y)
    std::memcpy(static_cast<void*>(pixels_.data() + (h - 1 - y) * w), bytes + y * w * sizeof(Color32),
                w * sizeof(Color32));
}

std::vector<Color32> Texture2D::GetPixels32() const { return pixels_; }

Color32 Texture2D::GetPixel32(int x, int y) const {
  // Without the x test, x = width_ would read the first pixel of the next row.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

void Texture2D::Apply() { ++applyCount_; }

bool Texture2D::Resize(int width, int height) {
  // Refused before any member changes, whereas the constructor turns a negative size into 0.
  if (width < 0 || height < 0) {
    LogWarning("Texture2D.Resize: negative size " + SizeText(width, height) + " refused");
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), kClear);
  return true;
}
