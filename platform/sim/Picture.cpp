#include "platform/sim/Picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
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

uint32_t Picture::ChunkCrc(const unsigned char* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return crc ^ 0xffffffffu;
}

bool Picture::valid() const {
  return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4;
}

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t ReadBigEndian(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Walks the chunks after the signature: "truncated" when the file stops before its end chunk, "corrupt" when a
// chunk's checksum or layout is wrong, empty when the structure is sound.
std::string ChunkProblem(const std::vector<unsigned char>& bytes) {
  size_t at = sizeof kSignature;
  bool first = true;
  while (true) {
    if (bytes.size() - at < 12) return "truncated";
    const uint32_t length = ReadBigEndian(&bytes[at]);
    if (length > 0x7fffffffu) return "corrupt";
    if (bytes.size() - at - 12 < length) return "truncated";
    const unsigned char* type = &bytes[at + 4];
    if (first && std::memcmp(type, "IHDR", 4) != 0) return "corrupt";
    first = false;
    if (Picture::ChunkCrc(type, length + 4) != ReadBigEndian(&bytes[at + 8 + length])) return "corrupt";
    at += 12 + length;
    if (std::memcmp(type, "IEND", 4) == 0) return {};
  }
}

// The bytes of picture data the header asks for: each row of each interlacing pass with its filter byte; 0 for a
// header the decoder will refuse anyway.
uint64_t UnpackedSize(const unsigned char* header) {
  const uint64_t width = ReadBigEndian(header), height = ReadBigEndian(header + 4);
  const int depth = header[8], colour = header[9], interlace = header[12];
  const int channels = colour == 0 || colour == 3 ? 1 : colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 0;
  const uint64_t bits = uint64_t(channels) * uint64_t(depth);
  const auto pass = [&](uint64_t x0, uint64_t y0, uint64_t dx, uint64_t dy) -> uint64_t {
    if (width <= x0 || height <= y0) return 0;
    const uint64_t w = (width - x0 + dx - 1) / dx, h = (height - y0 + dy - 1) / dy;
    return h * (1 + (w * bits + 7) / 8);
  };
  if (interlace == 0) return pass(0, 0, 1, 1);
  return pass(0, 0, 8, 8) + pass(4, 0, 8, 8) + pass(0, 4, 4, 8) + pass(2, 0, 4, 4) + pass(0, 2, 2, 4) +
         pass(1, 0, 2, 2) + pass(0, 1, 1, 2);
}

// True when the picture data, unpacked, fits in a little more than the header asks for. The decoder would grow its
// buffer for whatever the data unpacks to, so a small file of zeros could take gigabytes.
bool DataFitsHeader(const std::vector<unsigned char>& bytes, uint64_t unpacked) {
  std::string data;
  for (size_t at = sizeof kSignature; at + 12 <= bytes.size();) {
    const uint32_t length = ReadBigEndian(&bytes[at]);
    if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0)
      data.append(reinterpret_cast<const char*>(&bytes[at + 8]), length);
    at += 12 + size_t(length);
  }
  // Deflate packs at most 1032 bytes into one, so data too short to fill the rows is refused before any room is made.
  if (uint64_t(data.size()) * 1032 + 1024 < unpacked) return false;
  // Some writers leave a little extra after the rows, which the decoder accepts.
  const uint64_t room = unpacked + unpacked / 4 + 65536;
  if (data.size() > size_t(std::numeric_limits<int>::max()) || room > uint64_t(std::numeric_limits<int>::max()))
    return false;
  // Left uninitialised: only what the data really unpacks to is ever touched.
  const std::unique_ptr<char[]> out(new char[static_cast<size_t>(room)]);
  return stbi_zlib_decode_buffer(out.get(), static_cast<int>(room), data.data(), static_cast<int>(data.size())) >= 0;
}

}  // namespace

std::optional<Picture> Picture::LoadPng(const std::string& path, std::string& error, int maxSide) {
  const std::string where = "cannot read picture " + path + ": ";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = where + (std::filesystem::exists(path, ec) ? "not a file" : "no such file");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = where + std::strerror(errno);
    return std::nullopt;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    error = where + "read failed";
    return std::nullopt;
  }
  if (bytes.size() > size_t(std::numeric_limits<int>::max())) {
    error = where + "file too large";
    return std::nullopt;
  }
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
    error = where + "not a PNG file";
    return std::nullopt;
  }
  if (std::string problem = ChunkProblem(bytes); !problem.empty()) {
    error = where + problem;
    return std::nullopt;
  }
  // The header alone says how big the picture is, so a huge one is refused before any memory is spent on it.
  // The walk above found the header chunk first; its data starts with the width and the height.
  const unsigned char* header = &bytes[sizeof kSignature + 8];
  if (ReadBigEndian(&bytes[sizeof kSignature]) < 13) {
    error = where + "corrupt";
    return std::nullopt;
  }
  const uint32_t headerWidth = ReadBigEndian(header), headerHeight = ReadBigEndian(header + 4);
  if (headerWidth > uint32_t(maxSide) || headerHeight > uint32_t(maxSide)) {
    error = "picture " + path + " is " + std::to_string(headerWidth) + " x " + std::to_string(headerHeight) +
            " pixels; at most " + std::to_string(maxSide) + " a side can be read";
    return std::nullopt;
  }
  int w = 0;
  int h = 0;
  int channels = 0;
  const uint64_t unpacked = UnpackedSize(header);
  if (unpacked == 0 || !DataFitsHeader(bytes, unpacked) ||
      !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
    error = where + "corrupt";
    return std::nullopt;
  }
  unsigned char* pixels =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, STBI_rgb_alpha);
  if (pixels == nullptr) {
    error = where + "corrupt";
    return std::nullopt;
  }
  Picture picture;
  picture.width = w;
  picture.height = h;
  picture.fileChannels = channels;
  picture.rgba.assign(pixels, pixels + size_t(w) * h * 4);
  stbi_image_free(pixels);
  return picture;
}

bool Picture::SavePng(const std::string& path, const Picture& picture, std::string& error) {
  const std::string where = "cannot write picture " + path + ": ";
  if (!picture.valid()) {
    error = where + "the picture is empty or its pixels do not match its size";
    return false;
  }
  std::vector<unsigned char> png;
  const auto collect = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
  };
  if (stbi_write_png_to_func(collect, &png, picture.width, picture.height, 4, picture.rgba.data(),
                             picture.width * 4) == 0) {
    error = where + "the picture could not be encoded";
    return false;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = where + std::strerror(errno);
    return false;
  }
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  std::string why;
  for (size_t done = 0; done < png.size() && why.empty();) {
    const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      why = std::strerror(errno);
    } else if (n == 0) {
      why = "nothing more could be written";
    }
  }
  // A full disk may only say so when the bytes are pushed out of the cache.
  if (why.empty() && regular && ::fsync(fd) != 0) why = std::strerror(errno);
  if (::close(fd) != 0 && why.empty() && errno != EINTR) why = std::strerror(errno);
  if (!why.empty()) {
    // Only a file this call wrote is taken away; a device named as the target stays what it is.
    if (regular) ::unlink(path.c_str());
    error = where + why;
    return false;
  }
  return true;
}
