// CSV sources to table bytes and back.
#include "tablecsv/TableCsv.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <map>
#include <system_error>

namespace TableTool {
namespace {

// One cell of a line: its text without the blanks around it and its 1-based column.
struct Cell {
  // The view points into the CSV text handed to Compile, so a cell is only usable while that text
  // is alive.
  std::string_view text;
  int column;
};

// Reports in `offset` how many blanks were cut from the front, so the caller can still work out
// columns: "  7 " gives "7" with offset 2. A string of blanks only gives an empty view, with
// offset equal to its full length.
std::string_view TrimBlanks(std::string_view s, std::size_t& offset) {
  std::size_t b = 0;
  while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
  std::size_t e = s.size();
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  offset = b;
  return s.substr(b, e - b);
}

// Cuts at each comma; there is no quoting, so a comma inside quote marks splits too. A line with n
// commas gives n + 1 cells: an empty line gives one empty cell, and a trailing comma adds an empty
// last one. For "1, 20,3" the columns are 1, 4 and 7.
std::vector<Cell> SplitCells(std::string_view line) {
  std::vector<Cell> cells;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = line.find(',', start);
    std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    std::size_t offset = 0;
    std::string_view text = TrimBlanks(line.substr(start, end - start), offset);
    // For a cell of blanks only, the offset is its whole length, so its column is that of the
    // comma that ends it, or one past the end of the line.
    cells.push_back({text, static_cast<int>(start + offset) + 1});
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cells;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  // Highest byte first: 0x0102 in two bytes shifts by 8, then by 0, and gives 01 02. Bits above
  // the requested bytes are dropped.
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

const char* KindName(FieldKind kind) {
  return kind == FieldKind::Int ? "int" : "float";
}

// Parses one cell as its field's kind; on failure returns false and says why in `why`.
bool ParseCell(std::string_view text, FieldKind kind, TableValue& value, std::string& why) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (text.empty()) {
    why = std::string("empty cell, expected ") + (kind == FieldKind::Int ? "an int" : "a float");
    return false;
  }
  const std::string quoted = "\"" + std::string(text) + "\"";
  if (kind == FieldKind::Int) {
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    // On overflow from_chars still moves `end` past all the digits, so `end == last` means the
    // whole cell was a number, merely too big. "3000000000" stops here, while "3000000000x" falls
    // through to "is not an int".
    if (ec == std::errc::result_out_of_range && end == last) {
      why = quoted + " does not fit a 32-bit int";
      return false;
    }
    // from_chars succeeds on a numeric prefix, so the end must be checked as well: "12.5" parses
    // as 12 and stops at the dot.
    if (ec != std::errc() || end != last) {
      why = quoted + " is not an int";
      return false;
    }
    value = v;
    return true;
  }
  float v = 0;
  // The general format takes both "1500" and "1.5e3".
  auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range && end == last) {
    why = quoted + " does not fit a float";
    return false;
  }
  if (ec != std::errc() || end != last) {
    why = quoted + " is not a float";
    return false;
  }
  if (!std::isfinite(v)) {  // "inf" and "nan" parse, but no balance number is one
    why = quoted + " is not a finite float";
    return false;
  }
  value = v;
  return true;
}

class ErrorList {
 public:
  ErrorList(std::string_view label, std::vector<std::string>& out) : label_(label), out_(out) {}
  void Add(int line, int column, const std::string& message) {
    // The vector's size is the only counter. The 21st error finds 20 entries and adds the closing
    // notice, which makes 21; from then on the size is above the limit, so later errors are
    // dropped and the notice appears once. This needs a vector that starts empty for each file.
    if (out_.size() == TableCsv::kMaxErrorsPerFile) {
      out_.push_back(std::string(label_) + ": too many errors, the rest are not listed");
    }
    if (out_.size() > TableCsv::kMaxErrorsPerFile) return;
    out_.push_back(std::string(label_) + ":" + std::to_string(line) + ":" + std::to_string(column) +
                   ": " + message);
  }

 private:
  std::string_view label_;
  std::vector<std::string>& out_;
};

}  // namespace

std::string TableCsv::Header(const TableSchema& schema) {
  std::string header;
  for (const auto& field : schema.fields) {
    if (!header.empty()) header += ',';
    header += field.name;
  }
  return header;
}

