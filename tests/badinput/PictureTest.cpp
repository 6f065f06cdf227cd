// PNG pictures for `detect` and `--camera file:`: every colour type and bit depth, cuts at every chunk boundary,
// flipped bytes, lying headers and data that unpacks far beyond its size. Sound ones read; the rest are refused
// with the file's name and one of the reader's words, never a crash or a huge allocation.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <string>
#include <vector>

#include "badinput/BadInput.h"
#include "badinput/PngFiles.h"
#include "platform/sim/Picture.h"
#include "support/TempFolder.h"

namespace {

using namespace badinput;

// The colour types with the bit depths each allows.
const std::vector<std::pair<int, std::vector<int>>> kColourDepths = {
    {0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};

// The tests share one path: Save writes the bytes to a file, LoadError asks the picture reader
// directly and Detect runs the whole command on the same file. Comparing the two shows whether the
// reader's refusal also reaches the user.
class BadPictures : public ::testing::Test {
 protected:
  // A name used again replaces the earlier file, which the loops rely on when they save case after
  // case as one file.
  std::string Save(const std::string& name, const std::string& bytes) const {
    const std::string path = folder_ / name;
    // The stream is a temporary, so it is closed at the end of this line and the file is complete
    // before anyone reads it. Binary mode keeps the bytes as they are.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Reads the file as the detector's picture; the reason when it is refused.
  static std::string LoadError(const std::string& path) {
    std::string error;
    const auto picture = Picture::LoadPng(path, error);
    // An empty text means the picture was read, so callers can test a refusal with empty().
    return picture ? std::string() : error;
  }

  // `detect` on the file in the test's process: it ends cleanly, and a refusal is one line naming the file.
  static VexbitRun Detect(const std::string& path) {
    // The checks are made in here, so a caller that needs nothing more than a clean end can ignore
    // the result.
    const VexbitRun run = RunInProcess({"detect", path});
    const std::vector<std::string> reasons = ExpectCleanEnd(run, path);
    if (run.status != 0) {
      EXPECT_EQ(run.status, 2) << run.err;
      EXPECT_EQ(reasons.size(), 1u) << run.err;
      EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
    }
    return run;
  }

  // A refusal says one of these, so the user knows what is wrong with the file.
  static bool NamesAReason(const std::string& error) {
    // The punctuation and spaces are part of the search, so a file name that merely contains
    // "corrupt" is not taken for a reason.
    for (const char* word : {": truncated", ": corrupt", ": not a PNG file", " pixels; at most "})
      if (error.find(word) != std::string::npos) return true;
    return false;
  }

  TempFolder folder_{"vexbit-badpng"};
};

TEST_F(BadPictures, EveryColourTypeAndDepthReadsInterlacedOrNot) {
  // A fixed seed gives the same pictures in every run, so a failing case can be repeated.
  Random random(42);
  int cases = 0;
  for (const auto& [colour, depths] : kColourDepths)
    for (int depth : depths)
      for (bool interlace : {false, true}) {
        // Small odd sizes reach the edges of the format. Five pixels of one bit fill only part of
        // a byte, and a width of 4 or less leaves the second interlace pass empty.
        const uint32_t width = static_cast<uint32_t>(random.Between(1, 37));
        const uint32_t height = static_cast<uint32_t>(random.Between(1, 23));
        const std::string name = "c" + std::to_string(colour) + "d" + std::to_string(depth) + (interlace ? "i" : "") + ".png";
        SCOPED_TRACE(name + " " + std::to_string(width) + " x " + std::to_string(height));
        const std::string path = Save(name, PngFile(SoundPicture(random, width, height, depth, colour, interlace)));
        std::string error;
        const auto picture = Picture::LoadPng(path, error);
        // Stops the test here because the next lines look into the picture.
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width, static_cast<int>(width));
        EXPECT_EQ(picture->height, static_cast<int>(height));
        const VexbitRun run = Detect(path);
        // Types 0 and 4 are grey without and with alpha. The reader accepts them, and it is the
        // detect command that turns them away with status 2.
        const bool grey = colour == 0 || colour == 4;
        EXPECT_EQ(run.status, grey ? 2 : 0) << run.err;
        if (grey) {
          EXPECT_NE(run.err.find("is grey"), std::string::npos) << run.err;
        }
        ++cases;
      }
  // The table lists 5 + 2 + 4 + 2 + 2 = 15 depths, each tried with and without interlacing. A
  // change to the table must change this number.
  EXPECT_EQ(cases, 30);

  // stb's own writer, every channel count.
  for (int channels = 1; channels <= 4; ++channels) {
    std::vector<unsigned char> pixels(size_t(9) * 7 * channels);
    for (unsigned char& p : pixels) p = random.Byte();
    const std::string path = folder_ / ("stb" + std::to_string(channels) + ".png");
    // The last argument is the length of a row in bytes, 9 pixels of one byte per channel. The
    // writer returns 0 when it fails.
    ASSERT_NE(stbi_write_png(path.c_str(), 9, 7, channels, pixels.data(), 9 * channels), 0);
    // One channel is grey and two are grey with alpha, so both are refused, while three and four
    // are colour.
    EXPECT_EQ(Detect(path).status, channels <= 2 ? 2 : 0);
  }
}

TEST_F(BadPictures, ACutAtOrNearEveryChunkBoundaryIsTruncated) {
  Random random(7);
  int cases = 0;
  for (const auto& [colour, depths] : kColourDepths) {
    // Takes the deepest depth of each type and interlaces only type 2, so both layouts are cut
    // without trying every combination.
    const std::string file = PngFile(SoundPicture(random, 13, 11, depths.back(), colour, colour == 2));
    // Every boundary, and a few bytes into each chunk's length, type, data and checksum.
    std::vector<size_t> cuts;
    // Walks the file from chunk to chunk, starting after the signature.
    for (size_t at = kPngSignature.size(); at < file.size();) {
      // The length is stored with its highest byte first. The cast to uint8_t comes before
      // widening because a plain char may be negative and would fill the upper bits with ones.
      const uint32_t length = uint32_t(uint8_t(file[at])) << 24 | uint32_t(uint8_t(file[at + 1])) << 16 |
                              uint32_t(uint8_t(file[at + 2])) << 8 | uint8_t(file[at + 3]);
      // For the header chunk, whose length is 13, these are offsets 0, 2, 4, 6, 14, 21 and 23 of
      // its 25 bytes. All lie before the chunk's end, so even in the last chunk something is
      // missing.
      for (size_t into : {size_t{0}, size_t{2}, size_t{4}, size_t{6}, size_t{8} + length / 2, size_t{8} + length,
                          size_t{10} + length})
        cuts.push_back(at + into);
      // A chunk is its data plus 12 bytes: four each for length, type and checksum.
      at += 12 + length;
    }
    // These fall inside the eight bytes of the signature, and 0 gives an empty file.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{7}}) cuts.push_back(cut);
    for (size_t cut : cuts) {
      SCOPED_TRACE("colour " + std::to_string(colour) + " cut at " + std::to_string(cut) + " of " +
                   std::to_string(file.size()));
      const std::string path = Save("cut.png", file.substr(0, cut));
      const std::string error = LoadError(path);
      // A cut at exactly 8 leaves the signature whole, so the file counts as a PNG that was
      // truncated.
      EXPECT_NE(error.find(cut < kPngSignature.size() ? ": not a PNG file" : ": truncated"), std::string::npos)
          << error;
      EXPECT_EQ(Detect(path).status, 2);
      ++cases;
    }
  }
  // With at least a header, a data and an end chunk, each of the five types gives 3 x 7 + 3 = 24
  // cuts, 120 in all. Fewer means the walk over the chunks stopped early.
  EXPECT_GT(cases, 100);
}

TEST_F(BadPictures, FlippedBytesAreRefusedOrReadButNeverCrash) {
  Random random(99);
  int refused = 0;
  for (int i = 0; i < 300; ++i) {
    const auto& [colour, depths] = random.Pick(kColourDepths);
    std::vector<PngChunk> chunks =
        SoundPicture(random, static_cast<uint32_t>(random.Between(1, 20)), static_cast<uint32_t>(random.Between(1, 20)),
                     random.Pick(depths), colour, random.Chance(0.5));
    std::string file;
    // Half the flips keep every checksum right, so the decoder itself meets the damage.
    const bool checked = random.Chance(0.5);
    if (checked) {
      // Between includes both ends, so the upper bound of size - 2 leaves out the last chunk, the
      // end marker, which has no data to damage.
      PngChunk& chunk = chunks[static_cast<size_t>(random.Between(0, static_cast<int>(chunks.size()) - 2))];
      // An empty chunk would give the range 0 to -1, which the random choice does not allow.
      if (!chunk.data.empty())
        for (int f = random.Between(1, 3); f > 0; --f)
          chunk.data[static_cast<size_t>(random.Between(0, static_cast<int>(chunk.data.size()) - 1))] ^=
              static_cast<char>(1 << random.Between(0, 7));
      file = PngFile(chunks);
    } else {
      // Here the file is put together first and damaged afterwards, so a flip can also hit the
      // signature, a length, a type or a checksum.
      file = PngFile(chunks);
      for (int f = random.Between(1, 3); f > 0; --f)
        file[static_cast<size_t>(random.Between(0, static_cast<int>(file.size()) - 1))] ^=
            static_cast<char>(1 << random.Between(0, 7));
    }
    SCOPED_TRACE("case " + std::to_string(i) + (checked ? " (checksums kept right)" : ""));
    const std::string path = Save("flipped.png", file);
    const std::string error = LoadError(path);
    // A picture that still reads is no failure, because a flipped bit may change no more than a
    // colour. Only a refusal has to give one of the known reasons.
    if (!error.empty()) {
      ++refused;
      EXPECT_TRUE(NamesAReason(error)) << error;
    }
    // Run for files that read as well, since damage the reader let through must not upset the
    // detector either.
    Detect(path);
  }
  // Guards the test itself: if a third or less of the 300 files were refused, the flips would
  // hardly be reaching the checks.
  EXPECT_GT(refused, 100);
}

TEST_F(BadPictures, LyingHeadersAreRefused) {
  Random random(3);
  // Real data for 8 x 8 pixels of three bytes: 8 rows of 1 + 24 bytes, 200 unpacked. In the cases
  // that reuse it, the header is what does not fit.
  const std::string data = ZlibStored(Scanlines(random, 8, 8, 8, 2, false));
  const auto file = [&](const std::string& header, const std::string& idat) {
    return PngFile({{"IHDR", header}, {"IDAT", idat}, {"IEND", ""}});
  };
  struct Case {
    std::string name;
    std::string bytes;
    std::string reason;
  };
  // The sizes sit at the edges. 0x80000000 is one more than an int holds and must still be printed
  // as a positive number, a palette of 771 bytes has 257 colours where 256 are allowed, and 4000
  // rows would need 100000 bytes where 200 are given. A chunk length of 0x7fffffff is allowed, so
  // that file counts as truncated, while one more is corrupt.
  const std::vector<Case> cases = {
      {"sound", file(Ihdr(8, 8, 8, 2), data), ""},
      {"no width", file(Ihdr(0, 8, 8, 2), data), ": corrupt"},
      {"no height", file(Ihdr(8, 0, 8, 2), data), ": corrupt"},
      {"huge", file(Ihdr(20000, 20000, 8, 2), data), "is 20000 x 20000 pixels; at most 8192"},
      {"widest", file(Ihdr(0x7fffffff, 1, 8, 2), data), "is 2147483647 x 1 pixels"},
      {"beyond int", file(Ihdr(0x80000000u, 1, 8, 2), data), "is 2147483648 x 1 pixels"},
      {"at the limit, with too little data", file(Ihdr(8192, 8192, 16, 6), data), ": corrupt"},
      {"taller than its data", file(Ihdr(8, 4000, 8, 2), data), ": corrupt"},
      {"depth 3", file(Ihdr(8, 8, 3, 2), data), ": corrupt"},
      {"colour 5", file(Ihdr(8, 8, 8, 5), data), ": corrupt"},
      {"colour 2 depth 4", file(Ihdr(8, 8, 4, 2), data), ": corrupt"},
      {"interlace 2", file(Ihdr(8, 8, 8, 2, 2), data), ": corrupt"},
      {"compression 1", file(Ihdr(8, 8, 8, 2, 0, 1), data), ": corrupt"},
      {"filter 1", file(Ihdr(8, 8, 8, 2, 0, 0, 1), data), ": corrupt"},
      {"short header", file(Ihdr(8, 8, 8, 2).substr(0, 12), data), ": corrupt"},
      {"palette missing", file(Ihdr(8, 8, 8, 3), data), ": corrupt"},
      {"palette too long", PngFile({{"IHDR", Ihdr(8, 8, 8, 3)}, {"PLTE", std::string(771, 'p')}, {"IDAT", data},
                                    {"IEND", ""}}), ": corrupt"},
      {"two headers", PngFile({{"IHDR", Ihdr(8, 8, 8, 2)}, {"IHDR", Ihdr(8, 8, 8, 2)}, {"IDAT", data},
                               {"IEND", ""}}), ": corrupt"},
      {"data first", PngFile({{"IDAT", data}, {"IHDR", Ihdr(8, 8, 8, 2)}, {"IEND", ""}}), ": corrupt"},
      {"no data", PngFile({{"IHDR", Ihdr(8, 8, 8, 2)}, {"IEND", ""}}), ": corrupt"},
      {"data not zlib", file(Ihdr(8, 8, 8, 2), std::string(200, 'z')), ": corrupt"},
      {"endless chunk", kPngSignature + BigEndian(0x7fffffff) + "IHDR", ": truncated"},
      {"chunk past 2 GB", kPngSignature + BigEndian(0x80000000u) + "IHDR" + std::string(20, 'x'), ": corrupt"},
      {"an end and no more", kPngSignature + BigEndian(0) + "IEND" + BigEndian(PngCrc("IEND")), ": corrupt"},
      {"empty", "", ": not a PNG file"},
      {"a JPEG", "\xFF\xD8\xFF\xE0" + std::string(100, '\0'), ": not a PNG file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Save("lying.png", c.bytes);
    const std::string error = LoadError(path);
    if (c.reason.empty()) {
      // A header the reader takes; whatever it decodes, the run ends cleanly.
      Detect(path);
      continue;
    }
    // Searched for anywhere because the message also names the file.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(Detect(path).status, 2);
  }
}

TEST_F(BadPictures, DataThatUnpacksFarBeyondItsSizeIsCorruptAndNeverAllocatedWhole) {
  // 400 MB of zeros from a file of about 2.5 MB, behind a header of 16 x 16 pixels.
  const std::string bomb = PngFile({{"IHDR", Ihdr(16, 16, 8, 2)}, {"IDAT", ZlibZeros(size_t{400} << 20)}, {"IEND", ""}});
  // Keeps the case meaningful: the file has to stay small beside the 400 MB it unpacks to. Its
  // header calls for just 16 x (1 + 48) = 784 bytes.
  ASSERT_LT(bomb.size(), size_t{3} << 20);
  const std::string path = Save("bomb.png", bomb);
  EXPECT_NE(LoadError(path).find(": corrupt"), std::string::npos) << LoadError(path);
  EXPECT_EQ(Detect(path).status, 2);
  // The same file given as the camera's picture takes another way into the program, which has to
  // refuse it with the same word and status 2.
  const VexbitRun camera = RunInProcess({"--headless", "--frames", "1", "--data-dir", folder_.path(), "--camera",
                                         "file:" + path});
  ExpectCleanEnd(camera, "camera " + path);
  EXPECT_EQ(camera.status, 2) << camera.err;
  EXPECT_NE(camera.err.find(": corrupt"), std::string::npos) << camera.err;

  // Zeros of exactly the size the header says are a sound black picture.
  const std::string black = Save("black.png", PngFile({{"IHDR", Ihdr(64, 48, 8, 2)},
                                                        {"IDAT", ZlibZeros(size_t{48} * (64 * 3 + 1))},
                                                        {"IEND", ""}}));
  // 48 rows of 1 + 64 x 3 bytes make 9264. This is the other side of the limit: data that fills
  // the picture exactly must not be refused as too much.
  EXPECT_EQ(LoadError(black), "");
}

TEST_F(BadPictures, ASampleRunsThroughTheProgramAndItsCamera) {
  Random random(11);
  // Two sound pictures, one of them grey, then a file cut at 60 bytes, a header beyond the size
  // limit, data that unpacks to 64 MB, and plain text.
  const std::vector<std::string> files = {
      PngFile(SoundPicture(random, 30, 20, 8, 2, false)),
      PngFile(SoundPicture(random, 30, 20, 16, 0, true)),
      PngFile(SoundPicture(random, 30, 20, 8, 6, true)).substr(0, 60),
      PngFile({{"IHDR", Ihdr(20000, 20000, 8, 2)}, {"IDAT", ZlibZeros(4096)}, {"IEND", ""}}),
      PngFile({{"IHDR", Ihdr(16, 16, 8, 2)}, {"IDAT", ZlibZeros(size_t{64} << 20)}, {"IEND", ""}}),
      "not a picture at all\n",
  };
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE("file " + std::to_string(i));
    const std::string path = Save("sample" + std::to_string(i) + ".png", files[i]);
    const VexbitRun detect = RunBinary("detect '" + path + "'");
    ExpectCleanEnd(detect, "detect " + path);
    // The same file through the test's own process. Equal status and equal error text show that
    // the tests above, which run in process, speak for the built program too.
    const VexbitRun inProcess = RunInProcess({"detect", path});
    EXPECT_EQ(detect.status, inProcess.status);
    EXPECT_EQ(detect.err, inProcess.err);
    // Files 0 and 1 are expected to run here, so the grey picture that detect refuses is accepted
    // as the camera's, and the other four must end with status 2.
    const VexbitRun camera =
        RunBinary("--headless --frames 2 --data-dir '" + folder_.path() + "' --camera 'file:" + path + "'");
    ExpectCleanEnd(camera, "camera " + path);
    // Only a colour picture can be the camera's table.
    EXPECT_EQ(camera.status, i == 0 || i == 1 ? 0 : 2) << camera.err;
  }
}

}  // namespace
