#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Where the stand-in cameras take their pictures from.
class CameraFrameSource {
 public:
  virtual ~CameraFrameSource() = default;
  // Makes the next frame: w and h come in as the size the camera asks for and go out as the frame's size; rgba
  // receives w x h pixels of 4 bytes. False when no frame is ready.
  virtual bool NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) = 0;
  // The same frame as a buffer that never changes once handed out, or none when no frame is ready. By default a
  // buffer of its own filled by NextFrame; a source that keeps its frames may hand out its own and save the copy.
  virtual std::shared_ptr<const std::vector<uint8_t>> NextSharedFrame(int& w, int& h);
};

// A moving test picture at the asked size: colour ramps across and down, the frame number in the first pixel.
class TestPatternSource : public CameraFrameSource {
 public:
  bool NextFrame(int& w, int& h, std::vector<uint8_t>& rgba) override;
  // How many frames it has made.
  int frames() const { return frames_; }

 private:
  int frames_ = 0;
  int cachedW_ = 0;
  int cachedH_ = 0;
  std::vector<uint8_t> ramp_;
};
