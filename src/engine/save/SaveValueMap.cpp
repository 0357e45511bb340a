// In-memory typed values with change tracking, shared by the save stores.
#include "engine/save/SaveValueMap.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>

namespace engine {

// Keeps typed values in an ordered map, with a list of pointers to the entries changed since the
// last ClearDirty(). The setters get their entry from Slot, return early if the write changes
// nothing, and otherwise store the value and let MarkDirty list it. An entry's dirty flag is set
// exactly while it is in the list, so whatever copies, moves or clears the map has to keep the two
// in step. New keys, changed types or texts and whole-map changes also advance the global text
// stamp; a new number under an existing key of the same type does not.
const SaveValueMap::Value* SaveValueMap::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int SaveValueMap::GetInt(std::string_view key, int def) const {
  const Value* v = Find(key);
  // Types are not converted: a float read through GetInt gives `def`, just as an absent key does.
  return v && v->type == SaveType::Int ? v->i : def;
}

float SaveValueMap::GetFloat(std::string_view key, float def) const {
  const Value* v = Find(key);
  return v && v->type == SaveType::Float ? v->f : def;
}

std::string SaveValueMap::GetString(std::string_view key, std::string_view def) const {
  const Value* v = Find(key);
  return v && v->type == SaveType::Text ? v->text : std::string(def);
}

SaveValueMap::Item& SaveValueMap::Slot(std::string_view key, bool& created) {
  auto it = values_.find(key);
  created = it == values_.end();
  if (created) {
    it = values_.emplace(std::string(key), Value{}).first;
    SaveStore::TextMayHaveChanged();
  }
  return *it;
}

// The flag keeps an entry from being listed twice, so DirtyCount() counts keys, not writes.
void SaveValueMap::MarkDirty(Item& item) {
  if (item.second.dirty) return;
  item.second.dirty = true;
  dirty_.push_back(&item);
}

void SaveValueMap::SetInt(std::string_view key, int value, bool dirty) {
  bool created = false;
  Item& item = Slot(key, created);
  Value& slot = item.second;
  // `created` matters: a new slot already is an Int 0, so setting a new key to 0 would otherwise
  // look unchanged and never be marked dirty.
  if (!created && slot.type == SaveType::Int && slot.i == value) return;
  if (slot.type != SaveType::Int) SaveStore::TextMayHaveChanged();
  slot.type = SaveType::Int;
  slot.i = value;
  slot.text.clear();
  // With `dirty` false, a key that was already marked stays marked.
  if (dirty) MarkDirty(item);
}

void SaveValueMap::SetFloat(std::string_view key, float value, bool dirty) {
  bool created = false;
  Item& item = Slot(key, created);
  Value& slot = item.second;
  // By bits, rewriting the same NaN changes nothing, while going from 0.0 to -0.0 does; == would
  // say the opposite in both cases.
  if (!created && slot.type == SaveType::Float && FloatBits(slot.f) == FloatBits(value)) {
    return;
  }
  if (slot.type != SaveType::Float) SaveStore::TextMayHaveChanged();
  slot.type = SaveType::Float;
  slot.f = value;
  slot.text.clear();
  if (dirty) MarkDirty(item);
}

void SaveValueMap::SetString(std::string_view key, std::string_view value, bool dirty) {
  bool created = false;
  Item& item = Slot(key, created);
  Value& slot = item.second;
  if (!created && slot.type == SaveType::Text && slot.text == value) return;
  SaveStore::TextMayHaveChanged();
  slot.type = SaveType::Text;
  slot.text.assign(value);  // reuses the old capacity
  if (dirty) MarkDirty(item);
}

std::vector<std::string> SaveValueMap::DirtyKeys() const {
  std::vector<std::string> keys;
  keys.reserve(dirty_.size());
  for (const Item* item : dirty_) keys.push_back(item->first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

void SaveValueMap::ClearDirty() {
  // The flags go first, while the list still finds them: a flag left set would make MarkDirty skip
  // that key's later changes.
  for (Item* item : dirty_) item->second.dirty = false;
  dirty_.clear();
}

SaveValueMap::SaveValueMap(const SaveValueMap& other) : values_(other.values_) {
  // The dirty list points into the other map's nodes: find the same keys in this one.
  for (Item& item : values_) {
    if (item.second.dirty) dirty_.push_back(&item);
  }
  SaveStore::TextMayHaveChanged();
}

SaveValueMap::SaveValueMap(SaveValueMap&& other) noexcept
    : values_(std::move(other.values_)), dirty_(std::move(other.dirty_)) {
  // A moved-from container may hold anything valid, so the source is emptied explicitly. The nodes
  // move over whole, which keeps the pointers in dirty_ valid here.
  other.values_.clear();
  other.dirty_.clear();
  SaveStore::TextMayHaveChanged();
}

SaveValueMap& SaveValueMap::operator=(const SaveValueMap& other) {
  // The copy is complete before this map is touched, so running out of memory while copying leaves
  // it as it was.
  if (this != &other) *this = SaveValueMap(other);
  return *this;
}

SaveValueMap& SaveValueMap::operator=(SaveValueMap&& other) noexcept {
  if (this != &other) {
    values_ = std::move(other.values_);
    dirty_ = std::move(other.dirty_);
    other.values_.clear();
    other.dirty_.clear();
    SaveStore::TextMayHaveChanged();
  }
  return *this;
}

SaveValueMap::~SaveValueMap() {
  SaveStore::TextMayHaveChanged();
}

void SaveValueMap::Clear() {
  dirty_.clear();
  values_.clear();
  SaveStore::TextMayHaveChanged();
}

std::uint32_t SaveValueMap::FloatBits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

float SaveValueMap::FloatFromBits(std::uint32_t bits) {
  return std::bit_cast<float>(bits);
}

std::string SaveValueMap::ValueText(const Value& value) {
  switch (value.type) {
    case SaveType::Int:
      return std::to_string(value.i);
    case SaveType::Float: {
      char buf[32];
      // to_chars writes no terminating NUL, so the end comes from res.ptr.
      auto res = std::to_chars(buf, buf + sizeof buf, value.f);
      return std::string(buf, res.ptr);
    }
    case SaveType::Text:
      return value.text;
  }
  return {};
}

std::vector<SaveEntry> SaveValueMap::Dump() const {
  std::vector<SaveEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value.type, ValueText(value)});
  return out;
}

}  // namespace engine
