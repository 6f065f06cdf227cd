/*
 * Defines the enums shared by the game code and gives each a table of names, which EnumCommon uses
 * to turn values into text and back. A value's number is its index into that table, so the enum
 * and its name list must have the same entries in the same order.
 */
#pragma once
#include "core/channels/EnumCommon.h"

// Holder of the play vocabularies: pieces, stages, actions, run states, tiles, courses.
struct GameViewUtil {
  enum class Vexbit : int32_t {
    TRINDLE_UP, TRINDLE_DOWN, TRINDLE_RIGHT, TRINDLE_LEFT, TRINDLE_SLANT_LEFT, TRINDLE_SLANT_RIGHT, HEART_KELMO
  };
  // The numbers run through the courses in play order, and StageInfo steps to the next stage by
  // adding 1. A new stage goes before NONE and also needs its name below, a higher kStageCount and
  // a row in the weight table of StarData at the same position.
  enum class Stage : int32_t {
    SEQUENCE_1, SEQUENCE_2, SEQUENCE_3, SEQUENCE_4, SEQUENCE_5, SEQUENCE_6, SEQUENCE_7, SEQUENCE_8,
    LOOP_1, LOOP_2, LOOP_3, LOOP_4, LOOP_5, LOOP_6, LOOP_7, LOOP_8,
    IF_1, IF_2, IF_3, IF_4, IF_5, IF_6,
    JUMP_1, JUMP_2,
    MIXED_1, MIXED_2, MIXED_3, MIXED_4, MIXED_5, MIXED_6, MIXED_7, MIXED_8, MIXED_9, MIXED_10,
    MIXED_11, MIXED_12, MIXED_13, MIXED_14, MIXED_15,
    NONE
  };
  enum class GameState : int32_t { WAITING, PLAYING, SUCCESS_1, SUCCESS_2, SUCCESS_3, FAIL };
  enum class ZubzubAction : int32_t { WALK, LOOK_NORTH, LOOK_SOUTH, LOOK_EAST, LOOK_WEST, LOOP_START, LOOP_END, PRE_FAIL };
  enum class CubeTypeTag : int32_t { Ground, GoalGround, Tree, Jump, PipeH, PipeV, Stone, River, Wall };
  // StageInfo matches these names against the start of the stage names, so a course must be
  // spelled as in its stages: LOOP for LOOP_1.
  enum class SnackType : int32_t { SEQUENCE, LOOP, IF, JUMP, MIXED, NONE };
  enum class ZubzubScale : int32_t { LARGE, NORMAL, SMALL };
  enum class ZubzubStarAction : int32_t { MOVE_LEFT, MOVE_RIGHT, MOVE_UP, MOVE_DOWN, JUMP_DWON, JUMP_FORWARD, JUMP_UP };

  // Number of playable stages; `Stage::NONE` is this number.
  static constexpr int32_t kStageCount = 39;
};

// The enum's count is taken from the number of names given here. A forgotten name would shift the
// ones after it and leave the last value outside the range, with an empty name.
VEXBIT_ENUM_NAMES(GameViewUtil::Vexbit, "TRINDLE_UP", "TRINDLE_DOWN", "TRINDLE_RIGHT", "TRINDLE_LEFT",
                  "TRINDLE_SLANT_LEFT", "TRINDLE_SLANT_RIGHT", "HEART_KELMO");
// Has 40 names, one more than kStageCount, because NONE is listed too; loops over the playable
// stages use kStageCount instead.
VEXBIT_ENUM_NAMES(GameViewUtil::Stage, "SEQUENCE_1", "SEQUENCE_2", "SEQUENCE_3", "SEQUENCE_4", "SEQUENCE_5",
                  "SEQUENCE_6", "SEQUENCE_7", "SEQUENCE_8", "LOOP_1", "LOOP_2", "LOOP_3", "LOOP_4", "LOOP_5",
                  "LOOP_6", "LOOP_7", "LOOP_8", "IF_1", "IF_2", "IF_3", "IF_4", "IF_5", "IF_6", "JUMP_1", "JUMP_2",
                  "MIXED_1", "MIXED_2", "MIXED_3", "MIXED_4", "MIXED_5", "MIXED_6", "MIXED_7", "MIXED_8", "MIXED_9",
                  "MIXED_10", "MIXED_11", "MIXED_12", "MIXED_13", "MIXED_14", "MIXED_15", "NONE");
VEXBIT_ENUM_NAMES(GameViewUtil::GameState, "WAITING", "PLAYING", "SUCCESS_1", "SUCCESS_2", "SUCCESS_3", "FAIL");
VEXBIT_ENUM_NAMES(GameViewUtil::ZubzubAction, "WALK", "LOOK_NORTH", "LOOK_SOUTH", "LOOK_EAST", "LOOK_WEST",
                  "LOOP_START", "LOOP_END", "PRE_FAIL");
// Mixed case is kept in the text that Name returns, while the two-argument TryParse ignores case
// and accepts "goalground" as well.
VEXBIT_ENUM_NAMES(GameViewUtil::CubeTypeTag, "Ground", "GoalGround", "Tree", "Jump", "PipeH", "PipeV", "Stone",
                  "River", "Wall");
VEXBIT_ENUM_NAMES(GameViewUtil::SnackType, "SEQUENCE", "LOOP", "IF", "JUMP", "MIXED", "NONE");
VEXBIT_ENUM_NAMES(GameViewUtil::ZubzubScale, "LARGE", "NORMAL", "SMALL");
// Names are matched letter for letter apart from case, so "JUMP_DWON" parses only in this
// spelling.
VEXBIT_ENUM_NAMES(GameViewUtil::ZubzubStarAction, "MOVE_LEFT", "MOVE_RIGHT", "MOVE_UP", "MOVE_DOWN", "JUMP_DWON",
                  "JUMP_FORWARD", "JUMP_UP");
