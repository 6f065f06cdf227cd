#include "platform/sim/Picture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include <stb_image.h>
#include <stb_image_write.h>

Picture Picture::Filled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  Picture picture;
  if (width <= 0 || height <= 0) return picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.resize(size_t(width) * height * 4);
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    picture.rgba[i] = r;
    picture.rgba[i + 1] = g;
    picture.rgba[i + 2] = b;
    picture.rgba[i + 3] = a;
  }
  return picture;
}

bool Picture::valid() const {
  return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4;
}

std::optional<Picture> Picture::LoadPng(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "cannot read picture " + path + ": " +
            (std::filesystem::exists(path, ec) ? "not a file" : "no such file");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    error = "cannot read picture " + path + ": read failed";
    return std::nullopt;
  }
  if (bytes.size() > size_t(std::numeric_limits<int>::max())) {
    error = "cannot read picture " + path + ": file too large";
    return std::nullopt;
  }
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
    error = "cannot read picture " + path + ": not a PNG file";
    return std::nullopt;
  }
  int w = 0;
  int h = 0;
  int channels = 0;
  unsigned char* pixels =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, STBI_rgb_alpha);
  if (pixels == nullptr) {
    const char* reason = stbi_failure_reason();
    error = "cannot read picture " + path + ": " + (reason ? reason : "unreadable PNG");
    return std::nullopt;
  }
  Picture picture;
  picture.width = w;
  picture.height = h;
  picture.rgba.assign(pixels, pixels + size_t(w) * h * 4);
  stbi_image_free(pixels);
  return picture;
}

bool Picture::SavePng(const std::string& path, const Picture& picture, std::string& error) {
  if (!picture.valid()) {
    error = "cannot write picture " + path + ": the picture is empty or its pixels do not match its size";
    return false;
  }
  if (stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4) == 0) {
    error = "cannot write picture " + path + ": the file could not be written";
    return false;
  }
  return true;
}
