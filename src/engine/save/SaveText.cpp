// Writing and reading the text form of a save. Base64url and the checksum come from libsodium;
// the payload's entries are read strictly, so a text can only mean one save.
#include "engine/save/SaveText.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "engine/core/QuotedText.h"

namespace engine {
namespace {

// Turns a map of values into one checksummed line of text and back. Encode writes each entry as a
// type letter and two length-prefixed fields, and Seal wraps that payload with name, version and
// checksum. Decode strips whitespace, then checks name, version and checksum in that order, so the
// player gets the most telling message, and only then decodes the payload and hands it to
// PayloadReader. The reader re-encodes each number it parses and compares it with the input, which
// is how non-canonical spellings are refused.
constexpr std::size_t kChecksumBytes = 16;
constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
// A version number longer than this is not one.
constexpr std::size_t kMaxVersionDigits = 9;

void EnsureSodium() {
  // Idempotent and thread-safe; it only picks the fastest implementations.
  [[maybe_unused]] static const int ready = sodium_init();
}

std::string Base64(const unsigned char* bytes, std::size_t size) {
  // The encoded length counts a terminating NUL: 16 checksum bytes need 23 characters here, 22 of
  // them letters.
  std::string out(sodium_base64_ENCODED_LEN(size, kVariant), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes, size, kVariant);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

std::string Checksum(std::string_view covered) {
  EnsureSodium();
  unsigned char sum[kChecksumBytes];
  crypto_generichash(sum, sizeof sum, reinterpret_cast<const unsigned char*>(covered.data()),
                     covered.size(), nullptr, 0);
  return Base64(sum, sizeof sum);
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsBase64Url(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// The length counts bytes, so the contents need no escaping even if they hold a ':' themselves:
// "coins" becomes "5:coins".
std::string Netstring(std::string_view bytes) {
  return std::to_string(bytes.size()) + ":" + std::string(bytes);
}

char HexDigit(unsigned v) {
  return "0123456789abcdef"[v & 0xf];
}

std::string FloatText(float f) {
  const std::uint32_t bits = SaveValueMap::FloatBits(f);
  std::string out(8, '0');
  // Highest four bits first: the shift runs from 28 down to 0, so 1.0f, whose bits are 0x3f800000,
  // gives "3f800000".
  for (int i = 0; i < 8; ++i) out[static_cast<std::size_t>(i)] = HexDigit(bits >> (28 - 4 * i));
  return out;
}

// Reads the payload's entries one by one; each step either takes one canonical entry or says
// where and why the payload is malformed.
class PayloadReader {
 public:
  explicit PayloadReader(std::string_view payload) : payload_(payload) {}

  bool AtEnd() const { return pos_ == payload_.size(); }

  // Call only while AtEnd() is false, as the type byte is read without a bounds check. On success
  // pos_ stands at the next entry and lastKey holds this key; after a failure pos_ may be in
  // mid-entry, so reading must stop.
  bool Next(SaveValueMap& into, std::string& lastKey, bool first, std::string& problem) {
    const std::size_t start = pos_;
    const char type = payload_[pos_++];
    if (type != 'i' && type != 'f' && type != 't') {
      return Fail(start, "an entry of unknown type", problem);
    }
    std::string_view key, value;
    if (!Field(key) || key.empty()) return Fail(start, "a damaged key", problem);
    if (!Field(value)) return Fail(start, "a damaged value", problem);
    const std::string shownKey = QuotedText(key);
    // Keys must strictly increase: after "b", a second "b" is a duplicate and "a" is out of order.
    if (!first && key <= std::string_view(lastKey)) {
      return Fail(start,
                  key == std::string_view(lastKey) ? "the key " + shownKey + " a second time"
                                                   : "the key " + shownKey + " out of order",
                  problem);
    }
    switch (type) {
      case 'i': {
        int v = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // from_chars alone would accept "007" and "-0"; printing the number again gives "7" and
        // "0", which differ from the input and are refused. A number too big for int fails through
        // ec.
        if (ec != std::errc() || end != value.data() + value.size() || std::to_string(v) != value) {
          return Fail(start, "a damaged integer under " + shownKey, problem);
        }
        into.SetInt(key, v, false);
        break;
      }
      case 'f': {
        std::uint32_t bits = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), bits, 16);
        // The same round trip for hex: "3F800000" and a bare "0" both parse, but FloatText gives
        // lowercase and eight digits.
        if (ec != std::errc() || end != value.data() + value.size() ||
            FloatText(SaveValueMap::FloatFromBits(bits)) != value) {
          return Fail(start, "a damaged float under " + shownKey, problem);
        }
        into.SetFloat(key, SaveValueMap::FloatFromBits(bits), false);
        break;
      }
      // Only 't' gets here, as other letters were refused above. Any bytes are a valid text.
      default:
        into.SetString(key, value, false);
        break;
    }
    lastKey.assign(key);
    return true;
  }

 private:
  // LEN ":" BYTES, LEN canonical decimal that fits what is left.
  bool Field(std::string_view& out) {
    // For "5:coins" the digits are "5", `out` becomes "coins" and pos_ moves on by 7. `out` is a
    // view into the payload, and pos_ stays put on failure.
    const std::size_t colon = payload_.find(':', pos_);
    if (colon == std::string_view::npos || colon == pos_) return false;
    const std::string_view digits = payload_.substr(pos_, colon - pos_);
    std::size_t len = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), len);
    if (ec != std::errc() || end != digits.data() + digits.size() ||
        std::to_string(len) != digits) {
      return false;
    }
    // Compared with what is left rather than added to the position, so a huge length cannot
    // overflow. The colon was found inside the payload, so the subtraction cannot wrap.
    if (len > payload_.size() - colon - 1) return false;
    out = payload_.substr(colon + 1, len);
    pos_ = colon + 1 + len;
    return true;
  }

