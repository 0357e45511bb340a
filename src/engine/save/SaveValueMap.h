// The values of a save store held in memory, each with its type, plus the keys changed since the
// last commit. Both save stores keep their values here: reads never leave memory, and a commit
// only has to walk the changed keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SaveStore.h"

namespace engine {

class SaveValueMap {
 public:
  struct Value {
    SaveType type = SaveType::Int;
    int i = 0;
    float f = 0.0f;
    std::string text;
    bool dirty = false;  // changed since the last commit
  };
  using Map = std::map<std::string, Value, std::less<>>;
  using Item = Map::value_type;

  // Every change of the whole map counts as a change of its texts (see SaveStore::TextStamp).
  SaveValueMap() = default;
  SaveValueMap(const SaveValueMap& other);
  SaveValueMap(SaveValueMap&& other) noexcept;
  SaveValueMap& operator=(const SaveValueMap& other);
  SaveValueMap& operator=(SaveValueMap&& other) noexcept;
  ~SaveValueMap();

  // The stored value, or nullptr for an absent key.
  const Value* Find(std::string_view key) const;
  int GetInt(std::string_view key, int def) const;
  float GetFloat(std::string_view key, float def) const;
  std::string GetString(std::string_view key, std::string_view def) const;

  // A write that changes nothing (same type, same value, floats compared bit for bit) leaves
  // the key clean: the frame loop commits every frame, and most frames rewrite the same coins.
  // `dirty` false is for loading what the storage already holds.
  void SetInt(std::string_view key, int value, bool dirty = true);
  void SetFloat(std::string_view key, float value, bool dirty = true);
  void SetString(std::string_view key, std::string_view value, bool dirty = true);

  bool HasDirty() const { return !dirty_.empty(); }
  std::size_t DirtyCount() const { return dirty_.size(); }
  // Calls fn(key, value) for every key changed since the last ClearDirty(), in no set order.
  template <class Fn>
  void ForEachDirty(Fn&& fn) const {
    for (const Item* item : dirty_) fn(item->first, item->second);
  }
  std::vector<std::string> DirtyKeys() const;  // sorted
  void ClearDirty();

  // Calls fn(key, value) for every key, in increasing byte order of the keys.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const auto& [key, value] : values_) fn(key, value);
  }

  std::size_t Size() const { return values_.size(); }
  void Clear();
  std::vector<SaveEntry> Dump() const;
  // The value as Dump() shows it: "12", "3.5" (the shortest text that reads back to the same
  // float), or the text itself.
  static std::string ValueText(const Value& value);
  // A float's 32 bits and back: how floats are compared and carried exactly, NaN and -0
  // included.
  static std::uint32_t FloatBits(float value);
  static float FloatFromBits(std::uint32_t bits);

 private:
  // The entry for `key`, created if absent; `created` tells whether it was.
  Item& Slot(std::string_view key, bool& created);
  void MarkDirty(Item& item);

  Map values_;
  std::vector<Item*> dirty_;  // map nodes never move, so pointers stay valid
};

}  // namespace engine
