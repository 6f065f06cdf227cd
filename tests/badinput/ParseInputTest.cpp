// `vexbit parse` on mutated frames of detections and on bad frame times: a program list or one reason, never more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "badinput/BadInput.h"

namespace {

using badinput::ExpectCleanEnd;
using badinput::Random;
using badinput::RunBinary;
using badinput::RunInProcess;

// Frames a camera could send: two sticks, a loop, an empty frame, the same frame again.
const std::string kFrames =
    "[[[1, 0, 100, 200], [2, 1, 300.5, 210]], [], [[1, 0, 100, 200], [3, 2, 150, 220], [4, 3, 400, 205]],"
    " [[1, 0, 100, 200], [2, 1, 300.5, 210]]]";

// Pieces a mutation puts in: JSON's own punctuation, numbers at and past every limit, odd characters.
const std::vector<std::string> kPieces = {
    "[", "]", "{", "}", ",", ":", "\"", "\\", "-", ".", "e", "E", "+", "0", "1e400", "-1e400", "2147483648",
    "-2147483649", "9223372036854775808", "1.7976931348623157e309", "NaN", "Infinity", "null", "true", "\"x\"",
    "0x10", "00", "1.", ".5", "\"\\u0000\"", "\"\\ud800\"", "{\"a\":1}", " ", "\n", "//", "/*"};

std::string Mutate(Random& random, std::string text) {
  const int edits = random.Between(1, 4);
  for (int e = 0; e < edits; ++e) {
    const size_t at = static_cast<size_t>(random.Between(0, static_cast<int>(text.size())));
    switch (random.Between(0, 7)) {
      case 0:
        if (at < text.size()) text.erase(at, static_cast<size_t>(random.Between(1, 8)));
        break;
      case 1: text.insert(at, random.Pick(kPieces)); break;
      case 2: text.insert(at, random.Pick(badinput::OddCharacters())); break;
      case 3: text.insert(at, std::string(1, static_cast<char>(random.Byte()))); break;
      case 4: text = text.substr(0, at); break;
      case 5: text += random.Pick(kPieces); break;
      case 6: {
        const size_t from = static_cast<size_t>(random.Between(0, static_cast<int>(text.size())));
        text.insert(at, text.substr(from, static_cast<size_t>(random.Between(1, 40))));
        break;
      }
      default:
        if (at < text.size()) text[at] = static_cast<char>(random.Byte());
        break;
    }
  }
  return text;
}

// Inputs no mutation reaches: depth, length and shapes at their limits.
std::vector<std::string> Extremes() {
  return {"", " ", "\xEF\xBB\xBF" + kFrames, "[]", "[[]]", "{}", "\"frames\"", "null", "[" + kFrames + "]",
          std::string(300, '[') + std::string(300, ']'), std::string(100000, '['), "[" + std::string(200000, ' ') + "]",
          "[[[1,0,1,1]]]" + std::string(1, '\0') + "garbage", "[[[1,0,1,1]]] [[]]", "[[" + std::string(3000, '[') + "]]",
          "[[[1,0,1,1,5]]]", "[[[1,0,\"1\",1]]]", "[[[1.5,0,1,1]]]", "[[[2147483647,-2147483648,1e38,-1e38]]]",
          "[[[1,0,1e39,1]]]", "[" + std::string(20000, '[') + std::string(20000, ']') + "]"};
}

TEST(BadParseInput, MutatedFramesGiveProgramsOrOneReason) {
  Random random(1707);
  std::vector<std::string> inputs = Extremes();
  for (int i = 0; i < 400; ++i) inputs.push_back(Mutate(random, kFrames));
  int refused = 0;
  for (size_t i = 0; i < inputs.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i) + ": " + inputs[i].substr(0, 200));
    const VexbitRun run = RunInProcess({"parse"}, inputs[i]);
    const std::vector<std::string> reasons = ExpectCleanEnd(run, inputs[i]);
    EXPECT_TRUE(run.status == 0 || run.status == 2) << run.status;
    if (run.status == 0) continue;
    ++refused;
    ASSERT_EQ(reasons.size(), 1u) << run.err.substr(0, 400);
    EXPECT_EQ(reasons.front().rfind("vexbit parse: ", 0), 0u) << reasons.front();
    // The JSON library's own words stay inside.
    EXPECT_EQ(reasons.front().find("parse_error"), std::string::npos) << reasons.front();
    EXPECT_EQ(reasons.front().find("[json.exception"), std::string::npos) << reasons.front();
  }
  // The mutations do reach the refusals, not only harmless whitespace.
  EXPECT_GT(refused, 200);
}

TEST(BadParseInput, BadFrameTimesAreRefusedAndASampleRunsThroughTheProgram) {
  for (const char* time : {"0", "-1", "0x10", "1e3", "nan", "inf", "0.0003", "86401", "", " ", "1/30", "٣"}) {
    SCOPED_TRACE(time);
    const VexbitRun run = RunInProcess({"parse", "--frame-time", time}, kFrames);
    EXPECT_EQ(run.status, 2) << run.err;
    ExpectCleanEnd(run, time);
  }
  // The program itself, on a sample: the whole process, its exit and its streams.
  Random random(30);
  for (int i = 0; i < 12; ++i) {
    const std::string input = Mutate(random, kFrames);
    SCOPED_TRACE("sample " + std::to_string(i) + ": " + input.substr(0, 200));
    const VexbitRun binary = RunBinary("parse", input);
    const VexbitRun inProcess = RunInProcess({"parse"}, input);
    ExpectCleanEnd(binary, input);
    EXPECT_EQ(binary.status, inProcess.status);
    EXPECT_EQ(binary.out, inProcess.out);
    EXPECT_EQ(binary.err, inProcess.err);
  }
}

}  // namespace
