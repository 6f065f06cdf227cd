#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "detector/sticks/StickDetector.h"
#include "platform/sim/SimulatedTable.h"

namespace {

int32_t DirectionOfLetter(char letter) {
  switch (letter) {
    case 'U': return STICK_DIRECTION_TOP;
    case 'R': return STICK_DIRECTION_RIGHT;
    case 'D': return STICK_DIRECTION_BOTTOM;
    case 'L': return STICK_DIRECTION_LEFT;
    case '[': return STICK_DIRECTION_SLANT_RIGHT;
    case ']': return STICK_DIRECTION_SLANT_LEFT;
  }
  return -1;
}

std::vector<StickRecord> LeftToRight(std::vector<StickRecord> records) {
  std::sort(records.begin(), records.end(), [](const StickRecord& a, const StickRecord& b) { return a.x < b.x; });
  return records;
}

std::string Describe(const std::vector<StickRecord>& records) {
  std::string text;
  for (const StickRecord& r : records)
    text += "[" + std::to_string(r.label) + "," + std::to_string(r.direction) + "," + std::to_string(r.x) + "," +
            std::to_string(r.y) + "] ";
  return text;
}

// Draws a filled, turned rectangle of one colour, for pieces the simulated table does not make.
void FillStick(Picture& picture, cv::Point2f centre, float length, float width, float degrees, cv::Scalar colour) {
  cv::Mat image(picture.height, picture.width, CV_8UC4, picture.rgba.data());
  cv::Point2f corners[4];
  cv::RotatedRect(centre, cv::Size2f(length, width), -degrees).points(corners);
  cv::Point points[4];
  for (int i = 0; i < 4; ++i) points[i] = corners[i];
  cv::fillConvexPoly(image, points, 4, colour, cv::LINE_AA);
}

const cv::Scalar kCoat(90, 50, 25, 255);
const cv::Scalar kHandle(225, 185, 130, 255);

// A row of sticks on the simulated table, the light it is shot under and how far the sticks are turned off their
// ideal angle; every seed listed is rendered and read.
struct RecognitionCase {
  const char* layout;
  TableLighting lighting;
  int width;
  int height;
  float angleOffset;
  std::vector<uint32_t> seeds;
};

std::string CaseName(const testing::TestParamInfo<RecognitionCase>& info) {
  const std::string layout = info.param.layout;
  std::string name = std::string(TableLightingName(info.param.lighting)) + "_" + std::to_string(info.param.width) +
                     "_n" + std::to_string(layout.size() - std::count(layout.begin(), layout.end(), ' '));
  if (info.param.angleOffset != 0)
    name += info.param.angleOffset > 0 ? "_turnedLeft" : "_turnedRight";
  return name + "_" + std::to_string(info.index);
}

class StickRecognition : public testing::TestWithParam<RecognitionCase> {};

// The detected sticks, read left to right, give back the layout's directions, each centre where the stick lies.
TEST_P(StickRecognition, ReadsTheLayoutBackLeftToRight) {
  const RecognitionCase& c = GetParam();
  StickDetector detector;
  for (uint32_t seed : c.seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " layout \"" + c.layout + "\"");
    SimulatedTable table;
    table.width = c.width;
    table.height = c.height;
    table.lighting = c.lighting;
    table.seed = seed;
    table.angleOffsetDegrees = c.angleOffset;
    Picture picture;
    std::vector<PlacedStick> placed;
    std::string error;
    ASSERT_TRUE(table.Render(c.layout, picture, error, &placed)) << error;

    const std::vector<StickRecord> found = LeftToRight(detector.Detect(picture.rgba.data(), c.width, c.height));
    ASSERT_EQ(found.size(), placed.size()) << Describe(found);
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].label, STICK_LABEL_TRINDLE) << "stick " << i << ": " << Describe(found);
      EXPECT_EQ(found[i].direction, DirectionOfLetter(placed[i].letter)) << "stick " << i << ": " << Describe(found);
      EXPECT_NEAR(found[i].x, placed[i].x, 0.08 * placed[i].length) << "stick " << i;
      EXPECT_NEAR(found[i].y, placed[i].y, 0.08 * placed[i].length) << "stick " << i;
    }
  }
}

