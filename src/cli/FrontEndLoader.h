// Opens the desktop front end's module (tycoon-frontend.so) the first time a window command
// needs it, and lends its entry points to the command line as FrontEndHooks. Until then nothing
// of the window stack is loaded: the headless commands start as fast as the game allows.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "cli/Commands.h"

namespace app {
struct FrontEndEntryPoints;
}

namespace cli {

class FrontEndLoader {
 public:
  explicit FrontEndLoader(std::filesystem::path module) : module_(std::move(module)) {}
  FrontEndLoader(const FrontEndLoader&) = delete;
  FrontEndLoader& operator=(const FrontEndLoader&) = delete;

  // `file` in the folder of the running program (where the build puts the module).
  static std::filesystem::path BesideProgram(const std::string& file);

  // "" once the module is open, else why it could not be opened and what to do. Opens it on
  // the first call; the module stays loaded until the program ends.
  const std::string& Load();
  // The entry points; Load() must have said "".
  const app::FrontEndEntryPoints& entries() const { return *entries_; }

  // Hooks that open the module when a command first needs it.
  static FrontEndHooks Hooks(std::shared_ptr<FrontEndLoader> loader);

 private:
  std::filesystem::path module_;
  bool tried_ = false;
  std::string problem_;
  const app::FrontEndEntryPoints* entries_ = nullptr;
};

}  // namespace cli