std::string TableCsv::FormatValue(const TableValue& value) {
  // Room for the longest case: an int needs at most 11 characters, and a tiny negative float in
  // fixed notation about 50.
  char buf[64];
  std::to_chars_result r{};
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    r = std::to_chars(buf, buf + sizeof buf, *i);
  } else {
    // Fixed notation keeps prices readable ("1500", not "1.5e+03"); without a precision it is
    // still the shortest text that reads back as the same float.
    r = std::to_chars(buf, buf + sizeof buf, std::get<float>(value), std::chars_format::fixed);
  }
  // to_chars writes no terminating zero, so the length has to come from `r.ptr`.
  return std::string(buf, r.ptr);
}

std::string TableCsv::FormatRow(const std::vector<TableValue>& row) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) line += ',';
    line += FormatValue(row[i]);
  }
  return line;
}

std::string TableCsv::Format(const TableSchema& schema,
                             const std::vector<std::vector<TableValue>>& rows) {
  std::string text = Header(schema) + "\n";
  for (const auto& row : rows) text += FormatRow(row) + "\n";
  return text;
}

// Works in stages: split into lines, check the header, parse the rows, check the key sequence,
// write the bytes. Row errors are collected so one run lists many of them, but bytes are only
// produced once no stage has reported anything.
TableCsv::Result TableCsv::Compile(const TableSchema& schema, std::string_view csv,
                                   std::string_view fileLabel) {
  Result result;
  // Writes straight into `result.errors`, so `result.ok()` tells at any later point whether
  // something has been reported.
  ErrorList errors(fileLabel, result.errors);
  // Left in place, the mark would become part of the first header cell and make its name differ.
  if (csv.starts_with("\xEF\xBB\xBF")) csv.remove_prefix(3);  // spreadsheets like to add one

  // Lines, without their "\r\n" or "\n".
  std::vector<std::string_view> lines;
  // A final line break adds no extra line: "a\nb\n" gives two. Blank lines in between are kept, so
  // that index + 1 stays the line number in the file.
  for (std::size_t start = 0; start < csv.size();) {
    std::size_t nl = csv.find('\n', start);
    std::size_t end = nl == std::string_view::npos ? csv.size() : nl;
    std::string_view line = csv.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }

  const std::string expected = Header(schema);
  if (lines.empty()) {
    errors.Add(1, 1, "empty file, expected the header " + expected);
    return result;
  }
  const std::vector<Cell> header = SplitCells(lines[0]);
  // Runs to the longer of the two lists, so both missing and surplus cells are noticed. It stops
  // at the first difference, because one left-out name would shift every later cell and flood the
  // list.
  for (std::size_t i = 0; i < schema.fields.size() || i < header.size(); ++i) {
    if (i >= header.size()) {
      errors.Add(1, static_cast<int>(lines[0].size()) + 1,
                 "header ends before field " + std::string(schema.fields[i].name) +
                     "; the header must be " + expected);
      break;
    }
    if (i >= schema.fields.size()) {
      errors.Add(1, header[i].column,
                 "header has an extra cell \"" + std::string(header[i].text) +
                     "\"; the header must be " + expected);
      break;
    }
    if (header[i].text != schema.fields[i].name) {
      errors.Add(1, header[i].column,
                 "header cell \"" + std::string(header[i].text) + "\" should be " +
                     std::string(schema.fields[i].name) + "; the header must be " + expected);
      break;
    }
  }
  if (!result.ok()) return result;

  const std::size_t fieldCount = schema.fields.size();
  const std::string keyName(schema.key().name);
  std::vector<std::vector<TableValue>> rows;
  // Sorted by key, which lets the gap check below walk upwards whatever the order of the rows.
  std::map<std::int32_t, std::pair<int, int>> keyAt;  // key -> line, column of its cell
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const int lineNo = static_cast<int>(n) + 1;
    std::size_t offset = 0;
    if (TrimBlanks(lines[n], offset).empty()) continue;  // blank lines carry no row
    const std::vector<Cell> cells = SplitCells(lines[n]);
    if (cells.size() != fieldCount) {
      // Points at the first surplus cell, or just past the end of a line that is too short: with
      // three fields, "1,2" is reported at column 4.
      const int column = cells.size() > fieldCount ? cells[fieldCount].column
                                                   : static_cast<int>(lines[n].size()) + 1;
      errors.Add(lineNo, column,
                 "expected " + std::to_string(fieldCount) + " cells (" + expected + "), found " +
                     std::to_string(cells.size()));
      continue;
    }
    std::vector<TableValue> row(fieldCount);
    bool rowOk = true;
    // Goes on after a bad cell so that all bad cells of the row are reported together.
    for (std::size_t i = 0; i < fieldCount; ++i) {
      std::string why;
      if (!ParseCell(cells[i].text, schema.fields[i].kind, row[i], why)) {
        errors.Add(lineNo, cells[i].column,
                   std::string(schema.fields[i].name) + " (" + KindName(schema.fields[i].kind) +
                       "): " + why);
        rowOk = false;
      }
    }
    if (!rowOk) continue;
    // Needs the key field to be of kind Int; std::get throws if the value holds a float.
    const std::int32_t key = std::get<std::int32_t>(row[schema.keyIndex]);
    const int keyColumn = cells[schema.keyIndex].column;
    if (key < 1) {
      errors.Add(
          lineNo, keyColumn,
          "key " + keyName + " " + std::to_string(key) + " is below 1; keys run 1, 2, 3 ...");
      continue;
    }
    // try_emplace leaves an existing entry alone, so on a repeat `it` still holds the position of
    // the first row with that key.
    auto [it, fresh] = keyAt.try_emplace(key, lineNo, keyColumn);
    if (!fresh) {
      errors.Add(lineNo, keyColumn,
                 "duplicate key " + keyName + " " + std::to_string(key) + ", first on line " +
                     std::to_string(it->second.first));
      continue;
    }
    // Rows keep the order of the CSV, and the bytes are written in that order, not sorted by key.
    rows.push_back(std::move(row));
  }

  // Asked only when nothing else went wrong, since rejected rows also leave `rows` empty.
  if (result.ok() && rows.empty()) {
    errors.Add(static_cast<int>(lines.size()) + 1, 1,
               "the table has no rows; it needs keys " + keyName + " 1, 2, 3 ...");
  }
  // Every key from 1 up to the highest must be there: the game walks them one by one.
  std::int64_t expectedKey = 1;  // wide: the key after INT32_MAX must not wrap
  for (const auto& [key, at] : keyAt) {
    // With keys 1, 2, 5 the walk expects 3 when it meets 5 and reports "3 to 4"; with 1, 3 it
    // reports just "2". The expected key then continues from the key found, so each gap is
    // reported once, at the row after it.
    if (key != expectedKey) {
      const std::string missing =
          key - expectedKey == 1 ? std::to_string(expectedKey)
                                 : std::to_string(expectedKey) + " to " + std::to_string(key - 1);
      errors.Add(at.first, at.second,
                 "missing key " + keyName + " " + missing + " before " + std::to_string(key) +
                     "; keys must run 1, 2, 3 ... without gaps");
    }
    expectedKey = std::int64_t{key} + 1;
  }
  if (!result.ok()) return result;

  std::vector<std::uint8_t>& out = result.bytes;
  out.reserve(4 + rows.size() * schema.RowBytes());
  // The file starts with the row count in four bytes. Each row follows as a two-byte length and
  // four bytes per value, so three values take 2 + 3 * 4 = 14 bytes.
  PutBigEndian(out, static_cast<std::uint32_t>(rows.size()), 4);
  for (const auto& row : rows) {
    // The row length counts the row's own two length bytes.
    PutBigEndian(out, static_cast<std::uint32_t>(schema.RowBytes()), 2);
    for (const auto& value : row) {
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        PutBigEndian(out, static_cast<std::uint32_t>(*i), 4);
      } else {
        // Stores the float's bit pattern, not its rounded value: 1.5 becomes 3F C0 00 00, where a
        // plain cast would store 1.
        PutBigEndian(out, std::bit_cast<std::uint32_t>(std::get<float>(value)), 4);
      }
    }
  }
  return result;
}

}  // namespace TableTool
