// The tycoon executable's command line: which command, and the options every command shares.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scene/GameSession.h"

namespace cli {

struct CommandLine {
  std::string command;            // play, run, help
  std::vector<std::string> args;  // what follows the command, options removed
  scene::SessionOptions session;
  bool saveGiven = false;
};

// Parses argv; on a bad argument returns nothing and sets `error` to a message for the user.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& argv,
                                            std::string& error);

extern const char* const kUsage;

}  // namespace cli
