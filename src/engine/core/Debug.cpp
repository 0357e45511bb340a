// In-memory debug log with an optional echo.
#include "engine/core/Debug.h"

#include <ostream>

namespace engine {
namespace {
// Built on the first call, so an entry logged while other static objects are still being
// constructed finds a ready vector.
std::vector<LogEntry>& Store() {
  static std::vector<LogEntry> entries;
  return entries;
}
std::ostream*& Echo() {
  static std::ostream* echo = nullptr;
  return echo;
}
}  // namespace

const char* LogKindName(LogKind kind) {
  switch (kind) {
    case LogKind::Log:
      return "log";
    case LogKind::Warning:
      return "warning";
    case LogKind::Error:
      return "error";
  }
  return "log";
}

void Debug::Log(std::string_view text) {
  Write(LogKind::Log, text);
}
void Debug::LogWarning(std::string_view text) {
  Write(LogKind::Warning, text);
}
void Debug::LogError(std::string_view text) {
  Write(LogKind::Error, text);
}

void Debug::Write(LogKind kind, std::string_view text) {
  // The text is copied, so the caller's view need only last for this call. Growth can move the
  // entries, so don't hold a reference to one across a write.
  Store().push_back({kind, std::string(text)});
  if (std::ostream* out = Echo()) *out << "[" << LogKindName(kind) << "] " << text << '\n';
}

const std::vector<LogEntry>& Debug::Entries() {
  return Store();
}

std::vector<LogEntry> Debug::Since(std::size_t from) {
  const auto& all = Store();
  // A mark taken before Clear() can exceed the new size: mark 5 with two entries since gives an
  // empty result.
  if (from >= all.size()) return {};
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

void Debug::Clear() {
  Store().clear();
}
void Debug::SetEcho(std::ostream* out) {
  Echo() = out;
}

}  // namespace engine
