// The part every save store shares: the values live in a SaveValueMap in memory, so reads see
// the last write at once and the changed keys are known. Stores differ only in what Commit()
// does with those changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SaveStore.h"
#include "engine/save/SaveValueMap.h"

namespace engine {

class MappedSaveStore : public SaveStore {
 public:
  int GetInt(std::string_view key, int def) override { return values_.GetInt(key, def); }
  float GetFloat(std::string_view key, float def) override { return values_.GetFloat(key, def); }
  std::string GetString(std::string_view key, std::string_view def) override {
    return values_.GetString(key, def);
  }
  void SetInt(std::string_view key, int value) override { values_.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { values_.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override {
    values_.SetString(key, value);
  }
  std::vector<SaveEntry> Dump() const override { return values_.Dump(); }

 protected:
  SaveValueMap values_;
};

}  // namespace engine