constexpr TableLighting kNeutral = TableLighting::Neutral;
constexpr TableLighting kWarm = TableLighting::WarmLamp;
constexpr TableLighting kShadow = TableLighting::HalfShadow;
constexpr TableLighting kHalf = TableLighting::HalfLight;
constexpr TableLighting kNoise = TableLighting::Noise;

// With a turn of 13 degrees and the table's jitter of 4, the sticks lie 9 to 17 degrees off their ideal angle,
// between 5.5 and 13.5 degrees from the 22.5-degree borders.
INSTANTIATE_TEST_SUITE_P(
    Tables, StickRecognition,
    testing::Values(
        // One to twelve sticks, every direction, under neutral light.
        RecognitionCase{"U", kNeutral, 1280, 720, 0, {1, 2, 3}},
        RecognitionCase{"[ ]", kNeutral, 1280, 720, 0, {1, 2, 3, 4}},
        RecognitionCase{"R D L", kNeutral, 1280, 720, 0, {1, 2, 3}},
        RecognitionCase{"R [ U ]", kNeutral, 960, 540, 0, {1, 2, 3}},
        RecognitionCase{"R R [ U ] D", kNeutral, 1280, 720, 0, {1, 2, 3}},
        RecognitionCase{"L U [ D ] R U", kNeutral, 960, 540, 0, {5, 6}},
        RecognitionCase{"D D L [ R R ]", kNeutral, 1280, 720, 0, {7, 8}},
        RecognitionCase{"U R D L [ ] [ ]", kNeutral, 1280, 720, 0, {1, 2}},
        RecognitionCase{"[ U R D L ] L D U", kNeutral, 1280, 720, 0, {3, 4}},
        RecognitionCase{"R R [ U ] D L U D R", kNeutral, 1280, 720, 0, {1, 2, 3}},
        RecognitionCase{"U D [ L R ] R L [ U ] D", kNeutral, 1280, 720, 0, {1, 2}},
        RecognitionCase{"[ R ] [ D ] [ L ] [ U ]", kNeutral, 1280, 720, 0, {1, 2, 3}},
        RecognitionCase{"L L R R U U D D [ ] [ ]", kNeutral, 960, 540, 0, {4, 5}},
        // Near the borders of the direction sectors, turned either way.
        RecognitionCase{"U R D L [ ] U R D L [ ]", kNeutral, 1280, 720, 13, {1, 2, 3}},
        RecognitionCase{"U R D L [ ] U R D L [ ]", kNeutral, 1280, 720, -13, {1, 2, 3}},
        RecognitionCase{"R [ U ] D", kShadow, 1280, 720, 13, {1, 2}},
        RecognitionCase{"R [ U ] D", kNoise, 1280, 720, -13, {1, 2}},
        // Each light.
        RecognitionCase{"R R [ U ] D L U D R", kWarm, 1280, 720, 0, {1, 2, 3}},
        RecognitionCase{"R R [ U ] D L U D R", kShadow, 1280, 720, 0, {1, 2, 3, 4}},
        RecognitionCase{"R R [ U ] D L U D R", kHalf, 1280, 720, 0, {1, 2, 3}},
        RecognitionCase{"R R [ U ] D L U D R", kNoise, 1280, 720, 0, {1, 2, 3}},
        RecognitionCase{"U D [ L R ] R L [ U ] D", kWarm, 1280, 720, 0, {4, 5}},
        RecognitionCase{"U D [ L R ] R L [ U ] D", kShadow, 1280, 720, 0, {4, 5, 6}},
        RecognitionCase{"U D [ L R ] R L [ U ] D", kHalf, 1280, 720, 0, {4, 5}},
        RecognitionCase{"U D [ L R ] R L [ U ] D", kNoise, 1280, 720, 0, {4, 5}},
        RecognitionCase{"D", kWarm, 1280, 720, 0, {1, 2}},
        RecognitionCase{"[", kShadow, 1280, 720, 0, {1, 2, 3}},
        RecognitionCase{"]", kHalf, 960, 540, 0, {1, 2}},
        RecognitionCase{"L [ R", kNoise, 960, 540, 0, {1, 2}},
        RecognitionCase{"R [ U ] D", kWarm, 640, 360, 0, {1, 2}},
        RecognitionCase{"R [ U ] D", kNoise, 640, 360, 0, {1, 2}}),
    CaseName);

