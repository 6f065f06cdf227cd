// What the program's messages say about the text they were given: invisible characters named, long text cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Arguments.h"

namespace {

// Each row pairs a text with the expected description of its first offending character; an empty
// description means nothing was found, as for an accented letter, a space or a tab.
TEST(Arguments, InvisibleCharactersAreNamedByCodePointAndColumn) {
  struct Case {
    std::string text;
    std::string named;
  };
  // Columns count characters, not bytes: the two-byte letter before U+202F fills column 1, so the
  // space is at column 2. Malformed UTF-8 is reported by its first byte, including an overlong
  // form (C0 AF), a surrogate (ED A0 80) and a value above U+10FFFF (F4 90 80 80). The last row
  // passes a length because the zero byte would otherwise end the string.
  const Case cases[] = {
      {"R R [ U ]", ""},
      {"caf\xC3\xA9 \t", ""},
      {"\xEF\xBB\xBFR", "U+FEFF (a byte-order mark) at column 1"},
      {"R\xC2\xA0R", "U+00A0 (a no-break space) at column 2"},
      {"\xC3\xA9\xE2\x80\xAF", "U+202F (a no-break space) at column 2"},
      {"R\rR", "U+000D (a control character) at column 2"},
      {"R \x7F", "U+007F (a control character) at column 3"},
      {"\xC2\x85", "U+0085 (a control character) at column 1"},
      {"R\xE2\x80\x8B", "U+200B (a zero-width character) at column 2"},
      {"ab\xE2\x81\xA0", "U+2060 (a zero-width character) at column 3"},
      {"R\xFF", "the byte 0xFF (not UTF-8) at column 2"},
      {"R\xC3", "the byte 0xC3 (not UTF-8) at column 2"},
      {"\xC0\xAF", "the byte 0xC0 (not UTF-8) at column 1"},
      {"\xED\xA0\x80", "the byte 0xED (not UTF-8) at column 1"},
      {"\xF4\x90\x80\x80", "the byte 0xF4 (not UTF-8) at column 1"},
      {std::string("R\0R", 3), "U+0000 (a control character) at column 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(InvisibleCharacter(c.text), c.named) << c.text;
}

TEST(Arguments, ExcerptsKeepAtMostTwoHundredCharactersAndWholeSequences) {
  struct Case {
    std::string text;
    std::string excerpt;
  };
  // The limit counts bytes: 199 letters plus a two-byte one make 201, so that letter goes. The
  // dots come on top of the 200.
  const Case cases[] = {
      {"", ""},
      {std::string(200, 'a'), std::string(200, 'a')},
      {std::string(201, 'a'), std::string(200, 'a') + "..."},
      // A two-byte letter across the cut is left out whole.
      {std::string(199, 'a') + "\xC3\xA9" + "b", std::string(199, 'a') + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(Excerpt(c.text), c.excerpt) << c.text.size();
}

TEST(Arguments, DecimalOptionsTakeSpacesAroundTheNumberAndNothingElse) {
  struct Case {
    std::string given;
    bool taken;
    double value;
  };
  // Hexadecimal, exponents, nan, a decimal comma and empty text are refused. The 0 in those rows
  // is only a filler, as the value is compared only when taken.
  const Case cases[] = {{"2", true, 2},    {" 2", true, 2},    {"2 ", true, 2},   {" .5\t", true, 0.5},
                        {"+1", true, 1},   {"-1.25", true, -1.25}, {"0x10", false, 0}, {"1e3", false, 0},
                        {"nan", false, 0}, {"", false, 0},      {"2 2", false, 0}, {"1,5", false, 0}};
  for (const Case& c : cases) {
    // A fresh parser for each row keeps one parse from affecting the next.
    CLI::App app;
    double value = 0;
    app.add_option("--x", value)->transform(DecimalNumber());
    bool taken = true;
    try {
      // CLI11 reads a vector of arguments from the back, so the option name stands last.
      app.parse(std::vector<std::string>{c.given, "--x"});
    } catch (const CLI::ParseError&) {
      taken = false;
    }
    EXPECT_EQ(taken, c.taken) << "\"" << c.given << "\"";
    if (taken) {
      EXPECT_EQ(value, c.value) << "\"" << c.given << "\"";
    }
  }
}

}  // namespace
