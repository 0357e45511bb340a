// One loaded table: its rows in file order (duplicates included) and a map from key to row.
// A model reads its file once, when it is constructed, from "ExcelData/" + its file name
// through the resource cache. Reading never throws: a failure (no file, a file shorter than its
// row count says, a damaged text length) is written as one error line of the debug log, and the
// rows read completely before it are kept. Callers only ever read the rows afterwards.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/frame/ResourcesManager.h"

namespace TableTool {

template <class T, class K>
class LocalModel {
 public:
  virtual ~LocalModel() = default;
  LocalModel(const LocalModel&) = delete;
  LocalModel& operator=(const LocalModel&) = delete;

  // The table's file name under "ExcelData/".
  virtual std::string Filename() const = 0;
  virtual K GetBeanKey(const T& bean) const = 0;
  // Puts every row under its key, in file order, so a repeated key keeps the later row.
  virtual void ArrangeBeans() {
    for (const auto& bean : _BeanList) _BeanMap.insert_or_assign(GetBeanKey(*bean), bean);
  }

  std::string FullPath() const { return "ExcelData/" + Filename(); }
  const std::vector<std::shared_ptr<T>>& GetAllBeans() const { return _BeanList; }
  // The row under `key`, or nullptr when no row has it.
  const T* GetBeanById(K key) const {
    auto it = _BeanMap.find(key);
    return it == _BeanMap.end() ? nullptr : it->second.get();
  }
  // The row count of a table file: a big-endian int32 at offset 0.
  static std::int32_t GetBeanCount(const std::vector<std::uint8_t>& raws) {
    if (raws.size() < 4) {
      throw std::out_of_range("table data read past its end: the row count needs 4 bytes, " +
                              std::to_string(raws.size()) + " held");
    }
    return static_cast<std::int32_t>(std::uint32_t{raws[0]} << 24 | std::uint32_t{raws[1]} << 16 |
                                     std::uint32_t{raws[2]} << 8 | std::uint32_t{raws[3]});
  }

 protected:
  LocalModel() = default;

  // The loading a model does on construction. It lives here rather than in this constructor
  // because the file name and the key come from the derived class, which does not exist yet
  // while a base constructor runs; every model calls Load() as the whole of its constructor.
  void Load() {
    ReadFromFile();
    ArrangeBeans();
  }
  // The same reading over bytes the caller already holds (the table tool's dump, the fuzz
  // target): the same rows, the same failures and log lines, only no resource lookup.
  void LoadFrom(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    try {
      if (bytes && !bytes->empty()) ReadRows(bytes);
    } catch (const std::exception& e) {
      engine::Debug::LogError(e.what());
    }
    ArrangeBeans();
  }

  // True when the file was read to its row count. Nobody looks at the result: a failed or
  // partial read simply leaves a shorter table.
  bool ReadFromFile() {
    try {
      std::shared_ptr<engine::TextAsset> asset =
          ResourcesManager::Load<engine::TextAsset>(FullPath());
      if (!asset) throw std::runtime_error("no table file at " + FullPath());
      if (asset->bytes.empty()) return false;
      // The rows share the asset's bytes (and keep the asset alive) instead of copying them.
      return ReadRows(std::shared_ptr<const std::vector<std::uint8_t>>(asset, &asset->bytes));
    } catch (const std::exception& e) {
      engine::Debug::LogError(e.what());
    }
    return false;
  }

 private:
  // The row count, then that many rows back to back; throws at the first byte that is missing,
  // after the rows read completely have been appended.
  bool ReadRows(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes) {
    const std::int32_t count = GetBeanCount(*bytes);
    std::int32_t position = 4;
    for (std::int32_t i = 0; i < count; ++i) {
      auto bean = std::make_shared<T>();
      position = bean->readFromBytes(bytes, position);
      _BeanList.push_back(std::move(bean));
    }
    return true;
  }

 protected:
  std::vector<std::shared_ptr<T>> _BeanList;
  std::unordered_map<K, std::shared_ptr<T>> _BeanMap;
};

}  // namespace TableTool