// One generated table of the recognition suite: what it was rendered with, for the failure message.
struct GeneratedTable {
  std::string name;
  Picture picture;
  std::vector<PlacedStick> placed;
};

// How many tables of each surface the suite reads, and the number of the first: VEXBIT_TABLES="count" or
// "count:first" reads another or a longer run of tables, each with seeds of its own, without a change here.
struct TableRun {
  int count = 90;
  int first = 0;
};

TableRun TableRunFromEnvironment() {
  TableRun run;
  if (const char* text = std::getenv("VEXBIT_TABLES")) {
    char* end = nullptr;
    const long count = std::strtol(text, &end, 10);
    if (end != text && count > 0 && count <= 1000000) run.count = int(count);
    if (*end == ':') {
      const long first = std::strtol(end + 1, nullptr, 10);
      if (first >= 0 && first <= 100000000) run.first = int(first);
    }
  }
  return run;
}

// Table number index of a surface, with every size and light in turn and the camera faults, neighbours and other
// things on the table drawn from the number. Angles stay at least 5 degrees from a 22.5-degree border: the table
// turns each stick by up to 4 degrees, and a whole row by 0 or 13 either way.
GeneratedTable GenerateTable(TableSurface surface, int index) {
  struct Size {
    int w, h;
  };
  constexpr Size kSizes[] = {{640, 480}, {1280, 720}, {1920, 1080}};
  constexpr TableLighting kLights[] = {TableLighting::Neutral, TableLighting::WarmLamp, TableLighting::HalfShadow,
                                       TableLighting::HalfLight, TableLighting::Noise};
  constexpr ColourCast kCasts[] = {ColourCast::None, ColourCast::Warm, ColourCast::Cool};
  constexpr float kTurns[] = {0, 13, -13};
  constexpr char kLetters[] = "URDL[]";
  // The choices come from the table's number, so a failure names a table that renders again the same.
  uint64_t state = (uint64_t(index) << 2 | uint64_t(surface)) * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
  auto pick = [&state](uint32_t n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(state >> 33) % n;
  };
  auto share = [&pick](float lo, float hi) { return lo + (hi - lo) * float(pick(1001)) / 1000.0f; };
  SimulatedTable table;
  const Size size = kSizes[size_t(index / 5) % 3];
  table.width = size.w;
  table.height = size.h;
  table.surface = surface;
  table.seed = uint32_t(index) * 4u + uint32_t(surface) + 1u;
  table.lighting = kLights[size_t(index) % 5];
  table.angleOffsetDegrees = kTurns[pick(3)];
  table.stickLengthShare = share(0.13f, 0.17f);
  table.gapShare = share(1.0f / 3.0f, 0.8f);
  table.blurSigma = share(0.0f, 1.6f);
  table.noiseSigma = share(0.0f, 8.0f);
  table.cornerLight = share(0.75f, 1.0f);
  table.cast = kCasts[pick(3)];
  table.contactShadow = pick(2) == 1;
  table.blueCap = pick(3) == 0;
  table.redEraser = pick(3) == 0;
  const float spacing = table.stickLengthShare * 1.05f * float(size.h) * (1 + table.gapShare);
  const int fits = 1 + int((float(size.w) - 1.3f * table.stickLengthShare * float(size.h)) / spacing);
  std::string layout;
  for (int n = 1 + int(pick(uint32_t(std::max(fits, 1)))); n > 0; --n) layout += kLetters[pick(6)];

  GeneratedTable generated;
  generated.name = std::string(TableSurfaceName(surface)) + " #" + std::to_string(index) + " " +
                   std::to_string(size.w) + "x" + std::to_string(size.h) + " " + TableLightingName(table.lighting) +
                   " \"" + layout + "\" blur " + std::to_string(table.blurSigma) + " noise " +
                   std::to_string(table.noiseSigma) + " corners " + std::to_string(table.cornerLight) + " cast " +
                   std::to_string(int(table.cast)) + " turn " + std::to_string(int(table.angleOffsetDegrees)) +
                   " gap " + std::to_string(table.gapShare) + (table.contactShadow ? " shadowed" : "") +
                   (table.blueCap ? " cap" : "") + (table.redEraser ? " eraser" : "");
  std::string error;
  if (!table.Render(layout, generated.picture, error, &generated.placed))
    ADD_FAILURE() << generated.name << ": " << error;
  return generated;
}

