#pragma once
#include <CLI/CLI.hpp>

#include <optional>
#include <string_view>

// Reads a plain decimal number ("2", "0.5", "-1.25", ".5"), with spaces around it allowed; hexadecimal, exponents,
// infinities and anything else give nothing.
std::optional<double> ReadDecimal(std::string_view text);

// A command-line check that an option's value is a plain decimal number.
CLI::Validator DecimalNumber();
