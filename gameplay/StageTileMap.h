#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels/GameViewUtil.h"

// What a tile code stands for.
enum class StageTileKind { Ground, River, Goal, Pipe, Stone, Tree, Jump, Empty, Entry };

// One cell of a stage's tile map.
struct StageTile {
  // The tile code as written in the map ("normal", "river_", ..., "entry2").
  std::string t;
  // Height level above the lowest ground; ignored for empty cells.
  int32_t a = 0;
  // What the code stands for; any code containing "entry" is the start cell, built as ground.
  StageTileKind kind = StageTileKind::Empty;
  // The number after "entry" of an entry code, when it reads as one.
  std::optional<int32_t> entryNumber;

  // True for a cell that builds no tile.
  bool IsEmpty() const { return kind == StageTileKind::Empty; }
  // True for the character's start cell.
  bool IsEntry() const { return kind == StageTileKind::Entry; }
  // The character's start yaw in degrees for an entry cell: (N mod 4) x 90, 0 facing north, 180 south.
  std::optional<int32_t> EntryYaw() const;
};

struct StageTileMapParseResult;

// A stage's grid of tiles: row 0 is the north edge, cells run from west to east.
struct StageTileMap {
  // Highest altitude a map may give a tile; keeps a bad text from asking the builder for endless blocks.
  static constexpr int32_t kMaxAltitude = 32;

  // The rows of cells, north first.
  std::vector<std::vector<StageTile>> rows;

  // Number of rows.
  size_t RowCount() const { return rows.size(); }
  // The cell at row r, column c; nullptr outside the grid.
  const StageTile* At(size_t r, size_t c) const;

  // Reads a map text; a text that is not a map gives an error and no cells, never a crash.
  static StageTileMapParseResult Parse(std::string_view text);
  // Reads the compiled-in map of a stage; `NONE` and unknown stages give an error.
  static StageTileMapParseResult Load(GameViewUtil::Stage stage);
};

// The outcome of reading a map: ok with the grid, or an error text.
struct StageTileMapParseResult {
  bool ok = false;
  StageTileMap map;
  std::string error;
};