std::string SurfaceName(const testing::TestParamInfo<TableSurface>& info) { return TableSurfaceName(info.param); }

constexpr TableSurface kSurfaces[] = {TableSurface::WhitePaper, TableSurface::MidGrey, TableSurface::BlueMat,
                                      TableSurface::GreenMat};

bool IsOutline(const uint8_t* p) { return p[0] < 80 && p[1] > 180 && p[2] < 100; }

class StickRecognitionSuite : public testing::TestWithParam<TableSurface> {};

// Every table of the suite, each rendered once for all that is checked on it: it reads exactly (the sticks left to
// right with their directions, each centre where the stick lies, anything else on the table unknown or not
// reported), and its analysed picture outlines each stick and is the frame itself away from the sticks.
TEST_P(StickRecognitionSuite, ReadsEveryTableExactly) {
  StickDetector detector;
  std::vector<uint8_t> analysed;
  const TableRun run = TableRunFromEnvironment();
  for (int index = run.first; index < run.first + run.count; ++index) {
    const GeneratedTable table = GenerateTable(GetParam(), index);
    SCOPED_TRACE(table.name);
    const Picture& picture = table.picture;
    const std::vector<StickRecord> found =
        LeftToRight(detector.Detect(picture.rgba.data(), picture.width, picture.height));
    std::vector<StickRecord> sticks;
    std::vector<StickRecord> others;
    for (const StickRecord& r : found) (r.label == STICK_LABEL_TRINDLE ? sticks : others).push_back(r);
    for (const StickRecord& r : others) EXPECT_EQ(r.label, STICK_LABEL_UNKNOWN) << Describe(others);
    ASSERT_EQ(sticks.size(), table.placed.size()) << Describe(sticks);
    for (size_t i = 0; i < sticks.size(); ++i) {
      const PlacedStick& placed = table.placed[i];
      EXPECT_EQ(sticks[i].direction, DirectionOfLetter(placed.letter)) << "stick " << i << ": " << Describe(sticks);
      EXPECT_NEAR(sticks[i].x, placed.x, 0.08 * placed.length) << "stick " << i;
      EXPECT_NEAR(sticks[i].y, placed.y, 0.08 * placed.length) << "stick " << i;
    }

    analysed.assign(picture.rgba.size(), 0);
    detector.DrawAnalysed(picture.rgba.data(), picture.width, picture.height, analysed.data());
    // Whatever is drawn lies within a stick's reach of a stick or of something reported as unknown.
    const int w = picture.width;
    std::vector<uint8_t> near(picture.rgba.size() / 4, 0);
    for (const StickRecord& r : found) {
      const int reach = int(0.2f * float(picture.height));
      const int x0 = std::max(0, r.x - reach), x1 = std::min(w, r.x + reach);
      for (int y = std::max(0, r.y - reach); y < std::min(picture.height, r.y + reach); ++y)
        std::fill_n(near.begin() + y * w + x0, x1 - x0, 1);
    }
    size_t strays = 0;
    for (size_t i = 0; i < near.size(); ++i)
      strays += !near[i] && std::memcmp(&analysed[4 * i], &picture.rgba[4 * i], 4) != 0;
    EXPECT_EQ(strays, 0u) << "pixels drawn away from every detection";
    for (const PlacedStick& s : table.placed) {
      int outline = 0;
      const int reach = int(s.length / 2 + s.width);
      for (int y = std::max(0, int(s.y) - reach); y <= std::min(picture.height - 1, int(s.y) + reach); ++y)
        for (int x = std::max(0, int(s.x) - reach); x <= std::min(w - 1, int(s.x) + reach); ++x)
          outline += IsOutline(&analysed[(size_t(y) * w + x) * 4]);
      EXPECT_GT(outline, int(s.length)) << "stick at " << s.x << " is outlined";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, StickRecognitionSuite, testing::ValuesIn(kSurfaces), SurfaceName);

// The sector of the long axis decides the direction; the tip decides only between the two ends of an upright or
// lying stick, and a slanted stick is "/" or "\" whichever end its tip is at.
TEST(StickDirection, FollowsTheAxisSectorsAndTheTip) {
  struct Case {
    double degrees;
    bool tipKnown;
    int32_t direction;
  };
  const Case cases[] = {
      {0, true, STICK_DIRECTION_RIGHT},        {22.5, true, STICK_DIRECTION_RIGHT},
      {-20, true, STICK_DIRECTION_RIGHT},      {340, true, STICK_DIRECTION_RIGHT},
      {180, true, STICK_DIRECTION_LEFT},       {200, true, STICK_DIRECTION_LEFT},
      {90, true, STICK_DIRECTION_TOP},         {70, true, STICK_DIRECTION_TOP},
      {110, true, STICK_DIRECTION_TOP},        {270, true, STICK_DIRECTION_BOTTOM},
      {-90, true, STICK_DIRECTION_BOTTOM},     {250, true, STICK_DIRECTION_BOTTOM},
      {45, true, STICK_DIRECTION_SLANT_RIGHT}, {225, true, STICK_DIRECTION_SLANT_RIGHT},
      {23, true, STICK_DIRECTION_SLANT_RIGHT}, {67, false, STICK_DIRECTION_SLANT_RIGHT},
      {135, true, STICK_DIRECTION_SLANT_LEFT}, {-45, true, STICK_DIRECTION_SLANT_LEFT},
      {157, false, STICK_DIRECTION_SLANT_LEFT}, {0, false, STICK_DIRECTION_HORIZONTAL},
      {175, false, STICK_DIRECTION_HORIZONTAL}, {90, false, STICK_DIRECTION_VERTICAL},
      {-100, false, STICK_DIRECTION_VERTICAL}, {720 + 90, true, STICK_DIRECTION_TOP},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StickDirectionOf(c.degrees, c.tipKnown), c.direction) << c.degrees << " tip " << c.tipKnown;
}

Picture EmptyTable(int w = 960, int h = 540) {
  SimulatedTable table;
  table.width = w;
  table.height = h;
  Picture picture;
  std::string error;
  EXPECT_TRUE(table.Render("", picture, error)) << error;
  return picture;
}

// A stick without a visible handle has no tip to tell: it is reported upright or lying, not as one way.
TEST(StickDetectorPieces, StickOfOneColourIsUprightOrLying) {
  struct Case {
    float degrees;
    cv::Scalar colour;
    int32_t direction;
  };
  const Case cases[] = {
      {4, kCoat, STICK_DIRECTION_HORIZONTAL},
      {-93, kCoat, STICK_DIRECTION_VERTICAL},
      {178, kHandle, STICK_DIRECTION_HORIZONTAL},
      {88, kHandle, STICK_DIRECTION_VERTICAL},
      {40, kCoat, STICK_DIRECTION_SLANT_RIGHT},
  };
  StickDetector detector;
  for (const Case& c : cases) {
    Picture picture = EmptyTable();
    FillStick(picture, {480, 270}, 140, 20, c.degrees, c.colour);
    const std::vector<StickRecord> found = detector.Detect(picture.rgba.data(), picture.width, picture.height);
    ASSERT_EQ(found.size(), 1u) << c.degrees;
    EXPECT_EQ(found[0].label, STICK_LABEL_TRINDLE) << c.degrees;
    EXPECT_EQ(found[0].direction, c.direction) << c.degrees;
    EXPECT_NEAR(found[0].x, 480, 3);
    EXPECT_NEAR(found[0].y, 270, 3);
  }
}

// Blobs of stick colours that are not stick-shaped never count as a stick: reported as unknown or not at all.
TEST(StickDetectorPieces, BlobsThatAreNotSticksAreNoTrindle) {
  struct Case {
    const char* name;
    void (*draw)(Picture&);
  };
  const Case cases[] = {
      {"square", [](Picture& p) { FillStick(p, {300, 270}, 80, 80, 10, kCoat); }},
      {"broad piece", [](Picture& p) { FillStick(p, {300, 270}, 120, 60, 0, kHandle); }},
      {"crossed sticks",
       [](Picture& p) {
         FillStick(p, {300, 270}, 140, 20, 45, kCoat);
         FillStick(p, {300, 270}, 140, 20, 135, kCoat);
       }},
      {"disc",
       [](Picture& p) {
         cv::Mat image(p.height, p.width, CV_8UC4, p.rgba.data());
         cv::circle(image, {300, 270}, 50, kCoat, cv::FILLED);
       }},
  };
  StickDetector detector;
  for (const Case& c : cases) {
    Picture picture = EmptyTable();
    c.draw(picture);
    FillStick(picture, {700, 270}, 140, 20, 0, kCoat);
    const std::vector<StickRecord> found =
        LeftToRight(detector.Detect(picture.rgba.data(), picture.width, picture.height));
    ASSERT_FALSE(found.empty()) << c.name;
    for (size_t i = 0; i + 1 < found.size(); ++i) EXPECT_EQ(found[i].label, STICK_LABEL_UNKNOWN) << c.name;
    EXPECT_EQ(found.back().label, STICK_LABEL_TRINDLE) << c.name << ": the real stick beside it is still found";
    EXPECT_NEAR(found.back().x, 700, 3) << c.name;
  }
}

Picture NoisePicture(int w, int h, uint32_t seed) {
  Picture picture = Picture::Filled(w, h, 0, 0, 0);
  uint32_t state = seed;
  for (size_t i = 0; i < picture.rgba.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    picture.rgba[i] = (i % 4 == 3) ? 255 : uint8_t(state >> 24);
  }
  return picture;
}

// Pictures without sticks and pictures that are no pictures find nothing and leave nothing to draw.
TEST(StickDetectorInput, NoPictureAndNoSticksFindNothing) {
  Picture table = EmptyTable(1280, 720);
  Picture black = Picture::Filled(1280, 720, 0, 0, 0);
  Picture white = Picture::Filled(1280, 720, 255, 255, 255);
  Picture brown = Picture::Filled(640, 360, 90, 50, 25);
  Picture noise = NoisePicture(1280, 720, 7);
  Picture smallNoise = NoisePicture(640, 480, 11);
  Picture tiny = Picture::Filled(3, 2, 90, 50, 25);
  Picture column = Picture::Filled(1, 720, 90, 50, 25);
  Picture row = Picture::Filled(1280, 1, 225, 185, 130);
  Picture widest = Picture::Filled(8192, 720, 90, 50, 25);
  Picture tallest = Picture::Filled(16, 8192, 225, 185, 130);
  Picture grey = Picture::Filled(1920, 1080, 175, 178, 182);
  struct Case {
    const char* name;
    const uint8_t* pixels;
    int w;
    int h;
  };
  const Case cases[] = {
      {"null pixels", nullptr, 1280, 720},
      {"zero width", table.rgba.data(), 0, 720},
      {"zero height", table.rgba.data(), 1280, 0},
      {"negative size", table.rgba.data(), -1280, -720},
      {"empty table", table.rgba.data(), 1280, 720},
      {"black", black.rgba.data(), 1280, 720},
      {"white", white.rgba.data(), 1280, 720},
      {"all stick colour", brown.rgba.data(), 640, 360},
      {"noise", noise.rgba.data(), 1280, 720},
      {"small noise", smallNoise.rgba.data(), 640, 480},
      {"tiny", tiny.rgba.data(), 3, 2},
      {"one pixel wide", column.rgba.data(), 1, 720},
      {"one pixel high", row.rgba.data(), 1280, 1},
      {"widest", widest.rgba.data(), 8192, 720},
      {"tallest", tallest.rgba.data(), 16, 8192},
      {"grey", grey.rgba.data(), 1920, 1080},
  };
  StickDetector detector;
  SimulatedTable sticks;
  Picture withSticks;
  std::string error;
  ASSERT_TRUE(sticks.Render("R [ U ] D", withSticks, error)) << error;
  for (const Case& c : cases) {
    // A good frame first, so a result left over from it would show.
    ASSERT_EQ(detector.Detect(withSticks.rgba.data(), withSticks.width, withSticks.height).size(), 5u);
    const std::vector<StickRecord> found = detector.Detect(c.pixels, c.w, c.h);
    EXPECT_TRUE(found.empty()) << c.name << ": " << Describe(found);
    if (c.pixels != nullptr && c.w > 0 && c.h > 0) {
      std::vector<uint8_t> analysed(size_t(c.w) * c.h * 4, 0);
      detector.DrawAnalysed(c.pixels, c.w, c.h, analysed.data());
      EXPECT_TRUE(std::equal(analysed.begin(), analysed.end(), c.pixels)) << c.name << ": nothing drawn over it";
    }
  }
  std::vector<uint8_t> untouched(16, 7);
  detector.DrawAnalysed(nullptr, 2, 2, untouched.data());
  detector.DrawAnalysed(table.rgba.data(), 0, 2, untouched.data());
  detector.DrawAnalysed(table.rgba.data(), 2, 2, nullptr);
  EXPECT_EQ(untouched, std::vector<uint8_t>(16, 7));
}

// The tuning values set the thresholds: saturation and value decide what is a stick, brightness splits the coat
// from the handle.
TEST(StickDetectorTuning, ValuesSetTheColourThresholds) {
  SimulatedTable table;
  table.width = 960;
  table.height = 540;
  Picture picture;
  std::string error;
  ASSERT_TRUE(table.Render("R U [ L D ]", picture, error)) << error;
  const std::vector<int32_t> layout = {STICK_DIRECTION_RIGHT, STICK_DIRECTION_TOP,    STICK_DIRECTION_SLANT_RIGHT,
                                       STICK_DIRECTION_LEFT,  STICK_DIRECTION_BOTTOM, STICK_DIRECTION_SLANT_LEFT};
  auto directions = [&](StickDetector& detector) {
    std::vector<int32_t> out;
    for (const StickRecord& r : LeftToRight(detector.Detect(picture.rgba.data(), picture.width, picture.height)))
      out.push_back(r.direction);
    return out;
  };

  StickDetector detector;
  EXPECT_EQ(detector.saturation(), 90.0f);
  EXPECT_EQ(detector.brightness(), 110.0f);
  EXPECT_EQ(detector.value(), 40.0f);
  EXPECT_EQ(directions(detector), layout);
  detector.SetSaturation(60);
  EXPECT_EQ(directions(detector), layout) << "the lower saturation of some devices reads the same table";

  detector.SetSaturation(200);
  EXPECT_TRUE(directions(detector).empty()) << "no stick is that saturated";
  detector.SetSaturation(90);
  detector.SetValue(250);
  EXPECT_TRUE(directions(detector).empty()) << "no stick is that bright";
  detector.SetValue(40);

  // With everything counted as handle, no tip can be told.
  detector.SetBrightness(0);
  EXPECT_EQ(directions(detector),
            (std::vector<int32_t>{STICK_DIRECTION_HORIZONTAL, STICK_DIRECTION_VERTICAL, STICK_DIRECTION_SLANT_RIGHT,
                                  STICK_DIRECTION_HORIZONTAL, STICK_DIRECTION_VERTICAL, STICK_DIRECTION_SLANT_LEFT}));
  detector.SetBrightness(110);
  EXPECT_EQ(directions(detector), layout);
}

// The analysed picture is the frame with each stick outlined and marked; away from the sticks it is the frame.
TEST(StickDetectorAnalysed, OutlinesEachStickOverTheFrame) {
  SimulatedTable table;
  Picture picture;
  std::vector<PlacedStick> placed;
  std::string error;
  ASSERT_TRUE(table.Render("R [ U ] D", picture, error, &placed)) << error;
  StickDetector detector;
  ASSERT_EQ(detector.Detect(picture.rgba.data(), picture.width, picture.height).size(), placed.size());
  std::vector<uint8_t> analysed(picture.rgba.size(), 0);
  detector.DrawAnalysed(picture.rgba.data(), picture.width, picture.height, analysed.data());

  const int w = picture.width;
  for (const PlacedStick& s : placed) {
    int outline = 0;
    const int reach = int(s.length / 2 + s.width);
    for (int y = int(s.y) - reach; y <= int(s.y) + reach; ++y)
      for (int x = int(s.x) - reach; x <= int(s.x) + reach; ++x)
        outline += IsOutline(&analysed[(size_t(y) * w + x) * 4]);
    EXPECT_GT(outline, int(s.length)) << "stick at " << s.x;
  }
  // The band above the row holds no stick and no mark.
  const size_t bandEnd = size_t(picture.height / 3) * w * 4;
  EXPECT_TRUE(std::equal(analysed.begin(), analysed.begin() + bandEnd, picture.rgba.begin()));
  for (size_t i = 3; i < analysed.size(); i += 4) ASSERT_EQ(analysed[i], 255) << "pixel " << i / 4 << " stays opaque";
}

}  // namespace
