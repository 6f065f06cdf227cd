/*
 * Holds one program per column plus a provisional one that SaveTempCommands moves into a column.
 * The constructor enters the three columns in the map, and lookups by column use find, so a value
 * outside them yields an empty program or a warning instead of a new entry. Getters return copies,
 * so changing a result does not touch the store. Of the two removal methods, one works by whole
 * loops and the other piece by piece.
 */
#include "capture/program/VexbitModel.h"

#include <string>
#include <utility>

#include "core/channels/EnumCommon.h"
#include "core/flow/GameReset.h"
#include "engine/log/Log.h"

using Vexbit = GameViewUtil::Vexbit;
using TabState = StateModel::TabState;

namespace {
[[maybe_unused]] const bool kReset = GameReset::Register("VexbitModel", [] { VexbitModel::Instance().Reset(); });
}  // namespace

VexbitModel& VexbitModel::Instance() {
  static VexbitModel model;
  return model;
}

VexbitModel::VexbitModel() {
  for (TabState tab : tablists) currentTabCommandMap[tab] = {};
}

VexbitModel::Program VexbitModel::GetTempCommands() const { return tmpCommands; }

void VexbitModel::SetTempCommands(Program commands) { tmpCommands = std::move(commands); }

void VexbitModel::ClearTempCommands() { tmpCommands = {}; }

// The column's old program is replaced, not extended, so committing an empty provisional program
// empties the column.
void VexbitModel::SaveTempCommands(TabState tab) {
  Program* column = Column(tab, "SaveTempCommands");
  // A shot for no column is kept rather than thrown away.
  if (!column) return;
  *column = tmpCommands;
  ClearTempCommands();
}

void VexbitModel::setProgramCommands(Program commands) { currentTabCommandMap[TabState::PROGRAM] = std::move(commands); }

void VexbitModel::setACommands(Program commands) { currentTabCommandMap[TabState::A] = std::move(commands); }

void VexbitModel::setBCommands(Program commands) { currentTabCommandMap[TabState::B] = std::move(commands); }

VexbitModel::Program VexbitModel::GetCommands(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(tablists.size())) return {};
  return GetCommands(tablists[static_cast<size_t>(index)]);
}

VexbitModel::Program VexbitModel::GetCommands(TabState tab) const {
  auto it = currentTabCommandMap.find(tab);
  return it == currentTabCommandMap.end() ? Program{} : it->second;
}

VexbitModel::Program VexbitModel::GetProgramCommands() const { return GetCommands(TabState::PROGRAM); }

VexbitModel::Program VexbitModel::GetACommands() const { return GetCommands(TabState::A); }

VexbitModel::Program VexbitModel::GetBCommands() const { return GetCommands(TabState::B); }

bool VexbitModel::HasProgramCommand() const { return !GetProgramCommands().empty(); }

bool VexbitModel::HasACommand() const { return !GetACommands().empty(); }

bool VexbitModel::HasBCommand() const { return !GetBCommands().empty(); }

// Any negative index means all columns here, whereas GetCommands returns an empty program for it;
// an index of 3 or more changes nothing.
void VexbitModel::SetCommands(const Program& commands, int32_t index) {
  if (index < 0) {
    for (TabState tab : tablists) currentTabCommandMap[tab] = commands;
    return;
  }
  if (index >= static_cast<int32_t>(tablists.size())) {
    LogWarning("VexbitModel SetCommands: no column at index " + std::to_string(index));
    return;
  }
  currentTabCommandMap[tablists[static_cast<size_t>(index)]] = commands;
}

void VexbitModel::ClearCommands(int32_t index) { SetCommands(Program{}, index); }

void VexbitModel::Reset() {
  ClearCommands(-1);
  ClearTempCommands();
}

// The program is split into units of first index and length. UP, SLANT_RIGHT, LEFT, SLANT_LEFT
// gives {0, 1} and {1, 3}, so one call removes the whole loop and leaves UP.
void VexbitModel::ClearPrevOneCommand(TabState tab) {
  Program* column = Column(tab, "ClearPrevOneCommand");
  if (!column) return;

  struct Unit {
    size_t first;
    size_t length;
  };
  std::vector<Unit> units;
  bool inLoop = false;
  size_t loopStart = 0;
  bool hasLoopStart = false;
  const Program& program = *column;
  for (size_t i = 0; i < program.size(); ++i) {
    if (program[i] == Vexbit::TRINDLE_SLANT_RIGHT) {
      loopStart = i;
      hasLoopStart = true;
      inLoop = true;
    } else if (program[i] == Vexbit::TRINDLE_SLANT_LEFT) {
      // An end with no start anywhere before it breaks the store's invariant; it is a unit of its own.
      if (hasLoopStart)
        units.push_back({loopStart, i - loopStart + 1});
      else
        units.push_back({i, 1});
      inLoop = false;
    } else if (!inLoop) {
      units.push_back({i, 1});
    }
  }
  // An empty column, or one holding just an unclosed loop, stays as it is.
  if (units.empty()) return;

  const Unit& last = units.back();
  Program rest(program.begin(), program.begin() + static_cast<std::ptrdiff_t>(last.first));
  // Anything after the last unit belongs to a loop that has not been closed, and it is kept: UP,
  // SLANT_RIGHT, LEFT loses UP and keeps the other two.
  rest.insert(rest.end(), program.begin() + static_cast<std::ptrdiff_t>(last.first + last.length), program.end());
  *column = std::move(rest);
}

// Counts pieces, not loops, so SLANT_RIGHT, LEFT, SLANT_LEFT with a num of 1 becomes SLANT_RIGHT,
// LEFT. A num of 0 or less removes nothing, and one beyond the length empties the column.
void VexbitModel::ClearPrevRegisteredCommands(TabState tab, int32_t num) {
  Program* column = Column(tab, "ClearPrevRegisteredCommands");
  if (!column) return;
  Program rest = *column;
  for (int32_t n = 0; n < num && !rest.empty(); ++n) rest.pop_back();
  *column = std::move(rest);
}

// The pointer leads into the map itself, so writes through it change the store; it stays valid as
// long as the column's entry is not erased, which no method here does.
VexbitModel::Program* VexbitModel::Column(TabState tab, const char* operation) {
  auto it = currentTabCommandMap.find(tab);
  if (it == currentTabCommandMap.end()) {
    LogWarning(std::string("VexbitModel ") + operation + ": no column " + std::to_string(static_cast<int32_t>(tab)));
    return nullptr;
  }
  return &it->second;
}
