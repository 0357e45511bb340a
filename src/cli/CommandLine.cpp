// The command line's frame: the `tycoon` app with `help`, the shared game options, the typed
// option helpers, and Main, which turns every outcome into a message and an exit code.
#include "cli/CommandLine.h"

#include <exception>
#include <ostream>

#include "cli/NumberText.h"

namespace cli {
namespace {

// Exit code for a call that cannot be parsed or asks help for an unknown command; an action that
// throws ends with 1 instead.
constexpr int kWrongCall = 2;

// "tycoon run", for the command the parse had reached when it failed.
std::string CommandPath(const CLI::App& top) {
  // Follows the parsed subcommands from the top down, so a mistake in `tycoon save info` is
  // reported under that whole path; with no command reached the result is just "tycoon".
  std::string path = top.get_name();
  const CLI::App* at = &top;
  for (;;) {
    auto chosen = at->get_subcommands();
    if (chosen.empty()) break;
    at = chosen.front();
    path += " " + at->get_name();
  }
  return path;
}

}  // namespace

CommandLine::CommandLine()
    : app_("A water park and a city street: the idle tycoon game.", "tycoon") {
  // Zero commands must stay allowed: a bare `tycoon` then parses cleanly and reaches the help at
  // the end of RunChosen.
  app_.require_subcommand(0, 1);
  AddGameOptions(app_);
  CLI::App& help =
      AddCommand("help", "Show this text, or the help of COMMAND", [this](CommandContext& ctx) {
        if (helpTopic_.empty()) {
          // app_.help() would give the help of `help` itself, the command chosen.
          ctx.out << app_.get_formatter()->make_help(&app_, "tycoon", CLI::AppFormatMode::Normal);
          return 0;
        }
        // Only top-level names are looked up, and get_subcommand throws for an unknown one. The
        // catch leaves the pointer null, which leads to the message and kWrongCall below.
        const CLI::App* command = nullptr;
        try {
          command = app_.get_subcommand(helpTopic_);
        } catch (const CLI::OptionNotFound&) {
        }
        if (command) {
          ctx.out << command->help("tycoon");
          return 0;
        }
        ctx.err << "tycoon help: there is no command \"" << helpTopic_
                << "\"\nRun 'tycoon --help' for more information.\n";
        return kWrongCall;
      });
  // A name without dashes makes this a positional argument, and it is optional, so plain `tycoon
  // help` leaves helpTopic_ empty.
  help.add_option("COMMAND", helpTopic_, "A command");
}

CLI::App& CommandLine::AddCommand(const std::string& name, const std::string& description,
                                  Action action) {
  return AddCommand(app_, name, description, std::move(action));
}

CLI::App& CommandLine::AddCommand(CLI::App& parent, const std::string& name,
                                  const std::string& description, Action action) {
  CLI::App* command = parent.add_subcommand(name, description);
  // The parent app owns the subcommand, so the stored pointer lasts as long as app_. An empty
  // action is accepted; RunChosen passes over it.
  actions_.emplace_back(command, std::move(action));
  return *command;
}

// Each call binds its options to the same game_, whether they stand on the app itself or on a
// command. The bindings hold references and `this`, so the CommandLine must outlive every parse.
void CommandLine::AddGameOptions(CLI::App& command) {
  command
      .add_option("--data-dir", game_.session.dataDir,
                  "The game's data folder, with ExcelData/ (default: data/ by the program)")
      ->type_name("DIR");
  command
      .add_option_function<std::string>(
          "--save",
          [this](const std::string& path) {
            // Thrown during the parse, this reaches Main as a ParseError and ends as a wrong call,
            // before any action has run.
            if (path.empty()) throw CLI::ValidationError("--save", "needs a file path");
            game_.session.savePath = path;
            game_.saveGiven = true;
          },
          "The save file (default: play the player's own, the rest one in memory)")
      ->type_name("PATH");
  AddSeedOption(command, "--seed", game_.session.seed,
                "Seed of the game's random numbers (default 1)");
  command
      .add_option_function<std::string>(
          "--device",
          [this](const std::string& model) {
            if (model.empty()) {
              throw CLI::ValidationError("--device", "needs a model text, such as \"iPhone10,3\"");
            }
            game_.session.deviceModel = model;
          },
          "The phone's model text the game sees, such as \"iPhone10,3\" or \"OPPO PACM00\", to "
          "try a notched or tall phone on a screen of its size (default: Desktop, none of the "
          "phones)")
      ->type_name("MODEL");
}

int CommandLine::Main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err) {
  CommandContext ctx{in, out, err, args.empty() ? std::string("tycoon") : args.front()};
  // Set last, so that the commands (which copy their parent's settings) do not repeat it.
  app_.footer("Run 'tycoon COMMAND --help' for the options of a command.");
  try {
    // CLI11 takes the arguments last first, without the program.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // For {"tycoon", "run", "a.txt"} the reversed list is {"a.txt", "run", "tycoon"}, so dropping
    // the last element removes the program name. The check covers an empty `args`, where pop_back
    // would be undefined.
    if (!reversed.empty()) reversed.pop_back();
    app_.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // The help requests derive from ParseError in CLI11, so their handlers must come before it, or
    // --help would exit with 2. help() passes on to the chosen subcommand, so `tycoon run --help`
    // describes `run`.
    out << app_.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    out << app_.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::ParseError& e) {
    const std::string path = CommandPath(app_);
    err << path << ": " << e.what() << "\nRun '" << path << " --help' for more information.\n";
    return kWrongCall;
  }
  return RunChosen(ctx);
}

