/*
 * Decodes a PNG on the first call that needs it and then copies the same pixels out for each
 * frame.
 */
#include "platform/files/PictureFileSource.h"

#include "engine/log/Log.h"
#include "platform/sim/Picture.h"

PictureFileSource::PictureFileSource(std::string path) : path_(std::move(path)) {}

bool PictureFileSource::Load() {
  if (tried_) return loaded_;
  // Set before the attempt, so a failure is remembered too: later calls return false without
  // reading or logging again.
  tried_ = true;
  std::string why;
  auto picture = Picture::LoadPng(path_, why);
  if (!picture || !picture->valid()) {
    error_ = (why.empty() ? "cannot read picture " + path_ : why) + "; the camera gives no frames";
    LogError(error_);
    return false;
  }
  width_ = picture->width;
  height_ = picture->height;
  rgba_ = std::move(picture->rgba);
  loaded_ = true;
  return true;
}

bool PictureFileSource::NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) {
  if (!Load()) return false;
  w = width_;
  h = height_;
  rgba = rgba_;
  ++frames_;
  return true;
}
