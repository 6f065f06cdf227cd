#pragma once
#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <string_view>

// Reads a plain decimal number ("2", "0.5", "-1.25", ".5"), with spaces around it allowed; hexadecimal, exponents,
// infinities and anything else give nothing.
std::optional<double> ReadDecimal(std::string_view text);

// A command-line transform (for CLI::Option::transform) that takes an option's value only when it is a plain decimal
// number, with the spaces around it taken away.
CLI::Validator DecimalNumber();

// Names the first character of text that cannot be seen or typed as itself (a byte-order mark, a non-breaking
// space, a control character, a byte that is not UTF-8) by its code point and column, as
// "U+00A0 (a no-break space) at column 3"; empty when there is none.
std::string InvisibleCharacter(std::string_view text);

// The text as a message quotes it: at most 200 characters, the rest cut off with "...".
std::string Excerpt(std::string_view text);
