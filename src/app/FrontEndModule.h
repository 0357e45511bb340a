// The desktop front end as a module of its own (tycoon-frontend.so beside the executable): the
// headless `tycoon` opens it only for the commands that show the game, so `run`, the tests'
// scripts and every other command start without the window, GL, audio and X11 libraries. The
// module hands out one table of entry points, the FrontEnd functions; the game it draws is the
// executable's own, which the module's undefined symbols bind to when it is opened.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/FrontEndOptions.h"

namespace scene {
class GameSession;
}

namespace app {

struct FrontEndEntryPoints {
  std::string (*displayProblem)();
  std::string (*noDisplayHelp)(const std::string& problem, const std::string& program);
  int (*play)(scene::GameSession&, const FrontEndOptions&, std::ostream& out, std::ostream& err);
  int (*screenshot)(scene::GameSession&, const std::filesystem::path& file, const FrontEndOptions&,
                    std::ostream& out, std::ostream& err);
  int (*frameBench)(scene::GameSession&, const FrontEndOptions&, std::ostream& out,
                    std::ostream& err);
};

// The name the loader looks the table up by.
inline constexpr const char* kFrontEndEntrySymbol = "TycoonFrontEndEntryPoints";

}  // namespace app

extern "C" const app::FrontEndEntryPoints* TycoonFrontEndEntryPoints();
