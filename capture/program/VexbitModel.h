#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "core/flow/StateModel.h"

// The game screen's program store: the committed program of each column and the provisional program of the last
// shot. Every change stores a new program; main thread only.
class VexbitModel {
 public:
  using Program = std::vector<GameViewUtil::Vexbit>;

  // The provisional program of the last shot.
  Program tmpCommands;
  // The committed program of each column.
  std::map<StateModel::TabState, Program> currentTabCommandMap;
  // The column order, so that list index 0, 1 and 2 name the three columns.
  static constexpr std::array<StateModel::TabState, 3> tablists = {
      StateModel::TabState::PROGRAM, StateModel::TabState::A, StateModel::TabState::B};

  // The process-wide store, created on first use.
  static VexbitModel& Instance();

  // Starts with three empty columns and no provisional program.
  VexbitModel();

  // The provisional program.
  Program GetTempCommands() const;
  // Replaces the provisional program.
  void SetTempCommands(Program commands);
  // Empties the provisional program.
  void ClearTempCommands();
  // Commits the shot: the column gets the provisional program, which is then emptied.
  void SaveTempCommands(StateModel::TabState tab);

  // Replace one column's program.
  void setProgramCommands(Program commands);
  void setACommands(Program commands);
  void setBCommands(Program commands);

  // The program of the column at list index 0 (PROGRAM), 1 (A) or 2 (B); empty for any other index.
  Program GetCommands(int32_t index) const;
  // The program of a column; empty for a value that names no column.
  Program GetCommands(StateModel::TabState tab) const;
  // One column's program.
  Program GetProgramCommands() const;
  Program GetACommands() const;
  Program GetBCommands() const;
  // True when that column holds at least one piece.
  bool HasProgramCommand() const;
  bool HasACommand() const;
  bool HasBCommand() const;

  // Gives every column the program when the index is below 0, otherwise the column at that list index.
  void SetCommands(const Program& commands, int32_t index);
  // SetCommands with an empty program.
  void ClearCommands(int32_t index);
  // Empties every column and the provisional program.
  void Reset();

  // Removes the last unit of a column's program; a whole loop is one unit, a piece of an unclosed loop none.
  void ClearPrevOneCommand(StateModel::TabState tab);
  // Removes the last num pieces of a column's program, one piece at a time.
  void ClearPrevRegisteredCommands(StateModel::TabState tab, int32_t num);

 private:
  // The stored program of a column, or nullptr (with a warning) for a value that names no column.
  Program* Column(StateModel::TabState tab, const char* operation);
};