std::optional<int> CommandLine::MainIfClean(const std::vector<std::string>& args, std::istream& in,
                                            std::ostream& out, std::ostream& err) {
  CommandContext ctx{in, out, err, args.empty() ? std::string("tycoon") : args.front()};
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) reversed.pop_back();
    app_.parse(reversed);
  } catch (const CLI::Error&) {  // help asked for, or a wrong call
    // Nothing has been written to either stream here, so the caller can hand the same arguments to
    // another command line without text appearing twice. A call without a command parses cleanly
    // and gets help from RunChosen, not nullopt.
    return std::nullopt;
  }
  return RunChosen(ctx);
}

int CommandLine::RunChosen(CommandContext& ctx) {
  std::ostream& out = ctx.out;
  std::ostream& err = ctx.err;
  // A command is added after the one it stands under, so the last one chosen is the deepest.
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
    auto& [command, action] = *it;
    // For `save info` both apps count as parsed; walking backwards meets `info` first, and
    // returning at once keeps the action of `save` from running too.
    if (!command->parsed() || !action) continue;
    try {
      return action(ctx);
    } catch (const std::exception& e) {
      // Exceptions derived from std::exception stop here and become exit code 1, so a failed
      // command stays distinct from a wrong call.
      err << "tycoon " << command->get_name() << ": " << e.what() << "\n";
      return 1;
    }
  }
  // Reached when no command was chosen or the chosen ones have no action; in the second case
  // help() describes the chosen command.
  out << app_.help();
  return 0;
}

CLI::Option* AddWholeNumberOption(CLI::App& command, const std::string& name,
                                  std::function<void(long long)> store, long long min,
                                  long long max, const std::string& description) {
  // The value is taken as text so that ReadWholeNumber decides what counts as a number. `store`
  // sees only values within min and max, both included; the template overload casts them to its
  // target's type, so the bounds must fit that type.
  return command
      .add_option_function<std::string>(
          name,
          [store = std::move(store), name, min, max](const std::string& text) {
            auto v = ReadWholeNumber(text);
            if (!v || *v < min || *v > max) {
              throw CLI::ValidationError(name, "needs a whole number from " + std::to_string(min) +
                                                   " to " + std::to_string(max) + ", not \"" +
                                                   text + "\"");
            }
            store(*v);
          },
          description)
      ->type_name("N");
}

CLI::Option* AddSeedOption(CLI::App& command, const std::string& name, std::uint64_t& target,
                           const std::string& description) {
  // Seeds use the full unsigned 64-bit range, about twice what the long long of
  // AddWholeNumberOption can hold, hence a reader of their own. `target` is kept by reference and
  // must outlive the option.
  return command
      .add_option_function<std::string>(
          name,
          [&target, name](const std::string& text) {
            auto v = ReadUnsignedNumber(text);
            if (!v) {
              throw CLI::ValidationError(
                  name,
                  "needs a whole number from 0 to 18446744073709551615, not \"" + text + "\"");
            }
            target = *v;
          },
          description)
      ->type_name("N");
}

CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, double& target, double min,
                             double max, const std::string& description) {
  return command
      .add_option_function<std::string>(
          name,
          [&target, name, min, max](const std::string& text) {
            auto v = ReadNumber(text);
            // The empty result is tested first, since *v may not be read without a value. A
            // rejected text leaves `target` as it was.
            if (!v || *v < min || *v > max) {
              throw CLI::ValidationError(name, "needs a number from " + NumberText(min) + " to " +
                                                   NumberText(max) + ", not \"" + text + "\"");
            }
            target = *v;
          },
          description)
      ->type_name("X");
}

CLI::Validator ScenarioFileCheck(bool orStdin) {
  // A CLI11 validator answers with an empty string to accept and with the error text to refuse.
  return CLI::Validator(
      [orStdin](std::string& file) -> std::string {
        // Must come before the file check, which would look for a file really named "-".
        if (orStdin && file == "-") return "";
        if (file.empty()) return "needs a file name";
        return CLI::ExistingFile(file);
      },
      "");
}

}  // namespace cli
