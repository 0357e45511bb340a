// The text form of a save: every value comes back bit for bit, one save has one text, and a
// text that is cut short, changed, of another format or made by hand says what is wrong.
#include "engine/save/SaveText.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using engine::SaveText;
using engine::SaveType;
using engine::SaveValueMap;

// Encodes maps of values to text and decodes them again, then feeds Decode texts that are broken
// in one way each. Awkward supplies values that a careless format would lose, and Exact turns a
// map into a string that shows types and bits, so two maps can be compared. The table of bad texts
// either damages a good text or seals a payload made by hand; its tests check that decoding fails,
// gives the listed reason and leaves no values behind.
constexpr const char* kName = "tycoon-save";

SaveValueMap Awkward() {
  SaveValueMap v;
  v.SetInt("CurrentLv", 5);
  v.SetInt("min", std::numeric_limits<int>::min());
  v.SetInt("max", std::numeric_limits<int>::max());
  v.SetInt("zero", 0);
  v.SetFloat("coins", 1234.5f);
  v.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  v.SetFloat("minus zero", -0.0f);
  v.SetFloat("inf", -std::numeric_limits<float>::infinity());
  v.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  v.SetString("empty", "");
  v.SetString("date", "2026-01-01 12:00:00");
  // Key and text hold a zero byte, so they are arrays whose size is known; built from a plain
  // pointer the key would end at "odd". The - 1 below drops the terminator that sizeof counts.
  static const char kOddKey[] = "odd\0key.\xff:";
  static const char kOddText[] = "line\nnext\0.:;\x80";
  v.SetString(std::string(kOddKey, sizeof kOddKey - 1), std::string(kOddText, sizeof kOddText - 1));
  return v;
}

// Every key with its type and exact bits, for comparing two maps.
std::string Exact(const SaveValueMap& values) {
  std::string out;
  values.ForEach([&](const std::string& key, const SaveValueMap::Value& v) {
    out += key + "|" + engine::SaveTypeName(v.type) + "|";
    switch (v.type) {
      case SaveType::Int:
        out += std::to_string(v.i);
        break;
      case SaveType::Float:
        // Compared as bits because a NaN never equals itself and -0 equals 0, which would hide or
        // fake a difference.
        out += std::to_string(SaveValueMap::FloatBits(v.f));
        break;
      case SaveType::Text:
        out += v.text;
        break;
    }
    out += "\n";
  });
  return out;
}

TEST(SaveText, EveryValueComesBackBitForBitAndTheTextIsTheSameAgain) {
  // The empty map is a case of its own: a save without keys still has a valid text.
  for (const SaveValueMap& original : {Awkward(), SaveValueMap{}}) {
    const std::string text = SaveText::Encode(kName, original);
    EXPECT_TRUE(text.starts_with("tycoon-save.1.")) << text;
    EXPECT_EQ(text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789-_."),
              std::string::npos)
        << "plain ASCII that survives copy and paste: " << text;
    SaveValueMap back;
    std::string problem;
    ASSERT_TRUE(SaveText::Decode(kName, text, back, problem)) << problem;
    EXPECT_EQ(Exact(back), Exact(original));
    // Encoding the decoded map must give the same text, so a save has one form and texts can be
    // compared directly.
    EXPECT_EQ(SaveText::Encode(kName, back), text);
  }
}

TEST(SaveText, WhitespaceFromMailAndChatProgramsIsSkipped) {
  const std::string text = SaveText::Encode(kName, Awkward());
  std::string wrapped = "  \r\n";
  // Breaks the text every 20 characters; substr cuts the last piece short when fewer remain.
  for (std::size_t i = 0; i < text.size(); i += 20) wrapped += text.substr(i, 20) + "\r\n\t ";
  SaveValueMap back;
  std::string problem;
  ASSERT_TRUE(SaveText::Decode(kName, wrapped, back, problem)) << problem;
  EXPECT_EQ(Exact(back), Exact(Awkward()));
}

// make gets a good text and returns the bad one, or ignores it and builds its own. says is a part
// of the expected message, not the whole.
struct BadText {
  const char* name;
  std::function<std::string(const std::string& good)> make;
  const char* says;
};

void PrintTo(const BadText& c, std::ostream* os) {
  *os << c.name;
}

