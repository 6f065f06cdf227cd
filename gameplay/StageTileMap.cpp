/*
 * Turns the JSON text of a stage into a grid of typed tiles. Load fetches the compiled-in text and
 * hands it to Parse, which walks the rows and cells, sorts each tile code into a kind and checks
 * its altitude before keeping the cell. The first cell or row that breaks a rule ends the reading:
 * Fail builds a fresh result, so rows already read are dropped and the caller gets the error text
 * alone. ok is set as the very last step, so the grid counts only when ok is true.
 */
#include "gameplay/StageTileMap.h"

#include <charconv>
#include <utility>

#include "engine/io/Json.h"
#include "gameplay/StageMapTexts.h"

namespace {

struct CodeKind {
  std::string_view code;
  StageTileKind kind;
};

// Codes match in full, trailing underscores included: "river" without its underscore is an unknown
// code.
constexpr CodeKind kCodes[] = {
    {"normal", StageTileKind::Ground}, {"river_", StageTileKind::River}, {"goal__", StageTileKind::Goal},
    {"pipe1_", StageTileKind::Pipe},   {"stone_", StageTileKind::Stone}, {"tree__", StageTileKind::Tree},
    {"jump__", StageTileKind::Jump},   {"empty_", StageTileKind::Empty},
};

constexpr std::string_view kEntry = "entry";

std::optional<StageTileKind> KindOf(std::string_view code) {
  for (const auto& known : kCodes) {
    if (known.code == code) return known.kind;
  }
  // Tried after the table, so an exact code wins. The word may stand anywhere in the code:
  // "entry", "entry2" and "2entry" are all start cells.
  if (code.find(kEntry) != std::string_view::npos) return StageTileKind::Entry;
  return std::nullopt;
}

std::optional<int32_t> EntryNumberOf(std::string_view code) {
  // Cuts out each "entry" and joins what is left: "entry2" leaves "2" and "1entry2" leaves "12".
  std::string rest;
  for (size_t i = 0; i < code.size();) {
    if (code.substr(i, kEntry.size()) == kEntry) {
      i += kEntry.size();
    } else {
      rest += code[i++];
    }
  }
  int32_t number = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  // The whole rest must read as one int32_t. Plain "entry", "entry2b" and a number too large give
  // no number; the cell is still an entry, but EntryYaw then has no value.
  if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
  return number;
}

StageTileMapParseResult Fail(std::string error) {
  StageTileMapParseResult result;
  result.error = std::move(error);
  return result;
}

std::string Where(size_t r, size_t c) { return "row " + std::to_string(r) + ", cell " + std::to_string(c); }

}  // namespace

std::optional<int32_t> StageTile::EntryYaw() const {
  if (!IsEntry() || !entryNumber) return std::nullopt;
  // The % operator keeps the sign, so 4 is added before the second one: -1 gives -1, then 3, then
  // 270 degrees, while 6 gives 2 and 180.
  return ((*entryNumber % 4) + 4) % 4 * 90;
}

const StageTile* StageTileMap::At(size_t r, size_t c) const {
  // Rows may differ in length, so c is checked against its own row, after r is known to be valid.
  if (r >= rows.size() || c >= rows[r].size()) return nullptr;
  return &rows[r][c];
}

StageTileMapParseResult StageTileMap::Parse(std::string_view text) {
  JsonParseResult json = JsonParse(text);
  if (!json.ok) return Fail("stage map is not JSON: " + json.error);
  if (!json.value.IsArray()) return Fail("stage map is not an array of rows");
  // The builder measures the stage from the first row, so a map needs one.
  if (json.value.size() == 0) return Fail("stage map has no rows");

  StageTileMapParseResult result;
  for (size_t r = 0; r < json.value.size(); ++r) {
    const JsonValue& row = json.value[r];
    if (!row.IsArray()) return Fail("row " + std::to_string(r) + " of the stage map is not an array of cells");
    std::vector<StageTile> cells;
    cells.reserve(row.size());
    for (size_t c = 0; c < row.size(); ++c) {
      const JsonValue& cell = row[c];
      if (!cell.IsObject()) return Fail(Where(r, c) + " is not an object");
      const JsonValue* code = cell.Find("t");
      if (code == nullptr || !code->IsString()) return Fail(Where(r, c) + " has no tile code \"t\"");
      StageTile tile;
      tile.t = code->AsString();
      auto kind = KindOf(tile.t);
      if (!kind) return Fail(Where(r, c) + " has the unknown tile code \"" + tile.t + "\"");
      tile.kind = *kind;
      const JsonValue* altitude = cell.Find("a");
      if (tile.kind == StageTileKind::Empty) {
        // An empty cell's altitude is never read, so whatever it holds builds nothing.
        if (altitude != nullptr && altitude->IsInt()) tile.a = static_cast<int32_t>(altitude->AsInt());
      } else {
        if (altitude == nullptr || !altitude->IsInt()) return Fail(Where(r, c) + " has no whole altitude \"a\"");
        // Kept in 64 bits until the range check has passed, so a huge number cannot wrap into the
        // range in the cast.
        int64_t a = altitude->AsInt();
        if (a < 0 || a > kMaxAltitude) {
          return Fail(Where(r, c) + " has the altitude " + std::to_string(a) + ", outside 0 to " +
                      std::to_string(kMaxAltitude));
        }
        tile.a = static_cast<int32_t>(a);
      }
      if (tile.kind == StageTileKind::Entry) tile.entryNumber = EntryNumberOf(tile.t);
      cells.push_back(std::move(tile));
    }
    result.map.rows.push_back(std::move(cells));
  }
  result.ok = true;
  return result;
}

StageTileMapParseResult StageTileMap::Load(GameViewUtil::Stage stage) {
  std::string_view text = StageMapTexts::Get(stage);
  if (text.empty()) {
    std::string_view name = EnumCommon::Name(stage);
    return Fail("no stage map for " +
                (name.empty() ? "stage number " + std::to_string(static_cast<int32_t>(stage)) : std::string(name)));
  }
  return Parse(text);
}
