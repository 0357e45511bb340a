// The table layouts as data, for code that handles every table alike: the table tool turns
// CSV sources into table files and reads them back, the benchmark and the fuzz target walk all
// tables. The list is generated from TableDefinitions.h, the same list the row classes come
// from, and each entry can read its table through the game's own model class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace TableTool {

// How a field is stored: Int through readInt, Float through readFloat, 4 bytes each.
enum class FieldKind { Int, Float };

// One field value of a row, as its kind reads it.
using TableValue = std::variant<std::int32_t, float>;

struct TableField {
  std::string_view name;
  FieldKind kind;
};

struct TableSchema {
  std::string_view name;               // the file name under "ExcelData/", also the row class name
  std::span<const TableField> fields;  // in stored order
  std::size_t keyIndex;                // the field rows are found by
  bool loadedByGame;                   // one of the seven tables with a manager accessor
  // Builds a fresh model of this table over `bytes`, as the game would read them from the
  // table file (same rows, same failures and error lines), and returns the values of every row
  // read, in file order.
  std::vector<std::vector<TableValue>> (*readRows)(
      std::shared_ptr<const std::vector<std::uint8_t>> bytes);

  // Every row of a table has the same size: the 2 length bytes plus 4 bytes per field.
  std::size_t RowBytes() const { return 2 + 4 * fields.size(); }
  const TableField& key() const { return fields[keyIndex]; }

  // The twenty tables, the seven loaded ones first.
  static std::span<const TableSchema> All();
  // nullptr when no table has that name.
  static const TableSchema* Find(std::string_view name);
};

}  // namespace TableTool
