// Decimal reading through std::from_chars, which takes no locale, no leading blanks, no '+'
// and no base prefixes.
#include "cli/NumberText.h"

#include <charconv>
#include <cmath>

namespace cli {
namespace {

template <class T>
std::optional<T> Read(std::string_view text) {
  T v{};
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
  auto v = Read<double>(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<long long> ReadWholeNumber(std::string_view text) {
  return Read<long long>(text);
}

std::optional<std::uint64_t> ReadUnsignedNumber(std::string_view text) {
  return Read<std::uint64_t>(text);
}

std::string NumberText(double v) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

}  // namespace cli
