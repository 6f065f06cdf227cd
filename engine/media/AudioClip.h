#pragma once
#include <cstdint>
#include <memory>
#include <string>

// A sound asset: its name (what the game addresses it by) and its length.
class AudioClip {
 public:
  // A clip of the given length in seconds; a negative or unknown length counts as 0.
  AudioClip(std::string name, float lengthSeconds);
  static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);

  const std::string& name() const { return name_; }
  // Length in seconds.
  float length() const { return length_; }
  // Length in game ticks.
  int64_t lengthTicks() const { return lengthTicks_; }

 private:
  std::string name_;
  float length_ = 0;
  int64_t lengthTicks_ = 0;
};
