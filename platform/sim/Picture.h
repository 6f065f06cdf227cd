#ifndef VEXBIT_PLATFORM_SIM_PICTURE_H
#define VEXBIT_PLATFORM_SIM_PICTURE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A picture in memory, 4 bytes a pixel (R, G, B, A), rows from the top, as frames reach the detector.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // Channels of the file the picture was read from: 1 grey, 2 grey and alpha, 3 colour, 4 colour and alpha; 4 for
  // a picture made in memory.
  int fileChannels = 4;

  // A picture of the given size filled with one colour.
  static Picture Filled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

  // True when the size is above 0 and the pixels fill it exactly.
  bool valid() const;

  // Reads a PNG file as RGBA; on failure gives nothing and sets error to a line naming the file and the reason
  // ("no such file", "not a file", "not a PNG file", "truncated", "corrupt", or its size when a side is above maxSide,
  // which is told from the header before anything is decoded).
  static std::optional<Picture> LoadPng(const std::string& path, std::string& error, int maxSide = kMaxSide);
  // Writes the picture as an RGBA PNG file, every byte checked on its way to the disk; on failure answers false,
  // sets error the same way and leaves no partly written file behind.
  static bool SavePng(const std::string& path, const Picture& picture, std::string& error);

  // The checksum of a PNG chunk (CRC-32) over its type and data, as LoadPng checks it.
  static uint32_t ChunkCrc(const unsigned char* data, size_t size);

  // The largest side read unless told otherwise: what the stick detector takes.
  static constexpr int kMaxSide = 8192;
};

#endif
