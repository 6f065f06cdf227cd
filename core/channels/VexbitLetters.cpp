/*
 * Converts between piece numbers and their one-letter text. Both directions use the same string,
 * kLetters, where a letter's position is its piece number, so changing the order there changes
 * writing and reading together. Read wants the letters apart, ReadCompact takes them run together.
 */
#include "core/channels/VexbitLetters.h"

#include <cctype>

using Vexbit = GameViewUtil::Vexbit;

namespace {

// Letters in the order of the piece numbers.
constexpr std::string_view kLetters = "UDRL][K";

}  // namespace

char VexbitLetters::Letter(Vexbit piece) {
  auto i = static_cast<int32_t>(piece);
  // Checked before indexing, so a number outside 0 to 6 gives '?', which neither reader accepts
  // back.
  if (i < 0 || i >= static_cast<int32_t>(kLetters.size())) return '?';
  return kLetters[static_cast<size_t>(i)];
}

std::string VexbitLetters::Write(const std::vector<Vexbit>& program) {
  std::string out;
  for (Vexbit piece : program) {
    if (!out.empty()) out += ' ';
    out += Letter(piece);
  }
  return out;
}

std::optional<std::vector<Vexbit>> VexbitLetters::Read(std::string_view text) {
  std::vector<Vexbit> program;
  size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    // A longer word such as "RR" fails the whole read, and the pieces gathered so far are dropped.
    if (end - i != 1) return std::nullopt;
    size_t at = kLetters.find(text[i]);
    if (at == std::string_view::npos) return std::nullopt;
    // The position found is the piece number: "R" gives 2, "]" gives 4 and "[" gives 5.
    program.push_back(static_cast<Vexbit>(at));
    i = end;
  }
  return program;
}

std::optional<std::vector<Vexbit>> VexbitLetters::ReadCompact(std::string_view text) {
  std::vector<Vexbit> program;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    size_t at = kLetters.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    program.push_back(static_cast<Vexbit>(at));
  }
  return program;
}
