// The table tool's commands.
#include "tablecsv/TableToolCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"
#include "game/tables/TableSchema.h"
#include "tablecsv/TableCsv.h"

namespace TableTool {
namespace fs = std::filesystem;

namespace {

std::string KnownTables() {
  std::string names;
  for (const auto& schema : TableSchema::All()) {
    if (!names.empty()) names += ", ";
    names += schema.name;
  }
  return names;
}

// Reports failure through the return value and `why`; the error_code overloads keep the file
// checks from throwing.
bool ReadWholeFile(const fs::path& path, std::string& text, std::string& why) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    why = fs::exists(path, ec) ? "not a regular file" : "no such file";
    return false;
  }
  // Binary mode matters because dump reads table files through here too, and newline translation
  // would change their bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot open it";
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    why = "read error";
    return false;
  }
  return true;
}

// Writes `bytes` to `target` through a temporary file in the same folder and a rename, which
// replaces the old file in one step.
bool WriteAtomically(const fs::path& target, const std::vector<std::uint8_t>& bytes,
                     std::string& why) {
  fs::path temp = target;
  // Appends to the whole name, so "Shop" becomes "Shop.tmp". A leftover file of that name from an
  // earlier run is overwritten.
  temp += ".tmp";
  {
    // The inner block closes the stream before the rename; Windows can refuse to rename a file
    // that is still open.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      why = "cannot create " + temp.string();
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out now, so that a full disk shows in the check below. An error during
    // the destructor's close would go unnoticed.
    out.flush();
    if (!out) {
      why = "cannot write " + temp.string();
      // Closed first because an open file may not be removable on every platform.
      out.close();
      // A failed cleanup is dropped on purpose, so that `why` keeps the error that matters.
      std::error_code ignored;
      fs::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    why = "cannot rename " + temp.string() + " to " + target.string() + ": " + ec.message();
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  return true;
}

// Returns the exit code, so callers can report and leave in one statement.
int BadArguments(std::ostream& err, const std::string& message) {
  err << "tycoon-tables: " << message << "\n" << TableToolCommand::Usage();
  return TableToolCommand::kBadArguments;
}

}  // namespace

std::string TableToolCommand::Usage() {
  return "usage:\n"
         "  tycoon-tables build SRC_DIR OUT_DIR\n"
         "      convert every SRC_DIR/<Table>.csv into the table file OUT_DIR/<Table>\n"
         "  tycoon-tables dump --schema NAME FILE\n"
         "      print the table file FILE, read as table NAME, as CSV\n"
         "exit codes: 0 success, 1 bad input, 2 bad arguments\n";
}

int TableToolCommand::Run(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return BadArguments(err, "no command given");
  const std::string& command = args[0];
  if (command == "help" || command == "--help" || command == "-h") {
    out << Usage();
    return kOk;
  }
  if (command == "build") {
    // The count includes the command word itself.
    if (args.size() != 3) return BadArguments(err, "build takes SRC_DIR and OUT_DIR");
    return Build(args[1], args[2], out, err);
  }
  if (command == "dump") {
    std::string schema, file;
    // Options and FILE may come in either order, and a repeated --schema replaces the earlier one.
    for (std::size_t i = 1; i < args.size(); ++i) {
      const std::string& a = args[i];
      if (a == "--schema") {
        if (i + 1 >= args.size()) return BadArguments(err, "--schema needs a table name");
        // Steps over the name as well, or the next pass would take it for FILE.
        schema = args[++i];
      } else if (a.starts_with("--schema=")) {
        // 9 is the length of "--schema=". With nothing after it the name stays empty and is
        // refused after the loop.
        schema = a.substr(9);
      } else if (a.starts_with("-") && a != "-") {
        return BadArguments(err, "unknown option " + a);
      } else if (file.empty()) {
        file = a;
      } else {
        return BadArguments(err, "dump takes one FILE");
      }
    }
    if (schema.empty()) return BadArguments(err, "dump needs --schema NAME");
    if (file.empty()) return BadArguments(err, "dump needs a FILE");
    return Dump(schema, file, out, err);
  }
  return BadArguments(err, "unknown command " + command);
}

int TableToolCommand::Build(const std::string& srcDir, const std::string& outDir, std::ostream& out,
                            std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(srcDir, ec)) {
    err << "tycoon-tables: " << srcDir << ": not a folder\n";
    return kBadInput;
  }
  std::vector<fs::path> csvs;
  // Both the constructor and increment report through `ec` instead of throwing. An error ends the
  // loop and is handled right after it. Subfolders are not entered.
  for (fs::directory_iterator it(srcDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".csv") csvs.push_back(it->path());
  }
  if (ec) {
    err << "tycoon-tables: " << srcDir << ": " << ec.message() << "\n";
    return kBadInput;
  }
  // Directory order is unspecified; sorting gives the same order of messages and writes on each
  // run.
  std::sort(csvs.begin(), csvs.end());
  if (csvs.empty()) {
    err << "tycoon-tables: " << srcDir << ": no .csv files\n";
    return kBadInput;
  }

  // Everything is compiled before anything is written: a bad CSV leaves OUT_DIR as it was.
  struct Compiled {
    // Kept as a pointer because the check for absent tables below compares addresses. That relies
    // on Find returning pointers to the elements of All().
    const TableSchema* schema;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Compiled> compiled;
  std::vector<std::string> errors;
  for (const auto& csv : csvs) {
    const std::string label = csv.string();
    const TableSchema* schema = TableSchema::Find(csv.stem().string());
    if (schema == nullptr) {
      // There is no real position to give here, so 1:1 keeps the message in the same form as the
      // ones from Compile.
      errors.push_back(label + ":1:1: no table is called \"" + csv.stem().string() +
                       "\"; a CSV is named after its table, one of: " + KnownTables());
      continue;
    }
    std::string text, why;
    if (!ReadWholeFile(csv, text, why)) {
      errors.push_back(label + ":1:1: cannot read: " + why);
      continue;
    }
    TableCsv::Result result = TableCsv::Compile(*schema, text, label);
    if (!result.ok()) {
      // Carries on with the next CSV, so one run shows the errors of all files.
      errors.insert(errors.end(), result.errors.begin(), result.errors.end());
      continue;
    }
    compiled.push_back({schema, std::move(result.bytes)});
  }
  if (!errors.empty()) {
    for (const auto& e : errors) err << e << "\n";
    err << "tycoon-tables: build failed, nothing written to " << outDir << "\n";
    return kBadInput;
  }

  // A folder that already exists is not an error here.
  fs::create_directories(outDir, ec);
  if (ec) {
    err << "tycoon-tables: cannot create " << outDir << ": " << ec.message() << "\n";
    return kBadInput;
  }
  // Tables are replaced one at a time. If one fails the build stops, and those before it are
  // already in place.
  for (const auto& table : compiled) {
    std::string why;
    if (!WriteAtomically(fs::path(outDir) / std::string(table.schema->name), table.bytes, why)) {
      err << "tycoon-tables: " << why << "\n";
      return kBadInput;
    }
  }
  for (const auto& schema : TableSchema::All()) {
    bool present = std::any_of(compiled.begin(), compiled.end(),
                               [&](const Compiled& c) { return c.schema == &schema; });
    // Only a warning: the exit code stays 0, so a folder with some of the tables can still be
    // built.
    if (!present && schema.loadedByGame) {
      err << "tycoon-tables: warning: no " << schema.name
          << ".csv; the game will find no rows in that table\n";
    }
  }
  out << "tycoon-tables: wrote " << compiled.size() << " table files to " << outDir << "\n";
  return kOk;
}

int TableToolCommand::Dump(const std::string& schemaName, const std::string& file,
                           std::ostream& out, std::ostream& err) {
  const TableSchema* schema = TableSchema::Find(schemaName);
  if (schema == nullptr) {
    // A wrong table name counts as a bad argument, with usage text and exit code 2, while an
    // unreadable file below gives 1.
    return BadArguments(err, "no table is called \"" + schemaName + "\"; known: " + KnownTables());
  }
  std::string text, why;
  if (!ReadWholeFile(file, text, why)) {
    err << "tycoon-tables: " << file << ": cannot read: " << why << "\n";
    return kBadInput;
  }
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(text.begin(), text.end());

  // The mark and the Since call must enclose the read closely, so that only log lines written
  // while reading are picked up.
  const std::size_t mark = engine::Debug::Mark();
  const auto rows = schema->readRows(bytes);
  const std::vector<engine::LogEntry> lines = engine::Debug::Since(mark);

  // Printed even when the reader logged errors, so whatever rows it returned can be inspected.
  // Messages go to `err`, which leaves `out` as plain CSV that can be redirected to a file.
  out << TableCsv::Format(*schema, rows);
  bool failed = false;
  for (const auto& line : lines) {
    err << file << ": " << engine::LogKindName(line.kind) << ": " << line.text << "\n";
    // One error line is enough to fail the dump, and later lines cannot reset it. Other kinds are
    // printed but leave the exit code at 0.
    failed = failed || line.kind == engine::LogKind::Error;
  }
  return failed ? kBadInput : kOk;
}

}  // namespace TableTool
