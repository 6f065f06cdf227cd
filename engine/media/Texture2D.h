#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/media/Texture.h"

// Pixel layouts a texture can hold; the game only makes 32-bit RGBA.
enum class TextureFormat { RGBA32 };

// A picture the game fills itself: width x height RGBA pixels, row by row from the bottom-left corner.
// Pixels change in memory at once; Apply hands them to the drawing back end (counted, for tests).
class Texture2D : public Texture {
 public:
  // A transparent black texture; a negative size counts as 0.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

  int width() const override { return width_; }
  int height() const override { return height_; }
  TextureFormat format() const { return format_; }

  // Replaces every pixel; fewer than width x height pixels is an error that leaves the texture as it was,
  // extra pixels are ignored.
  void SetPixels32(std::span<const Color32> pixels);
  // Replaces every pixel with raw RGBA bytes, 4 a pixel, rows from the texture's first (with flipRows, from its
  // last); fewer than width x height x 4 bytes is an error that leaves the texture as it was. The bytes are copied
  // a row at a time at most.
  void LoadRawTextureData(const void* data, size_t size, bool flipRows = false);
  // A copy of every pixel.
  std::vector<Color32> GetPixels32() const;
  // The pixels without a copy, for the drawing back end.
  const std::vector<Color32>& pixels() const { return pixels_; }
  // One pixel; outside the texture reads transparent black.
  Color32 GetPixel32(int x, int y) const;
  // Sets one pixel; outside the texture nothing is written.
  void SetPixel32(int x, int y, Color32 color);

  // Uploads the pixels to the drawing back end.
  void Apply();
  // How often Apply ran.
  int applyCount() const { return applyCount_; }

  // Changes the size; the pixels become transparent black. Refuses a negative size.
  bool Resize(int width, int height);

 private:
  int width_ = 0;
  int height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  std::vector<Color32> pixels_;
  int applyCount_ = 0;
};
