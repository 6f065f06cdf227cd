/*
 * Holds the maps of all stages as text built into the program and hands them out by stage number.
 * Each map is a list of rows, and each cell has a six-character tile code "t" and an altitude "a".
 * StageEditor fetches every text in its Wake and parses one only when that stage is built, so a
 * mistake inside a map shows up at that moment and not at start-up. The position in the table is
 * the stage's number: a map added or moved in the middle shifts every later stage to another map.
 */
#include "gameplay/StageMapTexts.h"

#include <array>

namespace {

// One map text per stage in stage order: rows from the north edge, cells from west to east.
constexpr std::array<std::string_view, GameViewUtil::kStageCount> kTexts = {
    // SEQUENCE_1
    R"([
  [{"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}],
  [{"t":"normal","a":0}, {"t":"entry2","a":0}, {"t":"goal__","a":0}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}]
])",
    // SEQUENCE_2
    R"([
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"goal__","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}]
])",
    // SEQUENCE_3
    R"([
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"tree__","a":0}, {"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"goal__","a":0}, {"t":"river_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}]
])",
    // SEQUENCE_4
    R"([
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"goal__","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}]
])",
    // SEQUENCE_5
    R"([
  [{"t":"empty_","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"empty_","a":0}],
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"goal__","a":0}],
  [{"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}]
])",
    // SEQUENCE_6
    R"([
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"stone_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"stone_","a":0}, {"t":"goal__","a":0}, {"t":"stone_","a":0}, {"t":"empty_","a":0}],
  [{"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"entry2","a":0}, {"t":"stone_","a":0}],
  [{"t":"empty_","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"stone_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}]
])",
    // SEQUENCE_7
    R"([
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"tree__","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"entry2","a":0}, {"t":"river_","a":0}, {"t":"tree__","a":0}],
  [{"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"tree__","a":0}],
  [{"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"goal__","a":0}, {"t":"river_","a":0}, {"t":"tree__","a":0}]
])",
    // SEQUENCE_8
    R"([
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"goal__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}]
])",
    // LOOP_1
    R"([
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"goal__","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}]
])",
    // LOOP_2
    R"([
  [{"t":"tree__","a":0}, {"t":"normal","a":1}, {"t":"entry2","a":2}, {"t":"normal","a":1}, {"t":"tree__","a":0}],
  [{"t":"normal","a":0}, {"t":"tree__","a":1}, {"t":"normal","a":2}, {"t":"tree__","a":1}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"normal","a":1}, {"t":"normal","a":2}, {"t":"normal","a":1}, {"t":"tree__","a":0}],
  [{"t":"normal","a":0}, {"t":"tree__","a":1}, {"t":"normal","a":2}, {"t":"tree__","a":1}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"normal","a":1}, {"t":"goal__","a":2}, {"t":"normal","a":1}, {"t":"tree__","a":0}]
])",
    // LOOP_3
    R"([
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"pipe1_","a":0}, {"t":"pipe1_","a":0}],
  [{"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"pipe1_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"goal__","a":0}]
])",
    // LOOP_4
    R"([
  [{"t":"normal","a":3}, {"t":"pipe1_","a":3}, {"t":"normal","a":2}, {"t":"pipe1_","a":1}, {"t":"goal__","a":0}],
  [{"t":"pipe1_","a":3}, {"t":"pipe1_","a":2}, {"t":"pipe1_","a":1}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":2}, {"t":"pipe1_","a":1}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}],
  [{"t":"pipe1_","a":1}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}]
])",
    // LOOP_5
    R"([
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"empty_","a":0}, {"t":"goal__","a":0}],
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}]
])",
    // LOOP_6
    R"([
  [{"t":"stone_","a":4}, {"t":"stone_","a":3}, {"t":"normal","a":2}, {"t":"normal","a":2}, {"t":"normal","a":2}, {"t":"goal__","a":2}],
  [{"t":"stone_","a":4}, {"t":"stone_","a":3}, {"t":"normal","a":2}, {"t":"tree__","a":1}, {"t":"tree__","a":1}, {"t":"tree__","a":0}],
  [{"t":"stone_","a":3}, {"t":"normal","a":2}, {"t":"normal","a":2}, {"t":"tree__","a":1}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"stone_","a":3}, {"t":"normal","a":2}, {"t":"tree__","a":1}, {"t":"normal","a":1}, {"t":"normal","a":0}, {"t":"stone_","a":0}],
  [{"t":"normal","a":2}, {"t":"normal","a":2}, {"t":"tree__","a":1}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"stone_","a":0}],
  [{"t":"normal","a":2}, {"t":"tree__","a":1}, {"t":"normal","a":1}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"stone_","a":0}],
  [{"t":"entry2","a":2}, {"t":"tree__","a":1}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"stone_","a":0}, {"t":"stone_","a":0}]
])",
    // LOOP_7
    R"([
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"goal__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}]
])",
    // LOOP_8
    R"([
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}],
  [{"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"goal__","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"tree__","a":0}]
])",
    // IF_1
    R"([
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"goal__","a":0}],
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}]
])",
    // IF_2
    R"([
  [{"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}],
  [{"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}],
  [{"t":"entry2","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}],
  [{"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"goal__","a":1}],
  [{"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}],
  [{"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":0}]
])",
    // IF_3
    R"([
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"goal__","a":0}],
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"pipe1_","a":0}, {"t":"pipe1_","a":0}],
  [{"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"pipe1_","a":0}, {"t":"pipe1_","a":0}, {"t":"pipe1_","a":0}],
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"pipe1_","a":0}, {"t":"pipe1_","a":0}, {"t":"pipe1_","a":0}, {"t":"pipe1_","a":0}]
])",
    // IF_4
    R"([
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}],
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}],
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}],
  [{"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}],
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"goal__","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}]
])",
    // IF_5
    R"([
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"goal__","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"entry2","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}]
])",
    // IF_6
    R"([
  [{"t":"tree__","a":4}, {"t":"tree__","a":3}, {"t":"tree__","a":2}, {"t":"tree__","a":1}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"entry2","a":4}, {"t":"normal","a":3}, {"t":"normal","a":2}, {"t":"normal","a":1}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"goal__","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}]
])",
    // JUMP_1
    R"([
  [{"t":"entry2","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}],
  [{"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"goal__","a":0}]
])",
    // JUMP_2
    R"([
  [{"t":"goal__","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"jump__","a":3}, {"t":"normal","a":2}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":3}, {"t":"normal","a":2}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":2}, {"t":"normal","a":2}],
  [{"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":2}, {"t":"normal","a":2}],
  [{"t":"entry2","a":1}, {"t":"jump__","a":1}, {"t":"normal","a":1}, {"t":"jump__","a":1}, {"t":"jump__","a":2}, {"t":"normal","a":2}]
])",
    // MIXED_1
    R"([
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"goal__","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"entry2","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}]
])",
    // MIXED_2
    R"([
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"stone_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"pipe1_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"goal__","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":1}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"entry2","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":1}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"pipe1_","a":1}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}]
])",
    // MIXED_3
    R"([
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":7}, {"t":"normal","a":7}, {"t":"normal","a":7}, {"t":"normal","a":7}, {"t":"normal","a":7}, {"t":"normal","a":7}, {"t":"normal","a":7}, {"t":"goal__","a":7}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":6}, {"t":"normal","a":6}, {"t":"normal","a":6}, {"t":"normal","a":6}, {"t":"normal","a":6}, {"t":"normal","a":6}, {"t":"normal","a":6}, {"t":"jump__","a":6}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":5}, {"t":"normal","a":5}, {"t":"normal","a":5}, {"t":"normal","a":5}, {"t":"normal","a":5}, {"t":"normal","a":5}, {"t":"jump__","a":5}, {"t":"normal","a":5}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":4}, {"t":"normal","a":4}, {"t":"normal","a":4}, {"t":"normal","a":4}, {"t":"normal","a":4}, {"t":"jump__","a":4}, {"t":"normal","a":4}, {"t":"normal","a":4}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"jump__","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":2}, {"t":"normal","a":2}, {"t":"normal","a":2}, {"t":"jump__","a":2}, {"t":"normal","a":2}, {"t":"normal","a":2}, {"t":"normal","a":2}, {"t":"normal","a":2}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"jump__","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"entry2","a":0}, {"t":"jump__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}]
])",
    // MIXED_4
    R"([
  [{"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}],
  [{"t":"normal","a":3}, {"t":"goal__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"stone_","a":0}, {"t":"normal","a":3}],
  [{"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":0}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}],
  [{"t":"normal","a":3}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"normal","a":3}],
  [{"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":0}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"normal","a":3}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"entry8","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}]
])",
    // MIXED_5
    R"([
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"goal__","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}]
])",
    // MIXED_6
    R"([
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}],
  [{"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"empty_","a":0}, {"t":"goal__","a":0}, {"t":"normal","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"jump__","a":0}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}]
])",
    // MIXED_7
    R"([
  [{"t":"entry2","a":5}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"empty_","a":0}, {"t":"goal__","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}]
])",
    // MIXED_8
    R"([
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"empty_","a":0}, {"t":"jump__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":0}],
  [{"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}],
  [{"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"empty_","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"normal","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"goal__","a":0}]
])",
    // MIXED_9
    R"([
  [{"t":"jump__","a":5}, {"t":"empty_","a":0}, {"t":"tree__","a":5}, {"t":"empty_","a":5}, {"t":"goal__","a":5}, {"t":"empty_","a":0}, {"t":"jump__","a":5}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":4}, {"t":"empty_","a":0}, {"t":"empty_","a":4}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"jump__","a":5}, {"t":"jump__","a":4}, {"t":"empty_","a":4}, {"t":"empty_","a":5}, {"t":"empty_","a":4}, {"t":"jump__","a":4}, {"t":"jump__","a":5}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":4}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"jump__","a":4}, {"t":"jump__","a":3}, {"t":"empty_","a":4}, {"t":"jump__","a":3}, {"t":"jump__","a":4}, {"t":"empty_","a":4}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"jump__","a":3}, {"t":"jump__","a":2}, {"t":"jump__","a":3}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"entry4","a":3}, {"t":"jump__","a":2}, {"t":"normal","a":3}, {"t":"empty_","a":0}, {"t":"empty_","a":0}]
])",
    // MIXED_10
    R"([
  [{"t":"empty_","a":0}, {"t":"empty_","a":1}, {"t":"empty_","a":1}, {"t":"empty_","a":0}, {"t":"empty_","a":3}, {"t":"empty_","a":0}, {"t":"normal","a":4}, {"t":"entry2","a":5}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":1}, {"t":"empty_","a":1}, {"t":"normal","a":3}, {"t":"normal","a":3}, {"t":"empty_","a":1}, {"t":"jump__","a":3}, {"t":"normal","a":4}],
  [{"t":"jump__","a":1}, {"t":"empty_","a":1}, {"t":"jump__","a":1}, {"t":"normal","a":2}, {"t":"empty_","a":1}, {"t":"tree__","a":3}, {"t":"empty_","a":1}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":1}, {"t":"empty_","a":1}, {"t":"empty_","a":1}, {"t":"tree__","a":2}, {"t":"empty_","a":1}, {"t":"normal","a":3}, {"t":"empty_","a":3}],
  [{"t":"tree__","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"empty_","a":1}, {"t":"normal","a":2}, {"t":"normal","a":3}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":1}, {"t":"empty_","a":0}, {"t":"normal","a":0}, {"t":"normal","a":1}, {"t":"empty_","a":1}, {"t":"jump__","a":1}, {"t":"empty_","a":3}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"normal","a":1}, {"t":"empty_","a":0}, {"t":"empty_","a":3}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":1}, {"t":"goal__","a":1}, {"t":"empty_","a":1}, {"t":"jump__","a":1}, {"t":"empty_","a":0}, {"t":"empty_","a":0}]
])",
    // MIXED_11
    R"([
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"jump__","a":5}, {"t":"normal","a":4}, {"t":"goal__","a":5}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"jump__","a":4}, {"t":"jump__","a":4}, {"t":"normal","a":4}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"jump__","a":3}, {"t":"jump__","a":3}, {"t":"normal","a":3}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"jump__","a":2}, {"t":"jump__","a":2}, {"t":"normal","a":2}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":0}, {"t":"jump__","a":1}, {"t":"jump__","a":1}, {"t":"normal","a":1}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}],
  [{"t":"tree__","a":0}, {"t":"jump__","a":0}, {"t":"entry2","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}, {"t":"empty_","a":0}]
])",
    // MIXED_12
    R"([
  [{"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}],
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}],
  [{"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}],
  [{"t":"goal__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}],
  [{"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"tree__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}]
])",
    // MIXED_13
    R"([
  [{"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"entry2","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"normal","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"normal","a":0}, {"t":"goal__","a":0}]
])",
    // MIXED_14
    R"([
  [{"t":"empty_","a":8}, {"t":"empty_","a":8}, {"t":"empty_","a":8}, {"t":"empty_","a":8}, {"t":"empty_","a":8}, {"t":"jump__","a":1}, {"t":"river_","a":0}, {"t":"jump__","a":1}, {"t":"empty_","a":8}, {"t":"empty_","a":0}],
  [{"t":"empty_","a":8}, {"t":"empty_","a":8}, {"t":"jump__","a":0}, {"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"normal","a":2}, {"t":"jump__","a":2}, {"t":"river_","a":0}, {"t":"normal","a":2}, {"t":"goal__","a":2}],
  [{"t":"empty_","a":8}, {"t":"empty_","a":8}, {"t":"normal","a":1}, {"t":"jump__","a":1}, {"t":"river_","a":0}, {"t":"normal","a":1}, {"t":"normal","a":1}, {"t":"jump__","a":1}, {"t":"empty_","a":8}, {"t":"empty_","a":8}],
  [{"t":"entry2","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"jump__","a":0}, {"t":"empty_","a":8}, {"t":"empty_","a":8}, {"t":"empty_","a":0}, {"t":"empty_","a":8}, {"t":"empty_","a":0}]
])",
    // MIXED_15
    R"([
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"normal","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"normal","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"jump__","a":0}, {"t":"goal__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"entry6","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"jump__","a":0}, {"t":"river_","a":0}],
  [{"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}, {"t":"river_","a":0}]
])",
};

}  // namespace

// Returns a view into constant data that lives as long as the program, so callers such as
// StageEditor can keep it without copying the text or freeing anything. The text is handed out as
// written; whether it is a valid map is decided by StageTileMap::Parse. The table's size is
// kStageCount, so too many texts do not compile, whereas too few do: the last stages would then
// get an empty view although their numbers are in range.
std::string_view StageMapTexts::Get(GameViewUtil::Stage stage) {
  auto n = static_cast<int32_t>(stage);
  // Checks both ends before the table is indexed. A negative number turned into size_t would
  // become a huge index, and kStageCount itself is already one past the last text. A stage outside
  // the range gets an empty view and no error, so a caller that passes arbitrary numbers has to
  // test for it; the loop in StageEditor::Wake stays within the range.
  if (n < 0 || n >= GameViewUtil::kStageCount) return {};
  // Number 0 gives the text of SEQUENCE_1, 8 that of LOOP_1 and 16 that of IF_1, as the sequence
  // and loop courses take eight places each. The conversion to size_t keeps the value, since the
  // check above leaves only numbers from 0 to kStageCount - 1.
  return kTexts[static_cast<size_t>(n)];
}
