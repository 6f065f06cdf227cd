/*
 * Turns UTF-8 text into alpha masks with SDL_ttf and breaks long text into lines, remembering both
 * results by text and size. Font starts the library and opens one font per size on first use;
 * rendering, measuring and line spacing go through it, and wrapping builds on measuring. The first
 * failure to start or open sets a flag that turns fonts off for the rest of the object's life.
 * Returned lines and wraps belong to the maps, so they stay valid only until Clear or a later miss
 * that finds the map full.
 */
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace {
// Enough for every text of a few screens at a few sizes; past it the cache starts over.
constexpr size_t kMaxLines = 4096;
}  // namespace

TextCache::TextCache(std::string fontPath) : path_(std::move(fontPath)) {}

TextCache::~TextCache() {
  // Fonts must be closed while the library still runs, so this comes before TTF_Quit.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (ready_) TTF_Quit();
}

bool TextCache::available() { return Font(16) != nullptr; }

TTF_Font* TextCache::Font(int pixels) {
  // Tested before the map, so a failure at one size also stops sizes already open.
  if (failed_) return nullptr;
  if (!ready_) {
    if (TTF_Init() != 0) {
      failed_ = true;
      LogWarning(std::string("Text: SDL_ttf did not start (") + TTF_GetError() + "); texts are not drawn");
      return nullptr;
    }
    ready_ = true;
  }
  // Measure and LineSkip pass raw sizes, so the clamp is needed here too; sizes 2 and 4 share one
  // font.
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(path_.c_str(), pixels);
  if (!font) {
    failed_ = true;
    LogWarning("Text: cannot open the font " + path_ + " (" + TTF_GetError() + "); texts are not drawn");
    return nullptr;
  }
  fonts_.emplace(pixels, font);
  return font;
}

const TextCache::Line* TextCache::Render(std::string_view utf8, int pixels) {
  if (utf8.empty()) return nullptr;
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  std::string key(utf8);
  // The zero byte keeps text and size apart: without it "a" at 14 and "a1" at 4 would both give
  // "a14".
  key.push_back('\0');
  key += std::to_string(pixels);
  auto it = lines_.find(key);
  if (it != lines_.end()) return &it->second;
  TTF_Font* font = Font(pixels);
  if (!font) return nullptr;
  if (lines_.size() >= kMaxLines) lines_.clear();

  std::string text(utf8);
  Line line;
  // Drawn in white because only the alpha channel is kept.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (s) {
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
      line.width = argb->w;
      line.height = argb->h;
      line.alpha.resize(static_cast<size_t>(argb->w) * argb->h);
      SDL_LockSurface(argb);
      for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond width times 4 bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) line.alpha[static_cast<size_t>(y) * argb->w + x] = static_cast<uint8_t>(row[x] >> 24);
      }
      SDL_UnlockSurface(argb);
      if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
  }
  // A line that failed to render is kept empty, so it is not tried again every frame.
  return &lines_.emplace(std::move(key), std::move(line)).first->second;
}

int TextCache::Measure(std::string_view utf8, int pixels) {
  if (utf8.empty()) return 0;
  TTF_Font* font = Font(pixels);
  if (!font) return 0;
  int w = 0, h = 0;
  std::string text(utf8);
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int TextCache::LineSkip(int pixels) {
  TTF_Font* font = Font(pixels);
  // Without a font the raw size stands in, so callers still get a spacing.
  return font ? TTF_FontLineSkip(font) : pixels;
}

namespace {
// Length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
size_t SequenceLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}
}  // namespace

const std::vector<std::string>& TextCache::Wrap(std::string_view utf8, int pixels, int maxWidth) {
  std::string key(utf8);
  key.push_back('\0');
  key += std::to_string(pixels) + "," + std::to_string(std::max(0, maxWidth));
  auto it = wraps_.find(key);
  if (it != wraps_.end()) return it->second;
  if (wraps_.size() >= kMaxLines) wraps_.clear();

  std::vector<std::string> out;
  size_t start = 0;
  // The bound includes the end, so "a\n" gives "a" and an empty line, and an empty text gives one
  // empty line.
  while (start <= utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view para = utf8.substr(start, end - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    // Without a font Measure gives 0, so each paragraph stays whole.
    if (maxWidth < 1 || Measure(para, pixels) <= maxWidth) {
      out.emplace_back(para);
    } else {
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        // The next word with the spaces after it.
        size_t j = i;
        while (j < para.size() && para[j] != ' ') ++j;
        while (j < para.size() && para[j] == ' ') ++j;
        std::string_view word = para.substr(i, j - i);
        std::string candidate = line + std::string(word);
        // Trailing spaces don't count towards the width but stay in the line for the next word. At
        // 10 pixels a character and a width of 50, "aa bb cc" gives "aa bb" and "cc".
        std::string_view trimmed(candidate);
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
        if (Measure(trimmed, pixels) <= maxWidth) {
          line = std::move(candidate);
        } else if (!line.empty()) {
          while (!line.empty() && line.back() == ' ') line.pop_back();
          out.push_back(std::move(line));
          line.clear();
          // i has not moved, so the same word is tried again on an empty line.
          continue;
        } else {
          // A word wider than the line: break it between characters.
          size_t k = 0;
          std::string piece;
          while (k < word.size()) {
            // The minimum keeps a sequence cut off at the word's end from running past it.
            size_t len = std::min(SequenceLength(static_cast<unsigned char>(word[k])), word.size() - k);
            std::string next = piece + std::string(word.substr(k, len));
            // A piece takes at least one character, even one wider than maxWidth.
            if (!piece.empty() && Measure(next, pixels) > maxWidth) {
              out.push_back(std::move(piece));
              piece = std::string(word.substr(k, len));
            } else {
              piece = std::move(next);
            }
            k += len;
          }
          // The last piece stays open, so following words may join it.
          line = std::move(piece);
        }
        i = j;
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (!line.empty()) out.push_back(std::move(line));
    }
    if (end == utf8.size()) break;
    start = end + 1;
  }
  return wraps_.emplace(std::move(key), std::move(out)).first->second;
}
