#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// Lines of UTF-8 text turned into coverage masks with SDL2_ttf, one font file at any pixel size, kept for reuse so
// a text that stays the same costs nothing the next frame. Colour is applied when the mask is drawn.
class TextCache {
 public:
  // The font the game's texts are drawn with (Debian's fonts-dejavu-core).
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // Sizes are kept within this range of pixels.
  static constexpr int kMinPixels = 4;
  static constexpr int kMaxPixels = 400;

  // One rendered line: width x height coverage bytes, rows from the top.
  struct Line {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
  };

  explicit TextCache(std::string fontPath = kDefaultFont);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // True when the font file opened; without it every text is skipped (one warning line says so).
  bool available();
  // The line rendered at a pixel size; null for an empty line or without a font.
  const Line* Render(std::string_view utf8, int pixels);
  // The width in pixels the line takes at a size; 0 without a font.
  int Measure(std::string_view utf8, int pixels);
  // The distance between baselines of consecutive lines at a size.
  int LineSkip(int pixels);
  // A text broken into lines: at its line breaks, and between words (or, for a word wider than the width, between
  // characters) so that each line fits maxWidth pixels; a maxWidth below 1 breaks only at line breaks.
  const std::vector<std::string>& Wrap(std::string_view utf8, int pixels, int maxWidth);
  // Lines held now.
  size_t cachedLines() const { return lines_.size(); }
  // Drops every rendered and wrapped line (fonts stay open).
  void Clear() {
    lines_.clear();
    wraps_.clear();
  }

 private:
  TTF_Font* Font(int pixels);

  std::string path_;
  bool ready_ = false;
  bool failed_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<std::string, Line> lines_;
  std::unordered_map<std::string, std::vector<std::string>> wraps_;
};