  // `at` counts from the start of the decoded payload, not of the pasted text.
  static bool Fail(std::size_t at, const std::string& what, std::string& problem) {
    problem = "its contents are damaged: " + what + " at byte " + std::to_string(at);
    return false;
  }

  // A view: the string Decode passes in must stay alive and unchanged while the reader is used.
  std::string_view payload_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string SaveText::Encode(std::string_view name, const SaveValueMap& values) {
  std::string payload;
  // ForEach goes in increasing key order, which is the order the reader insists on. An int 12
  // under "coins" is written as "i5:coins2:12".
  values.ForEach([&](const std::string& key, const SaveValueMap::Value& value) {
    switch (value.type) {
      case SaveType::Int:
        payload += 'i' + Netstring(key) + Netstring(std::to_string(value.i));
        break;
      case SaveType::Float:
        payload += 'f' + Netstring(key) + Netstring(FloatText(value.f));
        break;
      case SaveType::Text:
        payload += 't' + Netstring(key) + Netstring(value.text);
        break;
    }
  });
  return Seal(name, payload);
}

std::string SaveText::Seal(std::string_view name, std::string_view payload) {
  std::string text = std::string(name) + "." + std::to_string(kVersion) + "." +
                     Base64(reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
  // The checksum covers name, version and payload, but not the dot put in front of it; Decode
  // hashes the same range.
  text += "." + Checksum(text);
  return text;
}

bool SaveText::Decode(std::string_view name, std::string_view input, SaveValueMap& values,
                      std::string& problem) {
  // Cleared before any check, so each early return leaves `values` empty.
  values.Clear();
  if (input.size() > kMaxTextSize) {
    problem = "the text is too long to be a saved game (" + std::to_string(input.size()) +
              " bytes; a saved game is far shorter)";
    return false;
  }
  std::string text;
  text.reserve(input.size());
  for (char c : input) {
    if (!IsSpace(c)) text += c;
  }
  if (text.empty()) {
    problem = "the text is empty";
    return false;
  }

  const std::string head = std::string(name) + ".";
  // The head includes its dot, so for the name "tycoon-save" both "tyc" and "tycoon-save" count as
  // cut short.
  if (text.size() < head.size() && head.starts_with(text)) {
    problem = "the text is cut short: it ends in its first word";
    return false;
  }
  if (!text.starts_with(head)) {
    problem = "this is not a saved game text: it should begin with \"" + head + "\"";
    return false;
  }

  const std::size_t versionEnd = text.find('.', head.size());
  const std::string_view version = std::string_view(text).substr(
      head.size(), versionEnd == std::string::npos ? std::string::npos : versionEnd - head.size());
  int number = 0;
  auto [vend, vec] = std::from_chars(version.data(), version.data() + version.size(), number);
  // Nine digits always fit an int, and printing the number again refuses leading zeros such as
  // "01".
  const bool isNumber = !version.empty() && version.size() <= kMaxVersionDigits &&
                        vec == std::errc() && vend == version.data() + version.size() &&
                        std::to_string(number) == version;
  // With no dot after it, the version is all that remains: "1" is a text cut short, while "abc"
  // falls through to the unknown format message.
  if (versionEnd == std::string::npos && (version.empty() || isNumber)) {
    problem = "the text is cut short: it ends before its contents";
    return false;
  }
  if (!isNumber) {
    problem = "the text's format \"" + std::string(version) + "\" is not a format of the game";
    return false;
  }
  // Checked before the checksum, so a text in a newer format asks for an update even if its
  // checksum is made differently.
  if (number != kVersion) {
    problem = number > kVersion
                  ? "the text was made by a newer version of the game (format " +
                        std::to_string(number) + "; this one reads format " +
                        std::to_string(kVersion) + "): update the game, then import it"
                  : "the text's format " + std::to_string(number) +
                        " is not one this version of the game reads (it reads format " +
                        std::to_string(kVersion) + ")";
    return false;
  }

  const std::size_t sumDot = text.rfind('.');
  // The last dot is the one after the version, so the text ends somewhere in its payload.
  // Base64url has no dot, so a payload cannot confuse this search.
  if (sumDot == versionEnd) {
    problem = "the text is cut short: it ends before its checksum";
    return false;
  }
  const std::string_view sum = std::string_view(text).substr(sumDot + 1);
  const std::string expected = Checksum(std::string_view(text).substr(0, sumDot));
  // A proper prefix of the right checksum, even an empty one, means that only the end was lost.
  if (sum.size() < expected.size() && sum == std::string_view(expected).substr(0, sum.size())) {
    problem = "the text is cut short: its checksum is incomplete";
    return false;
  }
  if (sum != expected) {
    problem = sum.size() < expected.size()
                  ? "the text is cut short or changed: its checksum is incomplete or wrong"
                  : "wrong checksum: the text was changed, or not copied whole";
    return false;
  }

  // The checksum matched, so from here on only a text made by hand can fail.
  const std::string_view encoded =
      std::string_view(text).substr(versionEnd + 1, sumDot - versionEnd - 1);
  // Four letters give three bytes; the extra 3 leave room for a last group of two or three
  // letters. Six letters get 6 bytes of room and need 4.
  std::string payload(encoded.size() / 4 * 3 + 3, '\0');
  std::size_t payloadSize = 0;
  // libsodium's decoder takes some bytes outside the alphabet for letters, so the alphabet is
  // checked first.
  if (!std::all_of(encoded.begin(), encoded.end(), IsBase64Url) ||
      sodium_base642bin(reinterpret_cast<unsigned char*>(payload.data()), payload.size(),
                        encoded.data(), encoded.size(), nullptr, &payloadSize, nullptr,
                        kVariant) != 0) {
    problem = "its contents are damaged: they are not base64url";
    return false;
  }
  payload.resize(payloadSize);

  PayloadReader reader(payload);
  std::string lastKey;
  // An empty payload is at its end at once and reads as a save without entries.
  for (bool first = true; !reader.AtEnd(); first = false) {
    if (!reader.Next(values, lastKey, first, problem)) {
      // The entries before the damaged one are already in the map.
      values.Clear();
      return false;
    }
  }
  return true;
}

}  // namespace engine
