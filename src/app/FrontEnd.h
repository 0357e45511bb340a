// What the `tycoon` executable calls into when it was built with the desktop front end. Each
// entry point drives a game session that the caller has made (and, for a screenshot, perhaps
// run a scenario on); none of them has game rules of its own.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/FrontEndOptions.h"

namespace scene {
class GameSession;
}

namespace app {

class FrontEnd {
 public:
  // Why the window cannot open here, or "" when a display looks available.
  static std::string DisplayProblem();
  // The text for a player whose machine has no display: what is wrong and what works instead,
  // as commands that start with `program` (the program as the player called it).
  static std::string NoDisplayHelp(const std::string& problem, const std::string& program);

  // The window, until the player closes it (or options.frames frames have run). The session
  // must be started; it has quit (and saved) when this returns. 0 on success.
  static int Play(scene::GameSession& session, const FrontEndOptions& options, std::ostream& out,
                  std::ostream& err);
  // Runs options.after seconds of game time at 60 frames a second (drawing the last few
  // frames) and writes the last one to a PNG of options.width x options.height, with
  // options.crowd stand-in figures when asked. Works without a display too (SDL's off-screen
  // driver). 0 on success.
  static int Screenshot(scene::GameSession& session, const std::filesystem::path& file,
                        const FrontEndOptions& options, std::ostream& out, std::ostream& err);
  // Draws options.frames frames (300 by default) in a window, as fast as it can, with
  // options.crowd visitor figures standing in for a full park, and reports the time a frame
  // takes. 0 on success.
  static int FrameBench(scene::GameSession& session, const FrontEndOptions& options,
                        std::ostream& out, std::ostream& err);
};

}  // namespace app
