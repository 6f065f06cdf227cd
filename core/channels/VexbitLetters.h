#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels/GameViewUtil.h"

// The one-letter text form of programs used on the command line: U D R L, [ and ] for a loop's start and end,
// K for a heart; pieces separated by single spaces.
struct VexbitLetters {
  // The letter of a piece, or '?' for a number that is no piece.
  static char Letter(GameViewUtil::Vexbit piece);
  // The program as letters separated by single spaces; an empty program gives "".
  static std::string Write(const std::vector<GameViewUtil::Vexbit>& program);
  // Reads letters separated by white space; nothing when a word is not one of the letters.
  static std::optional<std::vector<GameViewUtil::Vexbit>> Read(std::string_view text);
  // Reads the compact form of the game's own tables ("RR[U]", spaces optional); nothing for any other character.
  static std::optional<std::vector<GameViewUtil::Vexbit>> ReadCompact(std::string_view text);
};
