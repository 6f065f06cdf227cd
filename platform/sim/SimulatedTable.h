#ifndef VEXBIT_PLATFORM_SIM_SIMULATEDTABLE_H
#define VEXBIT_PLATFORM_SIM_SIMULATEDTABLE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/Picture.h"

// The light the simulated table is shot under.
enum class TableLighting { Neutral, WarmLamp, HalfShadow, HalfLight, Noise };

// The name of a lighting, for logs and test names.
const char* TableLightingName(TableLighting lighting);

// What the table's top is: white paper, a mid-grey board, or a light blue or light green mat.
enum class TableSurface { WhitePaper, MidGrey, BlueMat, GreenMat };

// The name of a surface, for logs and test names.
const char* TableSurfaceName(TableSurface surface);

// The tint a camera's white balance leaves on its pictures.
enum class ColourCast { None, Warm, Cool };

// Where the table laid one stick; angles are counter-clockwise from the x axis with y pointing up, towards the tip.
struct PlacedStick {
  char letter = 0;
  float x = 0;
  float y = 0;
  float axisDegrees = 0;
  float length = 0;
  float width = 0;
  // Share of the length, from the tip, that the dark coat covers.
  float coatShare = 0;
};

// Renders a row of snack sticks on a table, as a camera above it would see them. A layout names the sticks
// left to right, one letter each, spaces between them optional: U, R, D, L point up, right, down and left, "[" lies
// slanted as "/" (a loop start) and "]" slanted as "\" (a loop end).
class SimulatedTable {
 public:
  int width = 1280;
  int height = 720;
  TableLighting lighting = TableLighting::Neutral;
  // Seeds the jitter, the slanted sticks' tip ends, the light's placement and the noise.
  uint32_t seed = 1;
  // Added to every stick's angle.
  float angleOffsetDegrees = 0;
  // Each stick is turned by up to this much either way.
  float angleJitterDegrees = 4;
  // Each stick moves by up to this share of the spacing of the row either way, and by half of it up or down.
  float positionJitter = 0.05f;
  TableSurface surface = TableSurface::WhitePaper;
  // A stick's length as a share of the picture's height; 0 makes the sticks as long as the row's spacing allows.
  float stickLengthShare = 0;
  // The gap between neighbouring sticks as a share of a stick's length, the row centred on the picture and the
  // sticks moving only up or down; 0 spreads the row over the picture's width.
  float gapShare = 0;
  // Defocus blur: the Gaussian's deviation in pixels for a picture of 720 lines, in proportion for other heights.
  float blurSigma = 0;
  // Sensor noise: the deviation in levels of each channel of each pixel (the Noise lighting adds its own).
  float noiseSigma = 0;
  // Vignetting: the brightness of the picture's corners as a share of its centre's; 1 is none.
  float cornerLight = 1;
  ColourCast cast = ColourCast::None;
  // A soft shadow on the table along each stick, where it touches the table.
  bool contactShadow = false;
  // Things on the table that are no sticks, above or below the row: a round blue cap and a small red eraser.
  bool blueCap = false;
  bool redEraser = false;

  // Lays out the sticks of a layout; false with an error for a letter it does not know, a size of 0 or below or
  // above 8192 a side, or a row of close sticks that does not fit the picture's width.
  bool Place(std::string_view layout, std::vector<PlacedStick>& sticks, std::string& error) const;
  // Renders the layout as an RGBA picture of width x height; false with an error as Place, leaving out untouched.
  bool Render(std::string_view layout, Picture& out, std::string& error,
              std::vector<PlacedStick>* placed = nullptr) const;
};

#endif
