// The persistent key-value store of integer, float and text values that all progress lives in.
// Reads and writes go to memory at once (a read always sees the last write); Commit() makes the
// keys written since the last commit permanent. The frame loop commits at the end of every
// frame, and the host at pause and quit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SaveType { Int, Float, Text };

struct SaveEntry {
  std::string key;
  SaveType type;
  std::string value;  // the value as text: "12", "3.5", or the text itself
};

const char* SaveTypeName(SaveType type);

class SaveStore {
 public:
  virtual ~SaveStore() = default;
  // A key that is absent, or that holds a value of another type, reads as `def`.
  virtual int GetInt(std::string_view key, int def) = 0;
  virtual float GetFloat(std::string_view key, float def) = 0;
  virtual std::string GetString(std::string_view key, std::string_view def) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // Makes every write since the last commit permanent, all of them or none.
  virtual void Commit() = 0;
  // Every key, sorted by key (for the scenario runner and the developer overlay).
  virtual std::vector<SaveEntry> Dump() const = 0;

  // A number, shared by every store of the program, that goes up whenever a text read of some
  // key in some store might now answer differently: a key added, a value's type changed, a text
  // changed, a store cleared or destroyed. Number writes to number keys (the coins, every
  // frame) leave it alone. While it stays the same, a text read once still holds for the same
  // store. Every store calls TextMayHaveChanged() on those changes.
  static std::uint64_t TextStamp();
  static void TextMayHaveChanged();
};

}  // namespace engine
