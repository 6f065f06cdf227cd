/*
 * Loads the built-in stage maps and checks them against a hand-kept table, then feeds small texts
 * to the parser to pin down what it accepts and refuses. The table kMaps drives the size and cell
 * checks through ExpectCell, and the facing test reads it again by stage number, so its order has
 * to match the Stage enum. Load goes from a stage to a result, Parse from a text to the same kind
 * of result: ok, error and map. Tests look at ok before they touch the map's rows. The last test
 * takes the raw text from StageMapTexts and cuts it at each length.
 */
#include "gameplay/StageTileMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/StageMapTexts.h"

namespace {

using Stage = GameViewUtil::Stage;
using Kind = StageTileKind;

// One expected cell: r and c count from 0 at the first row and its first cell, code is compared
// with the tile's t and the last number with its a.
struct Cell {
  int r, c;
  const char* code;
  int a;
};

// Expected figures of one map. rows and cells are counts, not last indices: JUMP_1 is 3 by 3, and
// its goal sits in the last cell at 2,2.
struct MapFigures {
  Stage stage;
  size_t rows, cells;
  Cell entry, goal, other;
};

// Size, start, goal and one more cell of every map, read off the game's level sheets.
const MapFigures kMaps[] = {
    {Stage::SEQUENCE_1, 3, 4, {1, 1, "entry2", 0}, {1, 2, "goal__", 0}, {0, 0, "tree__", 0}},
    {Stage::SEQUENCE_2, 6, 5, {1, 2, "entry2", 0}, {3, 3, "goal__", 0}, {2, 1, "normal", 0}},
    {Stage::SEQUENCE_3, 5, 5, {1, 1, "entry2", 0}, {3, 3, "goal__", 0}, {3, 4, "river_", 0}},
    {Stage::SEQUENCE_4, 5, 5, {3, 0, "entry2", 0}, {3, 4, "goal__", 0}, {4, 0, "empty_", 0}},
    {Stage::SEQUENCE_5, 3, 5, {1, 0, "entry2", 0}, {1, 4, "goal__", 0}, {1, 2, "tree__", 0}},
    {Stage::SEQUENCE_6, 5, 5, {2, 3, "entry2", 0}, {1, 2, "goal__", 0}, {0, 2, "stone_", 0}},
    {Stage::SEQUENCE_7, 7, 4, {2, 1, "entry2", 0}, {6, 1, "goal__", 0}, {1, 3, "normal", 0}},
    {Stage::SEQUENCE_8, 6, 7, {4, 3, "entry2", 0}, {2, 3, "goal__", 0}, {3, 3, "tree__", 0}},
    {Stage::LOOP_1, 5, 7, {2, 1, "entry2", 0}, {2, 5, "goal__", 0}, {2, 4, "normal", 0}},
    {Stage::LOOP_2, 5, 5, {0, 2, "entry2", 2}, {4, 2, "goal__", 2}, {1, 1, "tree__", 1}},
    {Stage::LOOP_3, 4, 4, {0, 0, "entry2", 0}, {3, 3, "goal__", 0}, {0, 2, "pipe1_", 0}},
    {Stage::LOOP_4, 5, 5, {4, 0, "entry2", 0}, {0, 4, "goal__", 0}, {0, 1, "pipe1_", 3}},
    {Stage::LOOP_5, 7, 7, {4, 0, "entry2", 0}, {0, 6, "goal__", 0}, {5, 4, "tree__", 0}},
    {Stage::LOOP_6, 7, 6, {6, 0, "entry2", 2}, {0, 5, "goal__", 2}, {0, 0, "stone_", 4}},
    {Stage::LOOP_7, 3, 7, {0, 0, "entry2", 0}, {2, 0, "goal__", 0}, {1, 4, "normal", 0}},
    {Stage::LOOP_8, 5, 6, {3, 0, "entry2", 0}, {4, 2, "goal__", 0}, {4, 5, "tree__", 0}},
    {Stage::IF_1, 6, 9, {3, 0, "entry2", 0}, {2, 8, "goal__", 0}, {3, 6, "tree__", 0}},
    {Stage::IF_2, 8, 9, {3, 0, "entry2", 1}, {4, 8, "goal__", 1}, {3, 6, "normal", 0}},
    {Stage::IF_3, 5, 6, {4, 0, "entry2", 0}, {0, 5, "goal__", 0}, {2, 4, "pipe1_", 0}},
    {Stage::IF_4, 7, 9, {4, 0, "entry2", 0}, {4, 8, "goal__", 0}, {4, 4, "river_", 0}},
    {Stage::IF_5, 10, 5, {9, 2, "entry2", 0}, {0, 2, "goal__", 0}, {4, 2, "river_", 0}},
    {Stage::IF_6, 3, 7, {1, 0, "entry2", 4}, {1, 6, "goal__", 0}, {0, 0, "tree__", 4}},
    {Stage::JUMP_1, 3, 3, {0, 0, "entry2", 0}, {2, 2, "goal__", 0}, {1, 0, "jump__", 0}},
    {Stage::JUMP_2, 5, 6, {4, 0, "entry2", 1}, {0, 0, "goal__", 1}, {0, 4, "jump__", 3}},
    {Stage::MIXED_1, 10, 9, {8, 4, "entry2", 0}, {1, 4, "goal__", 0}, {3, 3, "tree__", 0}},
    {Stage::MIXED_2, 9, 11, {5, 0, "entry2", 0}, {1, 9, "goal__", 0}, {7, 10, "pipe1_", 1}},
    {Stage::MIXED_3, 10, 10, {8, 1, "entry2", 0}, {1, 8, "goal__", 7}, {2, 8, "jump__", 6}},
    {Stage::MIXED_4, 7, 7, {6, 3, "entry8", 0}, {1, 1, "goal__", 0}, {0, 0, "normal", 3}},
    {Stage::MIXED_5, 8, 8, {7, 0, "entry2", 0}, {0, 7, "goal__", 0}, {4, 4, "normal", 0}},
    {Stage::MIXED_6, 8, 8, {2, 0, "entry2", 0}, {3, 6, "goal__", 0}, {3, 1, "jump__", 0}},
    {Stage::MIXED_7, 5, 8, {0, 0, "entry2", 5}, {2, 1, "goal__", 0}, {2, 7, "jump__", 0}},
    {Stage::MIXED_8, 7, 7, {0, 0, "entry2", 0}, {6, 6, "goal__", 0}, {0, 3, "empty_", 0}},
    {Stage::MIXED_9, 9, 7, {8, 2, "entry4", 3}, {0, 4, "goal__", 5}, {8, 3, "jump__", 2}},
    {Stage::MIXED_10, 8, 8, {0, 7, "entry2", 5}, {7, 3, "goal__", 1}, {2, 5, "tree__", 3}},
    {Stage::MIXED_11, 6, 8, {5, 2, "entry2", 0}, {0, 7, "goal__", 5}, {0, 5, "jump__", 5}},
    {Stage::MIXED_12, 9, 10, {2, 0, "entry2", 0}, {7, 0, "goal__", 0}, {5, 6, "tree__", 0}},
    {Stage::MIXED_13, 5, 9, {1, 0, "entry2", 0}, {4, 8, "goal__", 0}, {3, 8, "jump__", 0}},
    {Stage::MIXED_14, 4, 10, {3, 0, "entry2", 0}, {1, 9, "goal__", 2}, {1, 6, "jump__", 2}},
    {Stage::MIXED_15, 9, 9, {7, 1, "entry6", 0}, {6, 2, "goal__", 0}, {1, 6, "normal", 0}},
};

// Compares one cell with the table. A fatal assertion in a helper leaves only the helper, so a
// missing cell is not dereferenced here, while the calling test still goes on to its next cell.
void ExpectCell(const StageTileMap& map, const Cell& want) {
  const StageTile* tile = map.At(want.r, want.c);
  ASSERT_NE(tile, nullptr) << want.r << "," << want.c;
  EXPECT_EQ(tile->t, want.code) << want.r << "," << want.c;
  EXPECT_EQ(tile->a, want.a) << want.r << "," << want.c;
}

// Walks the table once and checks the whole shape of each map but only three of its cells, so a
// slip in another cell can pass here.
TEST(StageTileMapTest, EveryStageHasItsMap) {
  // 8 sequence, 8 loop, 6 if, 2 jump and 15 mixed stages make 39. A new stage needs a row in the
  // table and a new number here.
  ASSERT_EQ(std::size(kMaps), 39u);
  for (size_t i = 0; i < std::size(kMaps); ++i) {
    const auto& figures = kMaps[i];
    SCOPED_TRACE(std::string(EnumCommon::Name(figures.stage)));
    // The row index must equal the enum value, from SEQUENCE_1 at 0 to MIXED_15 at 38.
    // StartFacingPerEntryCode relies on this when it picks kMaps[i] without comparing stages.
    ASSERT_EQ(static_cast<size_t>(figures.stage), i);
    auto result = StageTileMap::Load(figures.stage);
    ASSERT_TRUE(result.ok) << result.error;
    const StageTileMap& map = result.map;
    ASSERT_EQ(map.RowCount(), figures.rows);
    for (const auto& row : map.rows) EXPECT_EQ(row.size(), figures.cells);
    ExpectCell(map, figures.entry);
    ExpectCell(map, figures.goal);
    ExpectCell(map, figures.other);
    // The count itself is the first index past the end. SEQUENCE_1 has 3 rows of 4 cells, so both
    // 3,0 and 0,4 have to give null instead of a neighbouring cell.
    EXPECT_EQ(map.At(figures.rows, 0), nullptr);
    EXPECT_EQ(map.At(0, figures.cells), nullptr);
  }
}

// Holds the maps to general limits without the table, going by stage number up to kStageCount, so
// a stage added to the enum is covered with no change here.
TEST(StageTileMapTest, EveryMapKeepsTheLevelRules) {
  for (int i = 0; i < GameViewUtil::kStageCount; ++i) {
    const auto stage = static_cast<Stage>(i);
    SCOPED_TRACE(std::string(EnumCommon::Name(stage)));
    auto result = StageTileMap::Load(stage);
    ASSERT_TRUE(result.ok) << result.error;
    const auto& rows = result.map.rows;
    // The limits are met exactly by present maps: JUMP_1 has 3 rows of 3 cells, MIXED_1 has 10
    // rows and MIXED_2 has 11 cells in a row.
    EXPECT_GE(rows.size(), 3u);
    EXPECT_LE(rows.size(), 10u);
    int entries = 0, goals = 0;
    for (const auto& row : rows) {
      EXPECT_GE(row.size(), 3u);
      EXPECT_LE(row.size(), 11u);
      // Rows may not be ragged; one width has to hold for the whole map.
      EXPECT_EQ(row.size(), rows[0].size());
      for (const auto& tile : row) {
        // Both conditions are booleans that add 0 or 1, so the sums are the numbers of start and
        // goal tiles over the whole map.
        entries += tile.IsEntry();
        goals += tile.kind == Kind::Goal;
        EXPECT_GE(tile.a, 0);
        EXPECT_LE(tile.a, 8);
      }
    }
    // Two starts are as wrong as none, hence an exact count and not a lower bound.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(goals, 1);
  }
}

// Checks the start yaw twice: on the real maps, and then on one-cell texts for codes that the maps
// may not use.
TEST(StageTileMapTest, StartFacingPerEntryCode) {
  for (int i = 0; i < GameViewUtil::kStageCount; ++i) {
    const auto stage = static_cast<Stage>(i);
    SCOPED_TRACE(std::string(EnumCommon::Name(stage)));
    // These two maps start on entry8 and entry4, which give yaw 0. The other maps in the table
    // start on entry2 or entry6, which give 180.
    const bool north = stage == Stage::MIXED_4 || stage == Stage::MIXED_9;
    auto result = StageTileMap::Load(stage);
    ASSERT_TRUE(result.ok);
    const Cell& entry = kMaps[i].entry;
    const StageTile* tile = result.map.At(entry.r, entry.c);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->IsEntry());
    EXPECT_EQ(tile->EntryYaw(), north ? 0 : 180);
  }
  // An empty optional means that no number, and so no yaw, can be read from the code. Such a tile
  // still parses and still counts as an entry, as the rows for entry and entryX show.
  const struct {
    const char* code;
    std::optional<int32_t> number, yaw;
  } codes[] = {
      {"entry2", 2, 180}, {"entry4", 4, 0},  {"entry6", 6, 180}, {"entry8", 8, 0},
      {"entry1", 1, 90},  {"entry7", 7, 270}, {"entry", {}, {}},   {"entryX", {}, {}},
  };
  for (const auto& c : codes) {
    // The code is spliced between two raw strings to make a map of one row with one cell, so the
    // tile is found at rows[0][0].
    auto result = StageTileMap::Parse(std::string(R"([[{"t":")") + c.code + R"(","a":0}]])");
    ASSERT_TRUE(result.ok) << c.code << ": " << result.error;
    const StageTile& tile = result.map.rows[0][0];
    EXPECT_EQ(tile.kind, Kind::Entry) << c.code;
    EXPECT_EQ(tile.entryNumber, c.number) << c.code;
    EXPECT_EQ(tile.EntryYaw(), c.yaw) << c.code;
  }
}

// An empty cell keeps a number given for its a, and is lenient where other tiles are strict.
TEST(StageTileMapTest, EmptyCellsKeepTheirAltitudesAndBuildNothing) {
  auto mixed14 = StageTileMap::Load(Stage::MIXED_14);
  ASSERT_TRUE(mixed14.ok);
  const StageTile* corner = mixed14.map.At(0, 0);
  ASSERT_NE(corner, nullptr);
  EXPECT_TRUE(corner->IsEmpty());
  // 8 is also the upper limit that EveryMapKeepsTheLevelRules allows, and here it belongs to an
  // empty cell.
  EXPECT_EQ(corner->a, 8);

  auto mixed9 = StageTileMap::Load(Stage::MIXED_9);
  ASSERT_TRUE(mixed9.ok);
  ASSERT_NE(mixed9.map.At(0, 3), nullptr);
  EXPECT_TRUE(mixed9.map.At(0, 3)->IsEmpty());
  EXPECT_EQ(mixed9.map.At(0, 3)->a, 5);

  // The altitude of an empty cell is never read, so a missing or odd one is no fault.
  auto loose = StageTileMap::Parse(R"([[{"t":"empty_"}, {"t":"empty_","a":"high"}, {"t":"normal","a":1}]])");
  ASSERT_TRUE(loose.ok) << loose.error;
  // A missing value and a string both end as 0. The same two faults on a normal tile are errors in
  // BadTextsGiveAnErrorAndNoCells.
  EXPECT_EQ(loose.map.rows[0][0].a, 0);
  EXPECT_EQ(loose.map.rows[0][1].a, 0);
  // Reading goes on properly after the two lenient cells.
  EXPECT_EQ(loose.map.rows[0][2].kind, Kind::Ground);
}

TEST(StageTileMapTest, TileCodesAndFreeWhitespace) {
  // One row with nine cells, broken up by spaces, a tab, a bare newline and a carriage return with
  // newline, also before the first bracket and after the last.
  auto result = StageTileMap::Parse(
      "\n [ [ {\"t\" : \"normal\", \"a\":0},{\"t\":\"river_\",\"a\":0}, {\"t\":\"goal__\",\"a\":3},\n"
      "\t{\"t\":\"pipe1_\",\"a\":1}, {\"t\":\"stone_\",\"a\":0}, {\"t\":\"tree__\",\"a\":2},\r\n"
      "{\"t\":\"jump__\",\"a\":4}, {\"t\":\"empty_\",\"a\":0}, {\"t\":\"entry2\",\"a\":1}] ]  ");
  ASSERT_TRUE(result.ok) << result.error;
  const Kind expected[] = {Kind::Ground, Kind::River, Kind::Goal, Kind::Pipe, Kind::Stone,
                           Kind::Tree,   Kind::Jump,  Kind::Empty, Kind::Entry};
  // The size is asserted first because the loop below indexes nine cells without checking.
  ASSERT_EQ(result.map.rows.at(0).size(), std::size(expected));
  for (size_t c = 0; c < std::size(expected); ++c) EXPECT_EQ(result.map.rows[0][c].kind, expected[c]) << c;
  EXPECT_EQ(result.map.rows[0][2].a, 3);
}

// Each text is wrong in one way, and a refusal must come with a message and an empty map.
TEST(StageTileMapTest, BadTextsGiveAnErrorAndNoCells) {
  // The texts run from no map at all, through wrong shapes, a missing or non-string t and unknown
  // codes, to bad values of a, a stray item and trailing text. Codes are case-sensitive, so Normal
  // is refused. 99999999999 is beyond a 32-bit integer, whose largest value is 2147483647, and
  // must not wrap round.
  const char* texts[] = {
      "",
      "not json",
      "{}",
      "[]",
      "[1]",
      "[[1]]",
      R"([[{"a":0}]])",
      R"([[{"t":5,"a":0}]])",
      R"([[{"t":"wall__","a":0}]])",
      R"([[{"t":"pipe2_","a":0}]])",
      R"([[{"t":"Normal","a":0}]])",
      R"([[{"t":"normal"}]])",
      R"([[{"t":"normal","a":"1"}]])",
      R"([[{"t":"normal","a":1.5}]])",
      R"([[{"t":"normal","a":-1}]])",
      R"([[{"t":"jump__","a":99999999999}]])",
      R"([[{"t":"normal","a":0}], 7])",
      R"([[{"t":"normal","a":0}]] [])",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    auto result = StageTileMap::Parse(text);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // This matters most for the last two texts: a good first row comes before the fault, and none
    // of it may be handed out.
    EXPECT_TRUE(result.map.rows.empty());
  }
  // These values lie outside the stages 0 to 38. Load has to report them as errors, and the text
  // lookup has to answer with an empty text.
  for (Stage stage : {Stage::NONE, static_cast<Stage>(-1), static_cast<Stage>(40)}) {
    auto result = StageTileMap::Load(stage);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(StageMapTexts::Get(stage).empty());
  }
}

// Simulates a text that breaks off anywhere, from nothing at all up to just before its closing
// bracket.
TEST(StageTileMapTest, EveryCutOfAMapTextIsAnError) {
  const std::string text(StageMapTexts::Get(Stage::MIXED_14));
  // Taking the last bracket and not the text's size leaves out any whitespace after it, since a
  // cut there would still be a whole map.
  const size_t end = text.find_last_of(']');
  ASSERT_NE(end, std::string::npos);
  for (size_t length = 0; length <= end; ++length) {
    // The view ends at the cut although the rest of the text follows in memory, so a parser that
    // reads past its view could wrongly succeed.
    auto result = StageTileMap::Parse(std::string_view(text).substr(0, length));
    ASSERT_FALSE(result.ok) << length;
  }
  // The whole text must parse, or the failures above would prove nothing about the cuts.
  EXPECT_TRUE(StageTileMap::Parse(text).ok);
}

}  // namespace
