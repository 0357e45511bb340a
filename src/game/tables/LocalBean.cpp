// The row readers: big-endian numbers, dates and length-prefixed UTF-8 text.
#include "game/tables/LocalBean.h"

#include <bit>
#include <exception>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/StaticRegistry.h"

namespace TableTool {

const std::int64_t LocalBean::t19700101 = engine::DateTime::kUnixEpochTicks;
const std::int32_t LocalBean::time_factor = 10000;
LocalBean::TextDecoder LocalBean::encoding = &LocalBean::DecodeUtf8;

ENGINE_STATIC_RESET(LocalBean_encoding, [] { LocalBean::encoding = &LocalBean::DecodeUtf8; });

namespace {

// The milliseconds a date field may hold: 0001-01-01 up to the last tick of 9999-12-31. Outside
// that range the tick count would overflow or name no date, so such a field is a damaged file.
constexpr std::int64_t kMaxTicks = 3155378975999999999LL;
constexpr std::int64_t kMinDateMillis = -engine::DateTime::kUnixEpochTicks / 10000;
constexpr std::int64_t kMaxDateMillis = (kMaxTicks - engine::DateTime::kUnixEpochTicks) / 10000;

void AppendReplacement(std::string& out) {
  out += "\xEF\xBF\xBD";
}

}  // namespace

std::int32_t LocalBean::readFromBytes(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                      std::int32_t startPos) {
  raws = std::move(bytes);
  position = startPos;
  messageLength = readShort();
  return ReadImpl() ? position : -1;
}

std::uint8_t LocalBean::readByte() {
  const std::size_t size = raws ? raws->size() : 0;
  if (position < 0 || static_cast<std::size_t>(position) >= size) {
    throw std::out_of_range("table data read past its end: byte " + std::to_string(position) +
                            " asked of " + std::to_string(size));
  }
  // A position past what an int32 counts would wrap; such a file is far beyond any table.
  if (position == INT32_MAX) throw std::out_of_range("table data longer than 2 GiB");
  return (*raws)[static_cast<std::size_t>(position++)];
}

std::uint64_t LocalBean::readBigEndian(int byteCount) {
  std::uint64_t value = 0;
  for (int i = 0; i < byteCount; ++i) value = value << 8 | readByte();
  return value;
}

std::int16_t LocalBean::readShort() {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(readBigEndian(2)));
}

bool LocalBean::readBool() {
  return readShort() == 1;
}

std::int32_t LocalBean::readInt() {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(readBigEndian(4)));
}

std::int64_t LocalBean::readLong() {
  return static_cast<std::int64_t>(readBigEndian(8));
}

float LocalBean::readFloat() {
  return std::bit_cast<float>(static_cast<std::uint32_t>(readBigEndian(4)));
}

double LocalBean::readDouble() {
  return std::bit_cast<double>(readBigEndian(8));
}

engine::DateTime LocalBean::readDate() {
  const std::int32_t at = position;
  const std::int64_t millis = readLong();
  if (millis < kMinDateMillis || millis > kMaxDateMillis) {
    throw std::out_of_range("date field at byte " + std::to_string(at) + " holds " +
                            std::to_string(millis) + " ms since 1970, outside years 1 to 9999");
  }
  return {t19700101 + millis * time_factor};
}

std::string LocalBean::readLocalString() {
  const std::int32_t at = position;
  const std::int16_t length = readShort();
  const int n = length - 2;
  if (n < 0) {
    throw std::length_error("text field at byte " + std::to_string(at) + " has length " +
                            std::to_string(length) +
                            "; the length counts its own 2 bytes, so it is at least 2");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
  for (auto& b : bytes) b = readByte();
  // Only the decoding is guarded: a damaged text must not end the table, a short file must.
  try {
    return encoding(bytes);
  } catch (const std::exception& e) {
    engine::Debug::Log(std::string("get string ecode error ") + e.what());
  } catch (...) {
    engine::Debug::Log("get string ecode error unknown failure");
  }
  return {};
}

std::string LocalBean::readCommonString() {
  return readLocalString();
}

std::string LocalBean::DecodeUtf8(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t lead = bytes[i];
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // Continuation bytes needed, and the range the first one must fall in: that range is what
    // rules out overlong forms, surrogates and code points above U+10FFFF.
    int need = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
    } else if (lead == 0xE0) {
      need = 2;
      lo = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
      need = 2;
    } else if (lead == 0xED) {
      need = 2;
      hi = 0x9F;
    } else if (lead == 0xF0) {
      need = 3;
      lo = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      need = 3;
    } else if (lead == 0xF4) {
      need = 3;
      hi = 0x8F;
    } else {
      AppendReplacement(out);  // a stray continuation byte or a byte no UTF-8 text holds
      ++i;
      continue;
    }
    const std::size_t start = i++;
    bool complete = true;
    for (int k = 0; k < need; ++k, lo = 0x80, hi = 0xBF) {
      if (i >= bytes.size() || bytes[i] < lo || bytes[i] > hi) {
        complete = false;  // the byte that broke the sequence starts the next one
        break;
      }
      ++i;
    }
    if (complete) {
      out.append(reinterpret_cast<const char*>(bytes.data() + start), i - start);
    } else {
      AppendReplacement(out);
    }
  }
  return out;
}

}  // namespace TableTool
