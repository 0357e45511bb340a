// The text form of a whole save, for carrying it to another computer or keeping it somewhere
// safe: one line of plain ASCII that survives copy and paste, mail and chat programs.
//
//   NAME "." VERSION "." PAYLOAD "." CHECKSUM
//
// NAME says whose save it is (the host picks it, such as "tycoon-save"); VERSION is the format,
// a decimal number; PAYLOAD is the entries, base64url without padding; CHECKSUM is a 128-bit
// BLAKE2b of everything before the last ".", base64url too. The checksum sits at the end, so a
// text cut short always shows as cut short. Whitespace anywhere is skipped when reading: a text
// that a mail program broke into lines still reads.
//
// The payload is canonical, so one save has exactly one text: every entry in increasing byte
// order of its key, no key twice, each entry
//   TYPE KEYLEN ":" KEY VALUELEN ":" VALUE
// with TYPE 'i' (VALUE: the integer in decimal, "-" for a negative one, no "+", no leading
// zeros), 'f' (VALUE: the float's 32 bits as 8 lowercase hex digits, so every float, NaN and -0
// included, comes back bit for bit) or 't' (VALUE: the text's bytes). Lengths are decimal without
// leading zeros. Reading accepts the canonical form only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/save/SaveValueMap.h"

namespace engine {

class SaveText {
 public:
  static constexpr int kVersion = 1;
  // No save comes near this; a longer input is refused before anything is decoded.
  static constexpr std::size_t kMaxTextSize = 1 << 20;

  // The text of `values` (every key, dirty or not), without a line end.
  static std::string Encode(std::string_view name, const SaveValueMap& values);
  // The text around a payload of entries (in the form above or not): the name, the version,
  // the payload in base64url and the checksum. Encode seals the payload of its entries; the
  // fuzzing of Decode seals payloads of its own.
  static std::string Seal(std::string_view name, std::string_view payload);

  // Reads a text made by Encode into `values` (emptied first). False when the text is not a
  // whole, unchanged save text of `name` in this format; `problem` then says what is wrong in
  // words for the player ("the text is cut short: ...", "wrong checksum: ..."), and `values` is
  // left empty. The values read are not marked dirty.
  static bool Decode(std::string_view name, std::string_view text, SaveValueMap& values,
                     std::string& problem);
};

}  // namespace engine