// `body` with the checksum the format gives it (BLAKE2b-128, base64url): a text that only a
// hand that knows the format can make.
std::string WithChecksum(const std::string& body) {
  // 16 bytes are 128 bits, which make 22 base64url characters without padding; the replaced
  // checksum in the table has that same length, so it fails on its value and not on being
  // incomplete.
  unsigned char sum[16];
  crypto_generichash(sum, sizeof sum, reinterpret_cast<const unsigned char*>(body.data()),
                     body.size(), nullptr, 0);
  char text[64];
  sodium_bin2base64(text, sizeof text, sum, sizeof sum, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return body + "." + text;
}

// A payload of the given entries, sealed with a correct checksum: only a hand can make these.
std::function<std::string(const std::string&)> Sealed(std::string payload) {
  // The payload is captured by copy because the returned function runs long after Sealed has
  // ended. An entry is a type letter, the key's length, a colon and the key, then the value's
  // length, a colon and the value: "i3:key1:1" is an int under "key" with the one-character value
  // 1.
  return [payload](const std::string&) { return SaveText::Seal(kName, payload); };
}

// The cuts count from the start: "tycoon-save.1" is 13 characters, so substr(0, 13) ends right
// after the format and substr(13) keeps all that follows it. In the sealed entries one rule is
// broken at a time, such as 2147483648, one above the largest int. The last literal is split in
// two because the digit 1 would otherwise be read as part of the \x1b escape.
const BadText kBadTexts[] = {
    {"Empty", [](const std::string&) { return std::string(" \n\t"); }, "the text is empty"},
    {"SomethingElse", [](const std::string&) { return std::string("hello world"); },
     "this is not a saved game text: it should begin with \"tycoon-save.\""},
    {"AnotherProgramsName", [](const std::string& t) { return "other" + t.substr(6); },
     "this is not a saved game text"},
    {"CutInItsFirstWord", [](const std::string& t) { return t.substr(0, 8); },
     "the text is cut short: it ends in its first word"},
    {"CutAfterTheFormat", [](const std::string& t) { return t.substr(0, 13); },
     "the text is cut short: it ends before its contents"},
    {"CutInTheContents", [](const std::string& t) { return t.substr(0, t.size() / 2); },
     "the text is cut short: it ends before its checksum"},
    {"CutInTheChecksum", [](const std::string& t) { return t.substr(0, t.size() - 5); },
     "the text is cut short: its checksum is incomplete"},
    {"OneLetterChanged",
     [](const std::string& t) {
       std::string bad = t;
       char& c = bad[bad.size() / 2];
       // Picks a letter that differs from the one there and is still in the alphabet, so the
       // checksum is what catches the change.
       c = c == 'A' ? 'B' : 'A';
       return bad;
     },
     "wrong checksum: the text was changed, or not copied whole"},
    {"ChecksumReplaced",
     [](const std::string& t) { return t.substr(0, t.rfind('.') + 1) + std::string(22, 'A'); },
     "wrong checksum"},
    {"NewerFormat", [](const std::string& t) { return "tycoon-save.2" + t.substr(13); },
     "the text was made by a newer version of the game (format 2; this one reads format 1)"},
    {"FormatNotANumber", [](const std::string& t) { return "tycoon-save.one" + t.substr(13); },
     "the text's format \"one\" is not a format of the game"},
    {"TooLong", [](const std::string&) { return std::string(SaveText::kMaxTextSize + 1, 'A'); },
     "the text is too long to be a saved game"},
    {"ABytePastTheAlphabetUnderAGoodChecksum",
     [](const std::string& t) {
       std::string body = t.substr(0, t.rfind('.'));
       // Position 20 lies behind the 14 characters of "tycoon-save.1.", so the byte lands in the
       // contents. The checksum is then made anew, which lets decoding get as far as the alphabet
       // check.
       body[20] = '\xbc';
       return WithChecksum(body);
     },
     "its contents are damaged: they are not base64url"},
    {"UnknownEntryType", Sealed("x3:key1:1"), "its contents are damaged: an entry of unknown type"},
    {"KeyLongerThanThePayload", Sealed("i99:key1:1"), "its contents are damaged: a damaged key"},
    {"EmptyKey", Sealed("i0:1:1"), "its contents are damaged: a damaged key"},
    {"LengthWithALeadingZero", Sealed("i03:key1:1"), "a damaged key"},
    {"MissingValue", Sealed("i3:key"), "a damaged value"},
    {"IntWithALeadingZero", Sealed("i3:key2:05"), "a damaged integer under \"key\""},
    {"IntWithAPlus", Sealed("i3:key2:+5"), "a damaged integer"},
    {"MinusZero", Sealed("i3:key2:-0"), "a damaged integer"},
    {"IntTooLarge", Sealed("i3:key10:2147483648"), "a damaged integer"},
    {"FloatInCapitals", Sealed("f3:key8:449A5000"), "a damaged float"},
    {"FloatTooShort", Sealed("f3:key7:449a500"), "a damaged float"},
    {"KeyTwice", Sealed("i3:key1:1i3:key1:2"), "the key \"key\" a second time"},
    {"KeysOutOfOrder", Sealed("i1:b1:1i1:a1:2"), "the key \"a\" out of order"},
    {"TrailingBytes", Sealed("i3:key1:1i"), "its contents are damaged"},
    {"ControlBytesInAKeyAreShownEscaped",
     Sealed("i1:b1:1i2:a\x1b"
            "1:2"),
     "the key \"a\\x1b\" out of order"},
};

class SaveTextBad : public ::testing::TestWithParam<BadText> {};

TEST_P(SaveTextBad, IsRefusedWithWhatIsWrong) {
  const std::string good = SaveText::Encode(kName, Awkward());
  SaveValueMap values;
  // Put in beforehand to show that a refused text leaves the map empty, not holding old values or
  // the entries read before the error.
  values.SetInt("left over", 1);
  std::string problem;
  EXPECT_FALSE(SaveText::Decode(kName, GetParam().make(good), values, problem));
  EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
  EXPECT_EQ(values.Size(), 0u);
}

// GoogleTest accepts just letters, digits and underscores in these names, so a new entry's name
// cannot hold spaces.
INSTANTIATE_TEST_SUITE_P(Texts, SaveTextBad, ::testing::ValuesIn(kBadTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
