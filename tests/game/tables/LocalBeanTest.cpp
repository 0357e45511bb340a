// The row readers: every field encoding, the cursor, where a short file fails, text lengths,
// the UTF-8 replacement and the guarded decoder.
#include "game/tables/LocalBean.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "game/tables/TableTestSupport.h"

namespace {

using tabletest::Bytes;

// A row whose fields are whatever the test reads; the readers are opened up for that.
class ProbeBean : public TableTool::LocalBean {
 public:
  using LocalBean::readBool;
  using LocalBean::readCommonString;
  using LocalBean::readDate;
  using LocalBean::readDouble;
  using LocalBean::readFloat;
  using LocalBean::readInt;
  using LocalBean::readLocalString;
  using LocalBean::readLong;
  using LocalBean::readShort;
  using LocalBean::toCommonString;

  // Run in place of a fixed row layout; a test assigns a lambda that calls the readers it wants.
  // Returning false makes the row decline. The default reads no field and accepts.
  std::function<bool(ProbeBean&)> fields = [](ProbeBean&) { return true; };

 protected:
  // By the time this runs the two row-length bytes have been read, so the first reader called in
  // fields starts right behind them.
  bool ReadImpl() override { return fields(*this); }
};

// Wraps the bytes the way readFromBytes takes them: shared and const, so that several beans can
// read one array.
std::shared_ptr<const std::vector<std::uint8_t>> Share(std::vector<std::uint8_t> v) {
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(v));
}

// Reads one field placed right after a row length of 99.
std::string ReadOne(const std::vector<std::uint8_t>& field,
                    const std::function<std::string(ProbeBean&)>& read, std::int32_t* end) {
  // The 99 fits none of the fields, and they are read all the same: the row length is stored for
  // getLength but does not limit the read. An int field makes six bytes in all, and *end becomes
  // 6.
  Bytes b;
  b.i16(99).v.insert(b.v.end(), field.begin(), field.end());
  ProbeBean bean;
  std::string value;
  bean.fields = [&](ProbeBean& self) {
    value = read(self);
    return true;
  };
  *end = bean.readFromBytes(Share(b), 0);
  EXPECT_EQ(bean.getLength(), 99);
  return value;
}

class LocalBeanTest : public tabletest::TableFixture {};

// The bytes are big-endian: 00 00 01 00 is the int 256, and FF FE the short -2. A bool takes two
// bytes and is true for the value 1 alone, so 2 and 256 give false. A text's length counts its own
// two bytes: 5 stands for three characters, and 2 for an empty text.
TEST_F(LocalBeanTest, EachEncodingReadsItsValueAndAdvancesByItsSize) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::function<std::string(ProbeBean&)> read;
    std::string expected;
  };
  // Turns the numbers into text so that one table can hold all types. std::to_string writes floats
  // and doubles with six decimals, hence "1.000000", and a bool as 1 or 0.
  auto str = [](auto x) { return std::to_string(x); };
  const std::vector<Case> cases = {
      {"short", {0xFF, 0xFE}, [&](ProbeBean& b) { return str(b.readShort()); }, "-2"},
      {"bool 1", {0x00, 0x01}, [&](ProbeBean& b) { return str(b.readBool()); }, "1"},
      {"bool 2", {0x00, 0x02}, [&](ProbeBean& b) { return str(b.readBool()); }, "0"},
      {"bool 256", {0x01, 0x00}, [&](ProbeBean& b) { return str(b.readBool()); }, "0"},
      {"int", {0x00, 0x00, 0x01, 0x00}, [&](ProbeBean& b) { return str(b.readInt()); }, "256"},
      {"int negative",
       {0xFF, 0xFF, 0xFF, 0xFF},
       [&](ProbeBean& b) { return str(b.readInt()); },
       "-1"},
      {"long",
       {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00},
       [&](ProbeBean& b) { return str(b.readLong()); },
       "4294967296"},
      {"float",
       {0x3F, 0x80, 0x00, 0x00},
       [&](ProbeBean& b) { return str(b.readFloat()); },
       "1.000000"},
      {"float negative",
       {0xC0, 0x20, 0x00, 0x00},
       [&](ProbeBean& b) { return str(b.readFloat()); },
       "-2.500000"},
      {"double",
       {0x3F, 0xF8, 0, 0, 0, 0, 0, 0},
       [&](ProbeBean& b) { return str(b.readDouble()); },
       "1.500000"},
      {"date 0",
       {0, 0, 0, 0, 0, 0, 0, 0},
       [&](ProbeBean& b) { return b.readDate().ToString(); },
       "1970-01-01 00:00:00"},
      {"date 1000 ms",
       {0, 0, 0, 0, 0, 0, 0x03, 0xE8},
       [&](ProbeBean& b) { return b.readDate().ToString(); },
       "1970-01-01 00:00:01"},
      {"text",
       {0x00, 0x05, 'a', 'b', 'c'},
       [&](ProbeBean& b) { return b.readLocalString(); },
       "abc"},
      {"text empty", {0x00, 0x02}, [&](ProbeBean& b) { return b.readCommonString(); }, ""},
      {"text UTF-8",
       {0x00, 0x04, 0xC3, 0xA9},
       [&](ProbeBean& b) { return b.readLocalString(); },
       "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t end = 0;
    EXPECT_EQ(ReadOne(c.bytes, c.read, &end), c.expected);
    // Two bytes of row length plus the whole field: the short ends at 4, the double at 10.
    EXPECT_EQ(end, static_cast<std::int32_t>(2 + c.bytes.size()));
  }
}

