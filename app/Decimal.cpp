/*
 * Reads plain decimal numbers and offers the same reading as a command-line check. DecimalNumber
 * asks ReadDecimal only whether the text is a number and throws the result away, so the option's
 * text goes on unchanged, spaces around it included.
 */
#include "app/Decimal.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

std::optional<double> ReadDecimal(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  bool seenDigit = false, seenPoint = false;
  for (char c : digits) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      seenDigit = true;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      return std::nullopt;
    }
  }
  // Turns away "", "-" and ".", which the loop lets through. It also guarantees that text is not
  // empty when its front is looked at next.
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
        return ReadDecimal(value) ? std::string() : "\"" + value + "\" is not a decimal number";
      },
      "DECIMAL");
}
