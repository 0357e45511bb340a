// One row of a table file. A row object reads itself out of the file's bytes: the two-byte row
// length, then its own fields in its schema's order, each through one of the readers below.
// All numbers are big-endian. Every reader takes its bytes one at a time and fails with
// std::out_of_range at the first byte past the end of the file, so a short file never reads
// garbage; the model that drives the reading decides what a failure means (it logs it and keeps
// the rows it already has).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace TableTool {

class LocalBean {
 public:
  // Turns the bytes of a text field into text. Any invalid UTF-8 sequence becomes U+FFFD; a
  // decoder that throws is caught by readLocalString.
  using TextDecoder = std::function<std::string(std::span<const std::uint8_t>)>;

  virtual ~LocalBean() = default;

  // Reads one row that starts at byte `startPos` of `raws`; returns the position just after the
  // row, or -1 when the row declined to read (ReadImpl returned false). The bytes are shared
  // with every other row of the file, never copied.
  std::int32_t readFromBytes(std::shared_ptr<const std::vector<std::uint8_t>> raws,
                             std::int32_t startPos);
  // The row length the file stored; kept, never used to find the next row.
  std::int16_t getLength() const { return messageLength; }

  // Strict UTF-8 decoding with one U+FFFD per maximal invalid subpart, the usual replacement
  // behaviour of text decoders.
  static std::string DecodeUtf8(std::span<const std::uint8_t> bytes);

  std::int16_t messageLength = 0;
  std::int32_t position = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> raws;

  // Tick count of 1970-01-01 00:00:00; dates are stored as milliseconds since then.
  static const std::int64_t t19700101;
  static const std::int32_t time_factor;  // ticks per millisecond
  // The text decoder; DecodeUtf8 unless a test swaps it (the registry reset puts it back).
  static TextDecoder encoding;

 protected:
  // Reads the row's own fields in order; true when the row was read.
  virtual bool ReadImpl() = 0;

  std::int16_t readShort();
  bool readBool();  // a short; true exactly when it is 1
  std::int32_t readInt();
  std::int64_t readLong();
  float readFloat();
  double readDouble();
  engine::DateTime readDate();
  std::string readLocalString();
  std::string readCommonString();
  std::string toCommonString(std::string key) { return key; }

 private:
  std::uint8_t readByte();
  std::uint64_t readBigEndian(int byteCount);
};

}  // namespace TableTool
