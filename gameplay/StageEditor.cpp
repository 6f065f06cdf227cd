/*
 * Builds the field of a stage out of pooled tiles. Wake fills the lookup tables from the pools and
 * map texts, so it must run before generateField, which switches every tile off, parses the
 * stage's text and places a column of blocks for each cell that is not empty. Along the way it
 * records the start pose and the four framing points that the getters return. Those values belong
 * to the last field built, so they are to be read after generateField.
 */
#include "gameplay/StageEditor.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "gameplay/StageMapTexts.h"
#include "gameplay/StageTileMap.h"

namespace Game {

namespace {

// Depth of the framing box from the number of rows.
int BoundaryRows(int rows) {
  // Grows in steps and never shrinks as rows are added: 3 and 4 rows give 6, 5 and 6 give 7, and 7
  // gives 8.
  if (rows <= 3) return 6;
  if (rows <= 5) return rows + 2;
  return rows + 1;
}

// Width of the framing box from the number of cells of the first row.
int BoundaryCells(int cells) {
  // The result levels off in the middle: 3 cells give 5, while 4, 5 and 6 cells all give 6, and
  // from there the width equals the count. No cells give 2.
  if (cells <= 4) return cells + 2;
  if (cells == 5) return 6;
  return cells;
}

}  // namespace

// Copies the pool pointers into the tables, so the pools must be assigned before this runs; one
// assigned later is not seen through the tables.
void StageEditor::Wake() {
  allPools = {Normal_, NormalH, River__, RiverH_, Goal___, GoalH__, Tree___, TreeH__, Pipe1__,
              Pipe1H_, Stone__, StoneH_, Jump___, JumpH__, Ground_, GrounH_, RiverG_};
  // Ground_, GrounH_ and RiverG_ have no code here because generateField picks them directly for
  // the blocks under a top tile. The keys must match the map's codes exactly, underscores
  // included.
  topCubePoolsDic = {
      {"normal", {Normal_, NormalH}}, {"river_", {River__, RiverH_}}, {"goal__", {Goal___, GoalH__}},
      {"pipe1_", {Pipe1__, Pipe1H_}}, {"stone_", {Stone__, StoneH_}}, {"tree__", {Tree___, TreeH__}},
      {"jump__", {Jump___, JumpH__}},
  };
  // Cleared first so that a second call starts afresh. The loop covers every number below
  // kStageCount, which makes the lookup in generateField fail only for a stage outside that range.
  stageToJsonDic.clear();
  for (int32_t s = 0; s < GameViewUtil::kStageCount; ++s) {
    auto stage = static_cast<GameViewUtil::Stage>(s);
    stageToJsonDic[stage] = StageMapTexts::Get(stage);
  }
}

// Null means that the pool is missing, which is logged here, or that the pool could not make a
// copy. Callers test for it and leave that one block out while the rest of the field is still
// built.
GameObject* StageEditor::Take(Pool* pool, const char* what) {
  if (!pool) {
    LogError(std::string("stage builder has no pool for ") + what);
    return nullptr;
  }
  return pool->GetInstance();
}

// Works through the map cell by cell and stacks top tile, base and fillers for each. A missing or
// unreadable map returns early: the field is then empty, but the start pose and the framing points
// still describe the stage built before.
void StageEditor::generateField(GameViewUtil::Stage stage) {
  // Returns all tiles to their pools before any is taken, so GetInstance can reuse them instead of
  // making new copies.
  for (Pool* pool : allPools) {
    if (pool) pool->DeactiveAll();
  }
  auto text = stageToJsonDic.find(stage);
  if (text == stageToJsonDic.end()) {
    LogError("stage builder has no map for stage " + std::to_string(static_cast<int32_t>(stage)));
    return;
  }
  StageTileMapParseResult parsed = StageTileMap::Parse(text->second);
  if (!parsed.ok) {
    LogError("stage builder cannot read the map of " + std::string(EnumCommon::Name(stage)) + ": " + parsed.error);
    return;
  }
  const auto& rows = parsed.map.rows;
  const int R = static_cast<int>(rows.size());
  // Highest altitude among the cells that are not empty, starting from 0; it becomes the height of
  // the far framing point.
  int M = 0;
  for (int r = 0; r < R; ++r) {
    const int C = static_cast<int>(rows[r].size());
    for (int c = 0; c < C; ++c) {
      const StageTile& cell = rows[r][c];
      // Skipped before the altitude is looked at, because empty cells can carry one. In MIXED_14
      // some empty cells say 8 while the highest real tile is at 2, so the field's height is 2.
      if (cell.IsEmpty()) continue;
      const int a = cell.a;
      // Tiles lie 2 units apart and the field is centred on the origin. A row of 4 cells gets x =
      // -3, -1, 1, 3, and 3 rows get z = 2, 0, -2, so the first row lies at the largest z. The
      // count is taken per row, so each row is centred by its own length.
      const float x = static_cast<float>(2 * c + 1 - C);
      const float z = static_cast<float>(R - 1 - 2 * r);
      M = std::max(M, a);
      if (cell.IsEntry()) {
        // The start pose changes only when the entry has a direction; otherwise the previous one
        // remains. Should a map hold several such entries, the last one read wins.
        if (auto yaw = cell.EntryYaw()) {
          zubzubRotate = Vector3(0, static_cast<float>(*yaw), 0);
          zubzubPos = Vector3(x, static_cast<float>(a), z);
        }
      }
      // Entry codes such as entry2 are not in the pool table; the start cell is drawn with a
      // normal tile.
      const std::string_view code = cell.IsEntry() ? std::string_view("normal") : std::string_view(cell.t);
      auto pools = topCubePoolsDic.find(code);
      // An unknown code drops the whole column, base and fillers included, and the loop goes on
      // with the next cell. Its altitude has already counted towards the height.
      if (pools == topCubePoolsDic.end()) {
        LogError("stage builder has no tile for the code \"" + cell.t + "\"");
        continue;
      }
      const bool river = cell.kind == StageTileKind::River;
      const bool jump = cell.kind == StageTileKind::Jump;
      // Altitude 0 uses the first pool of the pair, any other altitude the second.
      if (GameObject* top = Take(pools->second[a == 0 ? 0 : 1], cell.t.c_str())) {
        // Mirrors river tiles in a checkerboard manner: the x scale is -1 on even cells and the z
        // scale is -1 on odd rows. The first cell of the first row gets (-1, 1, 1) and its
        // neighbour (1, 1, 1). The scale is set in full each time, so a reused tile does not keep
        // the one from its previous place.
        if (river) top->transform()->SetLocalScale(Vector3(c % 2 == 0 ? -1.f : 1.f, 1, r % 2 == 0 ? 1.f : -1.f));
        float y = static_cast<float>(a);
        // River tops sit lower than other tops: altitude 0 gives y = -2, altitude 1 gives 0 and
        // altitude 3 gives 2.
        if (river) y = a == 0 ? -2.f : static_cast<float>(a - 1);
        top->transform()->SetPosition(Vector3(x, y, z));
      }
      // A cell at ground level consists of its top tile alone.
      if (a < 1) continue;
      // A jump tile always has one empty level right below it.
      if (!(jump && a == 1)) {
        // One base at y = 0 under each raised tile. A jump tile at altitude 1 gets none, because
        // level 0 is the one that must stay empty below it.
        if (GameObject* base = Take(river ? RiverG_ : Ground_, river ? "RiverG_" : "Ground_"))
          base->transform()->SetPosition(Vector3(x, 0, z));
      }
      // Fills the levels between base and top. A normal tile at altitude 3 has its base at 0,
      // fillers at 1 and 2 and its top at 3; at altitude 1 the loop does not run.
      for (int i = 1; i <= a - 1; ++i) {
        // Leaves the gap under a jump tile: at altitude 3 there is a base at 0 and a filler at 1,
        // level 2 stays empty and the top is at 3.
        if (jump && i == a - 1) continue;
        if (GameObject* filler = Take(GrounH_, "GrounH_"))
          filler->transform()->SetPosition(Vector3(x, static_cast<float>(i), z));
      }
    }
  }
  const int R2 = BoundaryRows(R);
  // The width comes from the first row alone; longer rows further down do not widen the box. A map
  // without rows counts as 0 cells, which avoids reading a first row that does not exist.
  const int C2 = BoundaryCells(R > 0 ? static_cast<int>(rows[0].size()) : 0);
  // LOOP_2 has 5 rows of 5 cells and reaches altitude 2, so the depth is 7 and the width 6. The
  // points become (0, 2, 7), (0, 0, -7), (6, 0, 0) and (-6, 0, 0); only the far one is raised.
  boundaryPos = {Vector3(0, static_cast<float>(M), static_cast<float>(R2)), Vector3(0, 0, static_cast<float>(-R2)),
                 Vector3(static_cast<float>(C2), 0, 0), Vector3(static_cast<float>(-C2), 0, 0)};
  // The character may probe the new field before the next physics pass.
  Physics::SyncTransforms();
}

// Shifts a copy, so repeated calls do not add up and the stored points stay centred. The y and z
// of the camera position are ignored.
std::array<Vector3, 4> StageEditor::GetBoundaryPos(Vector3 camPos) const {
  std::array<Vector3, 4> shifted = boundaryPos;
  for (Vector3& p : shifted) p += Vector3(camPos.x, 0, 0);
  return shifted;
}

}  // namespace Game
