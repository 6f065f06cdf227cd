/*
 * Turns command-line text into numbers and into pieces fit for messages. DecimalNumber's transform
 * hands the value to ReadDecimal, then either trims it in place or refuses it with a message that
 * Excerpt keeps short. InvisibleCharacter walks its text one UTF-8 sequence at a time through
 * DecodeAt and returns at the first character it has a description for.
 */
#include "app/Arguments.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <charconv>
#include <cmath>
#include <string>

std::optional<double> ReadDecimal(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  bool seenDigit = false, seenPoint = false;
  // This scan settles which forms get through before from_chars sees them: "inf", "1e5" and "0x10"
  // stop at a letter, "1.2.3" at its second point. A lone "." passes the loop and fails below for
  // want of a digit.
  for (char c : digits) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      seenDigit = true;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      return std::nullopt;
    }
  }
  if (!seenDigit) return std::nullopt;
  // from_chars takes no leading plus.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

CLI::Validator DecimalNumber() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        const std::optional<double> number = ReadDecimal(value);
        if (!number) return "\"" + Excerpt(value) + "\" is not a decimal number";
        // The spaces the number may have around it are no part of it for the conversion that follows.
        const size_t first = value.find_first_not_of(" \t\n\v\f\r");
        value = value.substr(first, value.find_last_not_of(" \t\n\v\f\r") - first + 1);
        return std::string();
      },
      "DECIMAL");
}

namespace {

// Decodes one UTF-8 sequence at text[i]; -1 for a byte that does not start a well-formed one. Sets length.
int32_t DecodeAt(std::string_view text, size_t i, size_t& length) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  length = 1;
  if (lead < 0x80) return lead;
  int extra = lead >= 0xf0 && lead <= 0xf4 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc2 && lead < 0xe0 ? 1 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return -1;
  // The mask keeps the lead byte's own bits: 0x1f, 0x0f or 0x07 for one, two or three further
  // bytes. C2 A0 gives 2, then 2 << 6 | 0x20, which is 0xA0.
  int32_t code = lead & (0x3f >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<size_t>(k));
    if ((next & 0xc0) != 0x80) return -1;
    code = code << 6 | (next & 0x3f);
  }
  const int32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  // Refuses a value spelt in more bytes than it needs, such as E0 80 80 for 0, and the surrogates,
  // which UTF-8 may not carry.
  if (code < smallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return -1;
  length = static_cast<size_t>(extra) + 1;
  return code;
}

std::string CodePoint(int32_t code) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
  return buffer;
}

}  // namespace

std::string InvisibleCharacter(std::string_view text) {
  size_t column = 1;
  // column counts characters while i counts bytes: after two two-byte letters, a no-break space
  // starts at byte offset 4 but is reported at column 3.
  for (size_t i = 0; i < text.size(); ++column) {
    size_t length = 1;
    const int32_t code = DecodeAt(text, i, length);
    const std::string at = " at column " + std::to_string(column);
    if (code < 0) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[i])));
      return std::string("the byte ") + buffer + " (not UTF-8)" + at;
    }
    if (code == 0xfeff) return CodePoint(code) + " (a byte-order mark)" + at;
    if (code == 0xa0 || code == 0x202f || code == 0x2007) return CodePoint(code) + " (a no-break space)" + at;
    if ((code < 0x20 && code != '\t') || code == 0x7f || (code >= 0x80 && code < 0xa0))
      return CodePoint(code) + " (a control character)" + at;
    if (code == 0x200b || code == 0x200c || code == 0x200d || code == 0x2060)
      return CodePoint(code) + " (a zero-width character)" + at;
    i += length;
  }
  return {};
}

std::string Excerpt(std::string_view text) {
  constexpr size_t kLongest = 200;
  if (text.size() <= kLongest) return std::string(text);
  // Never cut a UTF-8 sequence in two.
  size_t end = kLongest;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
  // With a three-byte character at offsets 199 to 201, end has stepped back from 200 to 199, so
  // 199 bytes and the dots come out.
  return std::string(text.substr(0, end)) + "...";
}
