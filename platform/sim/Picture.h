#ifndef VEXBIT_PLATFORM_SIM_PICTURE_H
#define VEXBIT_PLATFORM_SIM_PICTURE_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A picture in memory, 4 bytes a pixel (R, G, B, A), rows from the top, as frames reach the detector.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // A picture of the given size filled with one colour.
  static Picture Filled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

  // True when the size is above 0 and the pixels fill it exactly.
  bool valid() const;

  // Reads a PNG file as RGBA; on failure gives nothing and sets error to a line naming the file and the reason.
  static std::optional<Picture> LoadPng(const std::string& path, std::string& error);
  // Writes the picture as an RGBA PNG file; on failure answers false and sets error the same way.
  static bool SavePng(const std::string& path, const Picture& picture, std::string& error);
};

#endif
