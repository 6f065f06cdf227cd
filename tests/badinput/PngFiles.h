#pragma once
// PNG files built byte by byte for the picture cases: chunks with correct checksums, every colour type and bit
// depth, interlaced or not, and picture data that unpacks to far more than its header says.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "badinput/BadInput.h"
#include "platform/sim/Picture.h"

namespace badinput {

// One chunk of a PNG file: its four-letter type and its data.
struct PngChunk {
  std::string type;
  std::string data;
};

inline uint32_t PngCrc(const std::string& bytes) {
  return Picture::ChunkCrc(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

inline std::string BigEndian(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

// The file of the chunks: the signature, then each chunk's length, type, data and checksum.
inline std::string PngFile(const std::vector<PngChunk>& chunks) {
  std::string file = kPngSignature;
  for (const PngChunk& chunk : chunks) {
    file += BigEndian(static_cast<uint32_t>(chunk.data.size()));
    file += chunk.type + chunk.data;
    file += BigEndian(PngCrc(chunk.type + chunk.data));
  }
  return file;
}

inline std::string Ihdr(uint32_t width, uint32_t height, int depth, int colour, int interlace = 0, int compression = 0,
                        int filter = 0) {
  return BigEndian(width) + BigEndian(height) +
         std::string{static_cast<char>(depth), static_cast<char>(colour), static_cast<char>(compression),
                     static_cast<char>(filter), static_cast<char>(interlace)};
}

inline int ChannelsOf(int colour) {
  switch (colour) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

// The adler-32 check of a zlib stream.
inline uint32_t Adler32(const std::string& bytes) {
  uint32_t a = 1, b = 0;
  for (unsigned char c : bytes) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

// A zlib stream of stored (uncompressed) blocks holding raw.
inline std::string ZlibStored(const std::string& raw) {
  std::string out = "\x78\x01";
  size_t at = 0;
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xff);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xff);
    out += static_cast<char>((~n >> 8) & 0xff);
    out += raw.substr(at, n);
    at += n;
  } while (at < raw.size());
  return out + BigEndian(Adler32(raw));
}

// A zlib stream that unpacks to zeros bytes of zero from about zeros / 160 bytes: one literal, then matches of
// 258 bytes at distance 1, with the fixed Huffman codes.
inline std::string ZlibZeros(size_t zeros) {
  std::string out = "\x78\x01";
  uint32_t bits = 0;
  int count = 0;
  const auto put = [&](uint32_t value, int n) {  // value's n bits, lowest first
    for (int i = 0; i < n; ++i) {
      bits |= ((value >> i) & 1u) << count;
      if (++count == 8) {
        out += static_cast<char>(bits);
        bits = 0;
        count = 0;
      }
    }
  };
  const auto code = [&](uint32_t value, int n) {  // a Huffman code, highest bit first
    for (int i = n - 1; i >= 0; --i) put((value >> i) & 1u, 1);
  };
  put(1, 1);       // the last block
  put(1, 2);       // fixed codes
  code(0x30, 8);   // literal 0
  size_t made = 1;
  for (; made + 258 <= zeros; made += 258) {
    code(0xc5, 8);  // length 258
    code(0, 5);     // distance 1
  }
  for (; made < zeros; ++made) code(0x30, 8);
  code(0, 7);  // end of block
  if (count > 0) out += static_cast<char>(bits);
  const uint32_t adler = static_cast<uint32_t>((zeros % 65521) << 16 | 1);
  return out + BigEndian(adler);
}

// Unfiltered scanlines of random pixels for a picture of that size, in Adam7's seven passes when interlaced.
inline std::string Scanlines(Random& random, uint32_t width, uint32_t height, int depth, int colour, bool interlace) {
  const int bits = depth * ChannelsOf(colour);
  std::string raw;
  const auto pass = [&](uint32_t w, uint32_t h) {
    if (w == 0 || h == 0) return;
    const size_t rowBytes = (size_t(w) * bits + 7) / 8;
    for (uint32_t y = 0; y < h; ++y) {
      raw += '\0';
      for (size_t x = 0; x < rowBytes; ++x) raw += static_cast<char>(random.Byte());
    }
  };
  if (!interlace) {
    pass(width, height);
    return raw;
  }
  constexpr uint32_t x0[] = {0, 4, 0, 2, 0, 1, 0}, y0[] = {0, 0, 4, 0, 2, 0, 1};
  constexpr uint32_t dx[] = {8, 8, 4, 4, 2, 2, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
  for (int p = 0; p < 7; ++p)
    pass(width > x0[p] ? (width - x0[p] + dx[p] - 1) / dx[p] : 0, height > y0[p] ? (height - y0[p] + dy[p] - 1) / dy[p] : 0);
  return raw;
}

// The chunks of a sound picture: its header, a full palette for a palette picture, the data in two chunks, the end.
inline std::vector<PngChunk> SoundPicture(Random& random, uint32_t width, uint32_t height, int depth, int colour,
                                          bool interlace) {
  std::vector<PngChunk> chunks = {{"IHDR", Ihdr(width, height, depth, colour, interlace ? 1 : 0)}};
  if (colour == 3) {
    std::string palette;
    for (int i = 0; i < (1 << depth) * 3; ++i) palette += static_cast<char>(random.Byte());
    chunks.push_back({"PLTE", palette});
  }
  const std::string data = ZlibStored(Scanlines(random, width, height, depth, colour, interlace));
  const size_t half = data.size() / 2;
  chunks.push_back({"IDAT", data.substr(0, half)});
  chunks.push_back({"IDAT", data.substr(half)});
  chunks.push_back({"IEND", ""});
  return chunks;
}

}  // namespace badinput
