// The records of one table keyed by level (or id), as the data controller keeps them. Game
// rules only read it; a lookup of a level with no record is a table error and throws
// std::out_of_range naming the record kind and the level, instead of quietly making up an empty
// record the way a plain map's operator[] would.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

template <class Record>
class RecordMap {
 public:
  explicit RecordMap(std::string recordName) : recordName_(std::move(recordName)) {}

  const Record& at(int key) const {
    auto it = records_.find(key);
    if (it == records_.end()) {
      throw std::out_of_range("no " + recordName_ + " record for " + std::to_string(key));
    }
    return it->second;
  }
  const Record& operator[](int key) const { return at(key); }
  bool contains(int key) const { return records_.contains(key); }
  // The record under `key`, or nullptr.
  const Record* find(int key) const {
    auto it = records_.find(key);
    return it == records_.end() ? nullptr : &it->second;
  }
  int Count() const { return static_cast<int>(records_.size()); }
  bool empty() const { return records_.empty(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

  // Filling is the loader's business (the data controller at start-up).
  void Add(int key, Record record) { records_.insert_or_assign(key, std::move(record)); }
  void Clear() { records_.clear(); }

 private:
  std::string recordName_;
  std::map<int, Record> records_;
};
