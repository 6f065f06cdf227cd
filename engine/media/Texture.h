#pragma once
#include <string>

// Anything an image or a material can show: a made texture, a camera picture.
class Texture {
 public:
  virtual ~Texture() = default;
  // Size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The asset name (the last part of its resource path for loaded textures).
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};
