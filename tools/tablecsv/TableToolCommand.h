// The table tool's command line, as a function so the tool executable and its tests run the
// very same code:
//
//   tycoon-tables build SRC_DIR OUT_DIR        every SRC_DIR/<Table>.csv -> OUT_DIR/<Table>
//   tycoon-tables dump --schema NAME FILE      a table file back to CSV, read by the game's reader
//
// Exit codes: 0 success, 1 bad input (a CSV or table file the game cannot use, a file that
// cannot be read or written), 2 bad arguments (with the usage text).
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace TableTool {

class TableToolCommand {
 public:
  static constexpr int kOk = 0;
  static constexpr int kBadInput = 1;
  static constexpr int kBadArguments = 2;

  // `args` are the arguments after the program name. Results go to `out`, messages to `err`.
  static int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err);
  static std::string Usage();

  // Build: compiles every CSV of `srcDir` first and writes nothing unless all of them are good;
  // each table file is then written to a temporary name and renamed into place, so OUT_DIR
  // never holds a half-written table.
  static int Build(const std::string& srcDir, const std::string& outDir, std::ostream& out,
                   std::ostream& err);
  // Dump: prints the rows the game reads from `file` as table `schemaName` as CSV on `out`,
  // then the log lines the reader wrote on `err`. Bad input when the reader logged an error.
  static int Dump(const std::string& schemaName, const std::string& file, std::ostream& out,
                  std::ostream& err);
};

}  // namespace TableTool
