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

// Renders a row of snack sticks on a light table, as a camera above it would see them. A layout names the sticks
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

  // Lays out the sticks of a layout; false with an error for a letter it does not know or a size of 0 or below
  // or above 8192 a side.
  bool Place(std::string_view layout, std::vector<PlacedStick>& sticks, std::string& error) const;
  // Renders the layout as an RGBA picture of width x height; false with an error as Place, leaving out untouched.
  bool Render(std::string_view layout, Picture& out, std::string& error,
              std::vector<PlacedStick>* placed = nullptr) const;
};

#endif
