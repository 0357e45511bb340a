// Number text as the command line and the scenario scripts read it: plain decimal, the whole
// word and nothing else, and only values the result can hold. One place, so that every option
// and every script command reads numbers alike and none is quietly cut down to fit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// A finite number ("2.5", "-1e3"); nothing for "inf", "nan", "1e400", "2.5s" or "".
std::optional<double> ReadNumber(std::string_view text);
// A whole number a long long holds; nothing for "1.0", "0x10" or "99999999999999999999".
std::optional<long long> ReadWholeNumber(std::string_view text);
// A whole number from 0 to 18446744073709551615; nothing for "-3".
std::optional<std::uint64_t> ReadUnsignedNumber(std::string_view text);

// Shortest text that reads back as the same value.
std::string NumberText(double v);

}  // namespace cli
