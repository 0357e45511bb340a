// Running the window program in place of this one.
#include "cli/WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace cli {

// Replaces the running process with another executable through execv, and packs that step into the
// `load` hook so it happens when the hook is called, not when the hooks are built. A successful
// execv never returns, so a string coming back from `load` is always an error text. The folder
// comes from the /proc/self/exe link; if that cannot be read, the bare file name is used, which
// execv resolves against the current directory.
std::filesystem::path WindowProgram::BesideProgram(const std::string& file) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path(file) : self.parent_path() / file;
}

FrontEndHooks WindowProgram::Hooks(std::filesystem::path program, std::vector<std::string> args) {
  // Shared because std::function needs a copyable callable: copies of the hook all point at this
  // one pair.
  auto call = std::make_shared<std::pair<std::filesystem::path, std::vector<std::string>>>(
      std::move(program), std::move(args));
  FrontEndHooks hooks;
  hooks.load = [call]() -> std::string {
    const auto& [program, args] = *call;
    // "name" is looked up beside this program, while "bin/name" has a parent path and is used as
    // given.
    const std::filesystem::path path =
        program.has_parent_path() ? program : BesideProgram(program.string());
    std::vector<char*> argv;
    // These pointers borrow the strings held by `call`, which must stay unchanged until execv has
    // read them.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Nothing this process has printed may be lost or come after the window program's text.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::execv(path.c_str(), argv.data());
    // Saved at once, since building the message below may overwrite errno.
    const int why = errno;
    return "cannot start the desktop front end " + path.string() + ": " + std::strerror(why) +
           "\n  It is built next to the program when SDL2, libepoxy and stb are installed "
           "(run scripts/setup, then build again).\n";
  };
  // `load` either ran the window program in this one's place or stopped the command.
  auto unreachable = [](const char* what) {
    return std::logic_error(std::string("the headless tycoon reached the front end's ") + what);
  };
  hooks.noDisplayHelp = [unreachable](const app::FrontEndOptions&) -> std::string {
    throw unreachable("display check");
  };
  hooks.play = [unreachable](scene::GameSession&, const app::FrontEndOptions&, std::ostream&,
                             std::ostream&) -> int { throw unreachable("window"); };
  hooks.screenshot = [unreachable](scene::GameSession&, const std::filesystem::path&,
                                   const app::FrontEndOptions&, std::ostream&,
                                   std::ostream&) -> int { throw unreachable("picture"); };
  hooks.frameBench = [unreachable](scene::GameSession&, const app::FrontEndOptions&, std::ostream&,
                                   std::ostream&) -> int { throw unreachable("frame bench"); };
  return hooks;
}

}  // namespace cli
