/*
 * Checks that enum names parse back to their values, with and without regard to case, and that a
 * failed parse overwrites the result with a fixed value.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/channels/EnumCommon.h"
#include "core/channels/GameViewUtil.h"

TEST(EnumCommon, TryParseTileKinds) {
  using Tag = GameViewUtil::CubeTypeTag;
  struct Case {
    std::string name;
    bool ignoreCase;
    bool ok;
    Tag value;
  };
  // Only whole names match: "Pipe" is a mere prefix and "PipeH " keeps its trailing space, so both
  // fail.
  const Case cases[] = {
      {"pipeh", true, true, Tag::PipeH},      {"PipeH", false, true, Tag::PipeH},
      {"pipeh", false, false, Tag::Ground},   {"Lava", true, false, Tag::Ground},
      {"", true, false, Tag::Ground},         {"PipeH ", true, false, Tag::Ground},
      {"Pipe", true, false, Tag::Ground},     {"WALL", true, true, Tag::Wall},
  };
  for (const Case& c : cases) {
    Tag result = Tag::Stone;  // a failed parse must not leave an earlier value behind
    EXPECT_EQ(EnumCommon::TryParse(c.name, c.ignoreCase, result), c.ok) << "'" << c.name << "'";
    EXPECT_EQ(result, c.value) << "'" << c.name << "'";
  }
  Tag twoArgument = Tag::Stone;
  EXPECT_TRUE(EnumCommon::TryParse("goalground", twoArgument));
  EXPECT_EQ(twoArgument, Tag::GoalGround);
}

TEST(EnumCommon, TryParseStagesByTheirNames) {
  using Stage = GameViewUtil::Stage;
  Stage s{};
  EXPECT_TRUE(EnumCommon::TryParse("mixed_15", s));
  EXPECT_EQ(s, Stage::MIXED_15);
  EXPECT_EQ(static_cast<int32_t>(s), 38);
  EXPECT_TRUE(EnumCommon::TryParse("NONE", s));
  EXPECT_EQ(static_cast<int32_t>(s), 39);
  // s still holds NONE from the parse before, which makes the reset to SEQUENCE_1 visible. That is
  // a real stage, so only the return value tells a failure.
  EXPECT_FALSE(EnumCommon::TryParse("MIXED_16", s));
  EXPECT_EQ(s, Stage::SEQUENCE_1);
}
