// A key or a text from outside (a save, an imported text) as a message shows it: in double
// quotes, with every byte outside printable ASCII (and the quote and backslash) written as an
// escape, so a message never carries control characters to the player's terminal.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// "abc" -> "\"abc\"", a newline -> "\n", byte 0x01 -> "\x01".
std::string QuotedText(std::string_view text);

}  // namespace engine
