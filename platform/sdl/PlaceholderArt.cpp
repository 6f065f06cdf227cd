#include "platform/sdl/PlaceholderArt.h"

#include <array>

namespace {
// A colour is chosen by hash modulo the length, so adding, removing or reordering entries
// recolours existing names.
constexpr std::array<Color, 12> kPalette = {
    Color(0.95f, 0.62f, 0.55f), Color(0.98f, 0.78f, 0.45f), Color(0.97f, 0.90f, 0.50f), Color(0.70f, 0.87f, 0.55f),
    Color(0.52f, 0.80f, 0.70f), Color(0.55f, 0.78f, 0.92f), Color(0.62f, 0.66f, 0.92f), Color(0.78f, 0.62f, 0.90f),
    Color(0.93f, 0.62f, 0.80f), Color(0.80f, 0.70f, 0.58f), Color(0.68f, 0.76f, 0.80f), Color(0.85f, 0.85f, 0.78f),
};
}  // namespace

uint32_t PlaceholderArt::Hash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

Color PlaceholderArt::ColorFor(std::string_view name) {
  if (name.empty()) return Color(0.75f, 0.75f, 0.75f);
  return kPalette[Hash(name) % kPalette.size()];
}


Color PlaceholderArt::Darker(Color c, float factor) { return Color(c.r * factor, c.g * factor, c.b * factor, c.a); }

// Weighs the channels by perceived brightness: pure green (0.587) gets the dark label, pure red
// (0.299) the white one.
Color PlaceholderArt::LabelColorOn(Color b) {
  float luma = 0.299f * b.r + 0.587f * b.g + 0.114f * b.b;
  return luma > 0.55f ? Color(0.12f, 0.12f, 0.16f) : Color(1, 1, 1);
}
