/*
 * Synthesises a clip of 16-bit samples from a name alone, so a sound needs no file. The name's
 * hash selects the notes or the effect and seeds the generator, which makes the result repeatable.
 * Long clips become a looping melody and short ones a tone, a sweep or filtered noise. Both paths
 * fill one float buffer, which is then faded at the ends, scaled down and converted to integers.
 */
#include "platform/sdl/PlaceholderSound.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/PlaceholderArt.h"

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kMusicSeconds = 5.0f;
constexpr float kLevel = 0.3f;

// A small deterministic generator, so the same name always gives the same sound.
struct Lcg {
  uint32_t state;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state;
  }
  // Keeps the upper 24 bits, which a float holds exactly, so the result is at least 0 and stays
  // below 1.
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
};

// Starts at 1 for phase 0, falls to -1 at 0.5 and climbs back; whole turns are dropped, so phase
// may grow freely.
float Triangle(float phase) {
  float t = phase - std::floor(phase);
  return 4.0f * std::fabs(t - 0.5f) - 1.0f;
}
}  // namespace

std::vector<int16_t> PlaceholderSound::Generate(std::string_view name, float seconds, int sampleRate, float pitch) {
  if (!std::isfinite(pitch) || pitch == 0) pitch = 1;
  pitch = std::fabs(pitch);
  if (!std::isfinite(seconds) || seconds <= 0 || sampleRate <= 0) return {};
  float played = std::min(seconds, kMaxSeconds) / pitch;
  // Limited a second time because a pitch below 1 stretches the clip: 4 s at pitch 0.5 would play
  // for 8 s.
  auto count = static_cast<size_t>(std::min(played, kMaxSeconds) * static_cast<float>(sampleRate));
  std::vector<float> wave(count, 0.0f);
  uint32_t h = PlaceholderArt::Hash(name);
  Lcg rng{h ^ 0x9E3779B9u};
  float rate = static_cast<float>(sampleRate);

  // Tests the requested length, not the played one, so a change of pitch cannot turn a melody into
  // an effect.
  if (seconds >= kMusicSeconds) {
    // A phrase of sixteen notes on a pentatonic scale, repeated for the length of the clip.
    static const int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    // The root lies within one octave from 196 Hz; a remainder of 7 gives about 293.7 Hz.
    float root = 196.0f * std::exp2(static_cast<float>(h % 12) / 12.0f);
    float noteSeconds = (0.22f + 0.02f * static_cast<float>((h >> 4) % 5)) / pitch;
    int phrase[16];
    for (int& n : phrase) n = kScale[rng.Next() % 8];
    // At least one sample, since the loop below divides by this length and a very high pitch could
    // round it to zero.
    size_t noteLength = std::max<size_t>(1, static_cast<size_t>(noteSeconds * rate));
    float phase = 0;
    for (size_t i = 0; i < count; ++i) {
      size_t note = (i / noteLength) % 16;
      float inNote = static_cast<float>(i % noteLength) / static_cast<float>(noteLength);
      float freq = root * std::exp2(static_cast<float>(phrase[note]) / 12.0f) * pitch;
      // Phase is accumulated instead of computed from i, so the wave has no jump when the
      // frequency changes.
      phase += freq / rate;
      // Rises over the first twentieth of a note, then sinks towards 0.4 by its end.
      float envelope = std::min(1.0f, inNote * 20.0f) * (1.0f - 0.6f * inNote);
      wave[i] = 0.6f * Triangle(phase) * envelope;
    }
  } else {
    int kind = static_cast<int>(h % 3);
    float f0 = (300.0f + static_cast<float>((h >> 3) % 900)) * pitch;
    // The sweep ends between 0.5 and 2.48 times the starting frequency, so it may fall or rise.
    float f1 = f0 * (0.5f + static_cast<float>((h >> 13) % 100) / 50.0f);
    float phase = 0;
    float low = 0;
    for (size_t i = 0; i < count; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(count);
      float decay = std::exp(-4.0f * t);
      if (kind == 0) {
        phase += f0 / rate;
        wave[i] = std::sin(kTwoPi * phase) * decay;
      } else if (kind == 1) {
        phase += (f0 + (f1 - f0) * t) / rate;
        wave[i] = std::sin(kTwoPi * phase) * (1.0f - t);
      } else {
        // White noise through a one-pole low-pass whose cut-off follows the name.
        float k = 0.15f + 0.5f * static_cast<float>((h >> 7) % 100) / 100.0f;
        low += k * (rng.Unit() * 2.0f - 1.0f - low);
        wave[i] = low * 1.8f * decay;
      }
    }
  }

  // Short fades at both ends keep the clip from clicking.
  size_t fade = std::min(count / 2, static_cast<size_t>(0.005f * rate));
  // The first and last samples become exactly zero; limiting the fade to half the clip keeps the
  // two ramps from overlapping.
  for (size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(fade);
    wave[i] *= g;
    wave[count - 1 - i] *= g;
  }
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(wave[i] * kLevel, -1.0f, 1.0f) * 32767.0f));
  return out;
}
