// The text side of the table files. The balance is written and reviewed as one CSV per table
// (header row = the field names in stored order, then one row per level); this class turns such
// a CSV into the bytes of the table file the game reads, and turns rows read back from a table
// file into the same CSV. A CSV that the game could not use as intended (wrong header, a cell
// that is not a number of its field's kind, a repeated or missing key) is refused with messages
// of the form "file:line:column: message".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/tables/TableSchema.h"

namespace TableTool {

class TableCsv {
 public:
  struct Result {
    std::vector<std::uint8_t> bytes;  // the table file; empty when there are errors
    std::vector<std::string> errors;  // "file:line:column: message", in file order
    bool ok() const { return errors.empty(); }
  };

  // Converts the CSV text of `schema`'s table. `fileLabel` is the file name the messages start
  // with. Keys must be 1, 2, 3 ... with no gap and no repeat, in any row order.
  static Result Compile(const TableSchema& schema, std::string_view csv,
                        std::string_view fileLabel);

  // "Lv,QueueCount,LvPice": the header a CSV of `schema` must start with (no line break).
  static std::string Header(const TableSchema& schema);
  // One CSV line of values (no line break). Floats are written in the shortest form that reads
  // back as the same float, so writing and compiling again gives the same bytes.
  static std::string FormatRow(const std::vector<TableValue>& row);
  static std::string FormatValue(const TableValue& value);
  // The header and every row, each line ending in "\n": what Compile accepts.
  static std::string Format(const TableSchema& schema,
                            const std::vector<std::vector<TableValue>>& rows);

  // A file with this many errors is not worth listing further.
  static constexpr std::size_t kMaxErrorsPerFile = 20;
};

}  // namespace TableTool
