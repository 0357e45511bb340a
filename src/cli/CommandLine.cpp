// Options shared by the commands: --data-dir, --save, --seed.
#include "cli/CommandLine.h"

#include <charconv>

namespace cli {

const char* const kUsage =
    "usage: tycoon COMMAND [OPTIONS]\n"
    "commands:\n"
    "  play                 start the game\n"
    "  run FILE|-           run a scenario script (one command per line) headless\n"
    "  save info|export|import\n"
    "                       show the save, export it as one line of text, import such a\n"
    "                       text (tycoon save help for more)\n"
    "  help                 this text\n"
    "options:\n"
    "  --data-dir DIR       the game's data folder (default: data/ next to the executable)\n"
    "  --save PATH          the save file (default for play: the user's data folder;\n"
    "                       for run: kept in memory)\n"
    "  --seed N             seed of the game's random numbers (default 1)\n";

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& argv,
                                            std::string& error) {
  CommandLine cl;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= argv.size()) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return &argv[++i];
    };
    if (a == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (!v) return std::nullopt;
      cl.session.dataDir = *v;
    } else if (a == "--save") {
      const std::string* v = value("--save");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--save needs a file path";
        return std::nullopt;
      }
      cl.session.savePath = *v;
      cl.saveGiven = true;
    } else if (a == "--seed") {
      const std::string* v = value("--seed");
      if (!v) return std::nullopt;
      std::uint64_t seed = 0;
      auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
      if (ec != std::errc() || p != v->data() + v->size()) {
        error = "--seed needs a whole number 0 or above, not \"" + *v + "\"";
        return std::nullopt;
      }
      cl.session.seed = seed;
    } else if (a == "-h" || a == "--help") {
      cl.command = "help";
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      error = "unknown option " + a;
      return std::nullopt;
    } else if (cl.command.empty()) {
      cl.command = a;
    } else {
      cl.args.push_back(a);
    }
  }
  if (cl.command.empty()) cl.command = "help";
  return cl;
}

}  // namespace cli
