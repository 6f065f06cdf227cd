/*
 * Checks a made-up camera picture of sticks on a table, and the PNG reading and writing of such
 * pictures. Place turns a row of letters into stick positions, and Render paints them into a
 * Picture and can hand back the same positions, which tells the tests where to sample colours.
 * Size, lighting, seed and jitter are plain fields of SimulatedTable, set before either call. The
 * file tests run in a temporary folder and look at both the result and the wording of the error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/Picture.h"
#include "platform/sim/SimulatedTable.h"
#include "support/TempFolder.h"

namespace {

// Doubles, so that sums over many pixels and differences below zero come out right.
struct Rgb {
  double r, g, b;
};

// Rounds to the nearest pixel and reads it from rows of 4-byte pixels: in a picture 1280 wide,
// (2.4, 1.6) is pixel (2, 2) at byte (2 * 1280 + 2) * 4 = 10248. Nothing checks the range, so the
// point has to lie inside the picture.
Rgb PixelAt(const Picture& p, float x, float y) {
  const uint8_t* px = &p.rgba[(size_t(std::lround(y)) * p.width + size_t(std::lround(x))) * 4];
  return {double(px[0]), double(px[1]), double(px[2])};
}

// The mean colour of a square of the picture, corners inclusive.
Rgb MeanOf(const Picture& p, int x0, int y0, int size) {
  Rgb sum{0, 0, 0};
  for (int y = y0; y < y0 + size; ++y)
    for (int x = x0; x < x0 + size; ++x) {
      const Rgb c = PixelAt(p, float(x), float(y));
      sum.r += c.r;
      sum.g += c.g;
      sum.b += c.b;
    }
  const double n = double(size) * size;
  return {sum.r / n, sum.g / n, sum.b / n};
}

// Uses EXPECT because ASSERT cannot leave a function that returns a value. After a failure the
// caller still gets the picture as it stands, so tests check it before relying on its size.
Picture Render(const SimulatedTable& table, const std::string& layout, std::vector<PlacedStick>* placed = nullptr) {
  Picture picture;
  std::string error;
  EXPECT_TRUE(table.Render(layout, picture, error, placed)) << error;
  return picture;
}

// Each letter lies where the row puts it, pointing its own way; slanted ones along their slant with either end as
// the tip.
TEST(SimulatedTablePlace, LettersBecomeSticksLeftToRight) {
  SimulatedTable table;
  // Without jitter the angles are exact and can be compared with fixed numbers.
  table.angleJitterDegrees = 0;
  std::vector<PlacedStick> sticks;
  std::string error;
  ASSERT_TRUE(table.Place("R U L D [ ]", sticks, error)) << error;
  ASSERT_EQ(sticks.size(), 6u);
  // Angles run counterclockwise from pointing right, so U is 90 and D 270.
  const double expected[] = {0, 90, 180, 270};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(sticks[i].axisDegrees, expected[i]) << sticks[i].letter;
  // A slanted letter fixes the line but not the end: 45 and 225 are the same slant with the tip
  // swapped.
  EXPECT_TRUE(sticks[4].axisDegrees == 45 || sticks[4].axisDegrees == 225) << sticks[4].axisDegrees;
  EXPECT_TRUE(sticks[5].axisDegrees == 135 || sticks[5].axisDegrees == 315) << sticks[5].axisDegrees;
  for (size_t i = 0; i < sticks.size(); ++i) {
    EXPECT_GT(sticks[i].length / sticks[i].width, 6.0f);
    EXPECT_LT(sticks[i].length / sticks[i].width, 8.0f);
    EXPECT_GE(sticks[i].coatShare, 0.65f);
    EXPECT_LE(sticks[i].coatShare, 0.75f);
    if (i > 0) {
      EXPECT_GT(sticks[i].x - sticks[i - 1].x, sticks[i].length * 0.9f) << "sticks keep apart";
    }
  }

  std::vector<PlacedStick> packed;
  ASSERT_TRUE(table.Place("RULD[]", packed, error)) << error;
  ASSERT_EQ(packed.size(), sticks.size()) << "spaces are optional";
  // An empty layout is a valid, bare table. The list still holds six sticks from the call before,
  // so Place has to clear it.
  ASSERT_TRUE(table.Place("", packed, error)) << error;
  EXPECT_TRUE(packed.empty());
}

TEST(SimulatedTablePlace, BadLayoutsAndSizesAreErrors) {
  struct Case {
    const char* layout;
    int width;
    int height;
    const char* mentions;
  };
  // Lower case is not accepted for a stick, and a line break does not pass as a space. The size is
  // checked as well as the letters: zero, negative and far too large sides are refused by name.
  const Case cases[] = {
      {"R X U", 1280, 720, "'X'"},
      {"r u", 1280, 720, "'r'"},
      {"R\nU", 1280, 720, "unknown stick letter"},
      {"R U", 0, 720, "0 x 720"},
      {"R U", 1280, -5, "1280 x -5"},
      {"R U", 100000, 720, "100000 x 720"},
  };
  for (const Case& c : cases) {
    SimulatedTable table;
    table.width = c.width;
    table.height = c.height;
    std::vector<PlacedStick> sticks;
    std::string error;
    EXPECT_FALSE(table.Place(c.layout, sticks, error)) << c.layout;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    // A small picture with known bytes shows that a failed Render leaves its output alone.
    Picture untouched = Picture::Filled(2, 2, 1, 2, 3);
    EXPECT_FALSE(table.Render(c.layout, untouched, error));
    EXPECT_EQ(untouched.width, 2);
    EXPECT_EQ(untouched.rgba[0], 1);
  }
}

// A stick is coated dark towards its tip and light at its handle end, on a lighter table.
TEST(SimulatedTableRender, SticksShowCoatAtTheTipAndHandleBehind) {
  SimulatedTable table;
  std::vector<PlacedStick> sticks;
  const Picture picture = Render(table, "R U [ D L ]", &sticks);
  ASSERT_TRUE(picture.valid());
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 720);
  for (const PlacedStick& s : sticks) {
    const float ux = std::cos(s.axisDegrees * std::numbers::pi_v<float> / 180);
    // Picture rows grow downwards while angles turn counterclockwise, hence the minus: for U, at
    // 90 degrees, the direction is (0, -1), towards the top row.
    const float uy = -std::sin(s.axisDegrees * std::numbers::pi_v<float> / 180);
    // Measured from the middle, the stick runs from -0.5 to 0.5 of its length. A coat of 0.65 to
    // 0.75 from the tip ends between -0.15 and -0.25, so 0.35 is in the coat and -0.42 in the bare
    // handle.
    const Rgb coat = PixelAt(picture, s.x + ux * s.length * 0.35f, s.y + uy * s.length * 0.35f);
    const Rgb handle = PixelAt(picture, s.x - ux * s.length * 0.42f, s.y - uy * s.length * 0.42f);
    // Steps at right angles to the stick by 1.5 widths; its edge is at 0.5, so this lands one
    // width out on the table.
    const Rgb beside = PixelAt(picture, s.x - uy * s.width * 1.5f, s.y + ux * s.width * 1.5f);
    EXPECT_NEAR(coat.r, 90, 15) << s.letter;
    EXPECT_NEAR(coat.b, 25, 15) << s.letter;
    EXPECT_NEAR(handle.r, 225, 25) << s.letter;
    EXPECT_NEAR(handle.b, 130, 25) << s.letter;
    EXPECT_GT(beside.b, handle.b + 50) << s.letter << ": the table is lighter and greyer than the handle";
  }
  // Alpha is the fourth byte of a pixel, so the walk starts at 3; the picture has to be opaque
  // throughout.
  for (size_t i = 3; i < picture.rgba.size(); i += 4) ASSERT_EQ(picture.rgba[i], 255);
}

// The same seed renders the same picture; another seed moves the sticks.
TEST(SimulatedTableRender, SeedDecidesTheJitter) {
  SimulatedTable table;
  table.width = 320;
  table.height = 180;
  // With noise on, equal pictures also mean that the grain repeats with the seed, not only the
  // sticks.
  table.lighting = TableLighting::Noise;
  std::vector<PlacedStick> first, again, other;
  const Picture a = Render(table, "R [ U", &first);
  const Picture b = Render(table, "R [ U", &again);
  EXPECT_EQ(a.rgba, b.rgba);
  table.seed = 2;
  const Picture c = Render(table, "R [ U", &other);
  EXPECT_NE(a.rgba, c.rgba);
  EXPECT_NE(first[0].x, other[0].x);
  EXPECT_NE(first[0].axisDegrees, other[0].axisDegrees);
}

// Each lighting changes the table as it says: a warm cast, a darker half, half the light, grain of noise.
TEST(SimulatedTableRender, LightingsChangeTheTable) {
  SimulatedTable table;
  table.width = 640;
  table.height = 360;
  // An empty layout leaves the bare table, so the patches measure the light and no stick.
  const Picture neutral = Render(table, "");
  const Rgb plain = MeanOf(neutral, 20, 20, 40);

  table.lighting = TableLighting::WarmLamp;
  const Rgb warm = MeanOf(Render(table, ""), 300, 20, 40);
  // Red minus blue grows with a warm cast, whereas a merely brighter grey would hardly move it.
  EXPECT_GT(warm.r - warm.b, plain.r - plain.b + 40);

  table.lighting = TableLighting::HalfLight;
  const Rgb half = MeanOf(Render(table, ""), 20, 20, 40);
  EXPECT_NEAR(half.g, plain.g / 2, 3);

  table.lighting = TableLighting::HalfShadow;
  const Picture shadowed = Render(table, "");
  const Rgb left = MeanOf(shadowed, 10, 160, 40);
  const Rgb right = MeanOf(shadowed, 590, 160, 40);
  // Which half is dark is left open, so the lighter patch is compared with the darker one.
  EXPECT_GT(std::max(left.g, right.g), 1.8 * std::min(left.g, right.g));

  table.lighting = TableLighting::Noise;
  const Picture noisy = Render(table, "");
  const Rgb grainy = MeanOf(noisy, 20, 20, 40);
  // Grain scatters around the table's colour, so over the 1600 pixels of a patch it nearly cancels
  // out.
  EXPECT_NEAR(grainy.g, plain.g, 3);
  double spread = 0;
  // The mean cannot show grain, so this compares 40 pixels of one row with the same pixels of the
  // neutral picture; on average they must differ by more than 4 levels.
  for (int x = 20; x < 60; ++x) spread += std::abs(PixelAt(noisy, float(x), 20).g - PixelAt(neutral, float(x), 20).g);
  EXPECT_GT(spread / 40, 4.0);
}

class PictureFiles : public testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so no test writes to a path without its
  // folder.
  void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }
  std::string PathOf(const std::string& name) const { return folder_ / name; }
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before a test reads it.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  TempFolder folder_{"vexbit-picture"};
};

TEST_F(PictureFiles, SavedPngReadsBackTheSame) {
  SimulatedTable table;
  // Odd, unequal sides would bring out swapped dimensions or rows padded to a round length.
  table.width = 97;
  table.height = 41;
  Picture picture = Render(table, "R [");
  picture.rgba[3] = 10;  // alpha survives too
  std::string error;
  ASSERT_TRUE(Picture::SavePng(PathOf("table.png"), picture, error)) << error;
  const std::optional<Picture> loaded = Picture::LoadPng(PathOf("table.png"), error);
  ASSERT_TRUE(loaded.has_value()) << error;
  EXPECT_EQ(loaded->width, 97);
  EXPECT_EQ(loaded->height, 41);
  EXPECT_EQ(loaded->rgba, picture.rgba);
}

TEST_F(PictureFiles, UnreadableFilesGiveClearErrors) {
  std::string png;
  {
    std::string error;
    ASSERT_TRUE(Picture::SavePng(PathOf("good.png"), Picture::Filled(8, 8, 200, 100, 50), error)) << error;
    std::ifstream in(PathOf("good.png"), std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  Write("empty.png", "");
  Write("text.png", "not a picture at all");
  // Half a file still starts as a PNG, so it gets past the signature and has to fail later, while
  // decoding.
  Write("truncated.png", png.substr(0, png.size() / 2));
  std::string corrupt = png;
  // Keeps the first 40 bytes, with the 8 of the signature and the 25 of the header chunk, and the
  // last 12, the end chunk. Only what lies between is ruined.
  for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] = char(0x5A);
  Write("corrupt.png", corrupt);
  std::filesystem::create_directories(PathOf("folder.png"));
  struct Case {
    std::string name;
    const char* reason;
  };
  const Case cases[] = {
      {"missing.png", "no such file"},   {"folder.png", "not a file"}, {"empty.png", "not a PNG file"},
      {"text.png", "not a PNG file"},    {"truncated.png", ""},        {"corrupt.png", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<Picture> loaded = Picture::LoadPng(PathOf(c.name), error);
    EXPECT_FALSE(loaded.has_value()) << c.name;
    // The path belongs in the message, whatever the reason that follows it.
    EXPECT_NE(error.find("cannot read picture " + PathOf(c.name)), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(PictureFiles, UnwritablePicturesGiveClearErrors) {
  Picture mismatched = Picture::Filled(4, 4, 1, 2, 3);
  // Leaves 63 bytes where 4 x 4 pixels need 64.
  mismatched.rgba.pop_back();
  const struct {
    std::string path;
    Picture picture;
  } cases[] = {
      {PathOf("no/such/folder/out.png"), Picture::Filled(4, 4, 1, 2, 3)},
      {PathOf("empty.png"), Picture{}},
      {PathOf("mismatched.png"), mismatched},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Picture::SavePng(c.path, c.picture, error)) << c.path;
    EXPECT_NE(error.find("cannot write picture " + c.path), std::string::npos) << error;
    // A refused picture must not leave a file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(c.path)) << c.path;
  }
}

}  // namespace
