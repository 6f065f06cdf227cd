#ifndef VEXBIT_DETECTOR_STICKS_STICKDETECTOR_H
#define VEXBIT_DETECTOR_STICKS_STICKDETECTOR_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// Label numbers the detector reports, as indices of the game's label table.
enum StickLabel : int32_t {
  STICK_LABEL_TRINDLE = 0,
  STICK_LABEL_UNKNOWN = 7,
};

// Direction numbers the detector reports, as indices of the game's direction table.
enum StickDirection : int32_t {
  STICK_DIRECTION_TOP = 0,
  STICK_DIRECTION_RIGHT = 1,
  STICK_DIRECTION_BOTTOM = 2,
  STICK_DIRECTION_LEFT = 3,
  STICK_DIRECTION_HORIZONTAL = 4,
  STICK_DIRECTION_VERTICAL = 5,
  STICK_DIRECTION_SLANT_LEFT = 6,
  STICK_DIRECTION_SLANT_RIGHT = 7,
  STICK_DIRECTION_UNKNOWN = 8,
};

// One detection as the bridge reads it: label, direction and centre in picture pixels (x right, y down).
struct StickRecord {
  int32_t label = STICK_LABEL_UNKNOWN;
  int32_t direction = STICK_DIRECTION_UNKNOWN;
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const StickRecord&) const = default;
};

// Direction of a stick from its long axis: axisDegrees is the axis angle counter-clockwise from the picture's
// x axis with y pointing up, towards the tip when tipKnown; slanted sticks do not depend on the tip.
int32_t StickDirectionOf(double axisDegrees, bool tipKnown);

// Finds snack sticks in RGBA pictures and draws the analysed picture of the last one.
// Detect and DrawAnalysed belong to one thread at a time; the tuning setters may be called from any thread.
class StickDetector {
 public:
  // Default tuning: saturation 90, brightness 110, value 40.
  StickDetector();
  ~StickDetector();
  StickDetector(const StickDetector&) = delete;
  StickDetector& operator=(const StickDetector&) = delete;

  // Least saturation (0-255, after the table's colour is balanced out) of a stick pixel; 60 or 90.
  void SetSaturation(float value);
  // Brightness (0-255, balanced) below which a stick pixel belongs to the coated tip rather than the handle.
  void SetBrightness(float value);
  // Least brightness (0-255, balanced) of a stick pixel, so deep shadow and black are never read as sticks.
  void SetValue(float value);
  float saturation() const;
  float brightness() const;
  float value() const;

  // Finds the sticks of a w x h picture of 4 bytes a pixel (R, G, B, A); reads w * h * 4 bytes. A null picture or a
  // size of 0 or below finds nothing. The records come in no particular order.
  std::vector<StickRecord> Detect(const uint8_t* rgba, int w, int h);

  // Writes the analysed picture of the last Detect to outRgba (w x h x 4 bytes): the picture given with each stick
  // outlined and its direction marked; outRgba may be rgba itself. Writes nothing when a buffer is missing or the
  // size is 0 or below.
  void DrawAnalysed(const uint8_t* rgba, int w, int h, uint8_t* outRgba) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::atomic<float> saturation_{90.0f};
  std::atomic<float> brightness_{110.0f};
  std::atomic<float> value_{40.0f};
};

#endif
