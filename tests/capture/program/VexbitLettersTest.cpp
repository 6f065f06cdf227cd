/*
 * Checks the letters that the tests use to write programs: one letter for each piece, read back by
 * a spaced form and a compact one. A failed read gives no value, while empty text gives an empty
 * program.
 */
#include <gtest/gtest.h>

#include "core/channels/VexbitLetters.h"

namespace {

using Vexbit = GameViewUtil::Vexbit;

TEST(VexbitLetters, EveryPieceHasItsLetterBothWays) {
  const std::vector<Vexbit> all = {Vexbit::TRINDLE_UP,         Vexbit::TRINDLE_DOWN,        Vexbit::TRINDLE_RIGHT,
                                   Vexbit::TRINDLE_LEFT,       Vexbit::TRINDLE_SLANT_LEFT,  Vexbit::TRINDLE_SLANT_RIGHT,
                                   Vexbit::HEART_KELMO};
  EXPECT_EQ(VexbitLetters::Write(all), "U D R L ] [ K");
  EXPECT_EQ(VexbitLetters::Read("U D R L ] [ K"), all);
  EXPECT_EQ(VexbitLetters::Write({}), "");
  EXPECT_EQ(VexbitLetters::Letter(static_cast<Vexbit>(9)), '?');
}

TEST(VexbitLetters, ReadingAcceptsAnyWhiteSpaceAndRefusesOtherWords) {
  EXPECT_EQ(VexbitLetters::Read("  R\tR  [ U ]\n"),
            (std::vector<Vexbit>{Vexbit::TRINDLE_RIGHT, Vexbit::TRINDLE_RIGHT, Vexbit::TRINDLE_SLANT_RIGHT,
                                 Vexbit::TRINDLE_UP, Vexbit::TRINDLE_SLANT_LEFT}));
  EXPECT_EQ(VexbitLetters::Read(""), std::vector<Vexbit>{});
  // Each run between white spaces must be exactly one letter, so RR and [] fail here though their
  // letters are known.
  for (const char* bad : {"RR", "X", "u", "R, U", "[]"}) EXPECT_FALSE(VexbitLetters::Read(bad)) << bad;
}

TEST(VexbitLetters, TheCompactFormNeedsNoSpacesButKnowsOnlyTheLetters) {
  // Spaces are allowed but not needed: R[U] K gives the same five pieces as the spaced text.
  EXPECT_EQ(VexbitLetters::ReadCompact("R[U] K"), VexbitLetters::Read("R [ U ] K"));
  EXPECT_EQ(VexbitLetters::ReadCompact(""), std::vector<Vexbit>{});
  for (const char* bad : {"RX", "u", "R,U"}) EXPECT_FALSE(VexbitLetters::ReadCompact(bad)) << bad;
}

}  // namespace
