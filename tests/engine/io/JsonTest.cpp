/*
 * Checks that the JSON reader reports bad text in its result instead of throwing, that a parsed
 * value is written back compactly in its original key order, and that typed reads fall back on a
 * mismatch.
 */
#include <gtest/gtest.h>

#include "engine/io/Json.h"

TEST(Json, RoundTripKeepsKeyOrderAndCompactForm) {
  const std::string text = R"({"b":1,"a":[true,null,"x\u00e9"],"c":{"z":-2,"y":0.5}})";
  auto r = JsonParse(text);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(JsonWrite(r.value), "{\"b\":1,\"a\":[true,null,\"x\xC3\xA9\"],\"c\":{\"z\":-2,\"y\":0.5}}");
  EXPECT_EQ(r.value["c"]["z"].AsInt(), -2);
  EXPECT_TRUE(r.value["missing"].IsNull());
}

TEST(Json, BadTextIsAnErrorNeverAThrow) {
  for (const char* bad : {"", "   ", "{", "[1,2", "{\"a\":1} x", "nul", "\"\xff\"", "[[[[[[[[[[[[[["}) {
    auto r = JsonParse(bad);
    EXPECT_FALSE(r.ok) << bad;
    EXPECT_FALSE(r.error.empty()) << bad;
  }
  // Nesting this deep would overflow the stack of a parser that recurses without a depth limit.
  std::string deep(100000, '[');
  EXPECT_FALSE(JsonParse(deep).ok);
}

TEST(Json, WrongTypeReadsGiveTheFallback) {
  auto r = JsonParse(R"({"n":"7","f":2})");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.value["n"].AsInt(42), 42);
  EXPECT_DOUBLE_EQ(r.value["f"].AsDouble(), 2.0);
  EXPECT_EQ(r.value["f"].AsString("none"), "none");
  EXPECT_FALSE(r.value["n"].AsBool());
}
