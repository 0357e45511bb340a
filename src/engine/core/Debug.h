// The debug log: ordinary, warning and error entries, kept in memory so tests and the
// scenario runner can read them back, and optionally echoed to a stream for a person.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogKind { Log, Warning, Error };

struct LogEntry {
  LogKind kind;
  std::string text;
};

const char* LogKindName(LogKind kind);

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogKind kind, std::string_view text);

  // Everything logged since the last Clear().
  static const std::vector<LogEntry>& Entries();
  // Entries from index `from` on; with Mark() a reader takes "what is new since I last looked".
  static std::vector<LogEntry> Since(std::size_t from);
  static std::size_t Mark() { return Entries().size(); }
  static void Clear();

  // Echo every new entry to `out` (nullptr: keep quiet). Not reset between tests.
  static void SetEcho(std::ostream* out);
};

}  // namespace engine