// A stored date is milliseconds since 1970. It is multiplied by 10000 ticks per millisecond and
// added to the tick count of 1970-01-01, so 1000 ms adds 10,000,000 ticks, one second.
TEST_F(LocalBeanTest, ADateCountsTicksFromYearOne) {
  ProbeBean bean;
  engine::DateTime date;
  bean.fields = [&](ProbeBean& b) {
    date = b.readDate();
    return true;
  };
  bean.readFromBytes(Share(Bytes().i16(0).be(1000, 8)), 0);
  EXPECT_EQ(date.ticks, 621355968000000000LL + 1000 * 10000LL);
  EXPECT_EQ(TableTool::LocalBean::t19700101, 621355968000000000LL);
  EXPECT_EQ(TableTool::LocalBean::time_factor, 10000);
}

// The cursor starts at 2, after the row length, and moves byte by byte: an int with three bytes
// left stops at 5. A text of length 6 wants four bytes, finds two and stops at 2 + 2 + 2 = 6.
// Lengths below 2 would mean a negative byte count, so they fail at 4, before any character is
// read. The date has its eight bytes, reaches 10 and fails in the conversion.
TEST_F(LocalBeanTest, FailuresStopAtTheFirstMissingByte) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> field;  // after the two row-length bytes
    std::function<void(ProbeBean&)> read;
    std::int32_t cursorAfter;  // where the cursor stands when the read fails
    bool outOfRange;           // std::out_of_range, else another std::exception
  };
  const std::vector<Case> cases = {
      {"int short by one", {0, 0, 1}, [](ProbeBean& b) { b.readInt(); }, 5, true},
      {"nothing left", {}, [](ProbeBean& b) { b.readShort(); }, 2, true},
      {"text bytes missing",
       {0x00, 0x06, 'a', 'b'},
       [](ProbeBean& b) { b.readLocalString(); },
       6,
       true},
      {"text length 1", {0x00, 0x01, 'a'}, [](ProbeBean& b) { b.readLocalString(); }, 4, false},
      {"text length 0", {0x00, 0x00}, [](ProbeBean& b) { b.readLocalString(); }, 4, false},
      {"text length negative", {0xFF, 0xFB}, [](ProbeBean& b) { b.readLocalString(); }, 4, false},
      {"date beyond year 9999",
       {0x7F, 0, 0, 0, 0, 0, 0, 0},
       [](ProbeBean& b) { b.readDate(); },
       10,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b;
    b.i16(0).v.insert(b.v.end(), c.field.begin(), c.field.end());
    // Declared outside the throwing call so that its cursor can still be looked at after the
    // exception.
    ProbeBean bean;
    bean.fields = [&](ProbeBean& self) {
      c.read(self);
      return true;
    };
    if (c.outOfRange) {
      EXPECT_THROW(bean.readFromBytes(Share(b), 0), std::out_of_range);
    } else {
      EXPECT_THROW(bean.readFromBytes(Share(b), 0), std::exception);
    }
    EXPECT_EQ(bean.position, c.cursorAfter);
  }
}

