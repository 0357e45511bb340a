// Quoting outside texts for messages.
#include "engine/core/QuotedText.h"

namespace engine {

std::string QuotedText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    // Unsigned, since a plain char may be negative and the shift would then index outside kHex.
    // Byte 0xE9 gives b >> 4 = 14 and b & 0xf = 9, written as \xe9.
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (b < 0x20 || b >= 0x7f) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace engine
