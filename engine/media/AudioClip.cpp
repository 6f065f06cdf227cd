/*
 * Builds clips whose length is made valid once, at construction.
 */
#include "engine/media/AudioClip.h"

#include <cmath>

#include "engine/loop/GameClock.h"

AudioClip::AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)) {
  length_ = std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0.0f;
  // Derived from the checked length, so a NaN or negative input gives the ticks of 0 seconds.
  lengthTicks_ = SecondsToTicks(length_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
  return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}