TEST_F(LocalBeanTest, ARowStartsAnywhereSharesTheBytesAndSaysWhenItDeclined) {
  // Two stray bytes put the row at offset 2: its length is at 2 and 3, the int at 4 to 7. The
  // result 8 is therefore a position in the whole array, where a next row would start, and not the
  // size of this row.
  auto bytes = Share(Bytes().raw({0xAA, 0xBB}).i16(18).i32(7));
  ProbeBean bean;
  std::int32_t value = 0;
  bean.fields = [&](ProbeBean& b) {
    value = b.readInt();
    return true;
  };
  EXPECT_EQ(bean.readFromBytes(bytes, 2), 8);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(bean.getLength(), 18);
  EXPECT_EQ(bean.raws, bytes);  // the same array, not a copy

  ProbeBean declining;
  declining.fields = [](ProbeBean&) { return false; };
  // Accepting gives the end position, declining gives -1, so a caller has to test for -1 before
  // using the result as the next offset.
  EXPECT_EQ(declining.readFromBytes(bytes, 2), -1);
  EXPECT_EQ(declining.toCommonString("key"), "key");
}

// A bad sequence is the longest beginning of a valid character. E2 82 is such a beginning and
// gives one replacement. C0 can never start a character, A0 may not follow ED, and 90 may not
// follow F4, so in those cases each byte is replaced separately. A good byte after a bad one
// survives, like the "(" after C3.
TEST_F(LocalBeanTest, InvalidUtf8BecomesOneReplacementPerBadSequence) {
  // U+FFFD, the replacement character, as its three UTF-8 bytes.
  const std::string R = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"lead without continuation", {0xC3, '('}, R + "("},
      {"stray continuation", {'a', 0x80, 'b'}, "a" + R + "b"},
      {"truncated three-byte form", {0xE2, 0x82}, R},
      {"truncated at the end", {'x', 0xF0, 0x9F, 0x98}, "x" + R},
      {"overlong", {0xC0, 0xAF}, R + R},
      {"surrogate", {0xED, 0xA0, 0x80}, R + R + R},
      {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, R + R + R + R},
      {"byte FF", {0xFF}, R},
      {"four-byte form kept", {0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::int32_t end = 0;
    Bytes field;
    // Plus 2 because the length counts itself: two text bytes are stored with length 4.
    field.i16(static_cast<std::int16_t>(c.bytes.size() + 2));
    field.v.insert(field.v.end(), c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(ReadOne(
                  field, [](ProbeBean& b) { return b.readLocalString(); }, &end),
              c.expected);
  }
  // Replacing bad bytes is normal decoding and leaves no log entry, unlike a decoder that throws.
  EXPECT_TRUE(engine::Debug::Entries().empty());
}

TEST_F(LocalBeanTest, AFailingDecoderLogsAndGivesEmptyTextButTheRowGoesOn) {
  // The decoder is a static member, so the swap applies to all beans, not just to the one below.
  TableTool::LocalBean::encoding = [](std::span<const std::uint8_t>) -> std::string {
    throw std::runtime_error("boom");
  };
  ProbeBean bean;
  // Starts as something other than empty, so the check below proves that the reader returned an
  // empty text.
  std::string text = "unset";
  std::int32_t after = 0;
  bean.fields = [&](ProbeBean& b) {
    text = b.readLocalString();
    after = b.readInt();
    return true;
  };
  // 2 for the row length, 2 + 3 for the text and 4 for the int make 11. The cursor has passed the
  // text although decoding failed, which is why the int behind it still reads as 42.
  EXPECT_EQ(bean.readFromBytes(Share(Bytes().i16(0).text("abc").i32(42)), 0), 11);
  EXPECT_EQ(text, "");
  EXPECT_EQ(after, 42);
  ASSERT_EQ(engine::Debug::Entries().size(), 1u);
  // An ordinary log entry, not an error; its text ends with the message of the exception.
  EXPECT_EQ(engine::Debug::Entries()[0].kind, engine::LogKind::Log);
  EXPECT_EQ(engine::Debug::Entries()[0].text, "get string ecode error boom");
}

}  // namespace
