#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// The sounds the game's clips stand for until real ones exist: one per clip name, made the same way every time from
// the name. Clips of five seconds or more are a soft looping tune; shorter ones are a tone, a chirp or a noise burst.
class PlaceholderSound {
 public:
  // Generated clips are cut at this length.
  static constexpr float kMaxSeconds = 30.0f;

  // Mono 16-bit samples of the clip at a sample rate, played |pitch| times as fast (so that much shorter and
  // higher); an unknown or zero pitch plays at 1, a length at or below 0 gives no samples.
  static std::vector<int16_t> Generate(std::string_view name, float seconds, int sampleRate, float pitch = 1.0f);
};
