// Opening the front end's module and looking up its table of entry points.
#include "cli/FrontEndLoader.h"

#include <dlfcn.h>

#include <system_error>
#include <utility>

#include "app/FrontEndModule.h"

namespace cli {

// Follows Linux's link to the running binary, so the working directory plays no part: a program at
// /opt/park/tycoon gives /opt/park/ plus the file name.
std::filesystem::path FrontEndLoader::BesideProgram(const std::string& file) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the bare name is returned, and dlopen looks for a name without a
  // slash on the library search path, not in the current folder.
  return ec ? std::filesystem::path(file) : self.parent_path() / file;
}

const std::string& FrontEndLoader::Load() {
  // Success and failure are both remembered, so a failed open is not tried again and later calls
  // return the same text.
  if (tried_) return problem_;
  tried_ = true;
  // Every symbol bound now: a module that does not fit this program fails here, with the
  // linker's message, rather than in the middle of a frame.
  void* handle = dlopen(module_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror may return null, which std::string must not be built from; the module's path is
    // shown then.
    const char* why = dlerror();
    problem_ = "cannot open the desktop front end: " + std::string(why ? why : module_.string()) +
               "\n  It is built next to the program when SDL2, libepoxy and stb are installed "
               "(run scripts/setup, then build again).\n";
    return problem_;
  }
  using Entry = const app::FrontEndEntryPoints* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, app::kFrontEndEntrySymbol));
  // A missing symbol and an entry function that returns null end alike, with entries_ null and the
  // message below.
  entries_ = entry ? entry() : nullptr;
  if (!entries_) {
    problem_ = "the desktop front end " + module_.string() + " has no " +
               app::kFrontEndEntrySymbol + "; build it again\n";
  }
  return problem_;
}

// Nothing is opened here. Each lambda holds its own shared_ptr, so the loader lives as long as one
// of the hooks does.
FrontEndHooks FrontEndLoader::Hooks(std::shared_ptr<FrontEndLoader> loader) {
  FrontEndHooks hooks;
  hooks.load = [loader] { return loader->Load(); };
  hooks.noDisplayHelp = [loader](const app::FrontEndOptions& fe) {
    // Repeating Load() is cheap after the first call, and it keeps entries() from dereferencing
    // null.
    if (const std::string& problem = loader->Load(); !problem.empty()) {
      return "tycoon play: " + problem;
    }
    const std::string problem = loader->entries().displayProblem();
    return problem.empty() ? problem : loader->entries().noDisplayHelp(problem, fe.program);
  };
  hooks.play = [loader](scene::GameSession& session, const app::FrontEndOptions& fe,
                        std::ostream& out, std::ostream& err) {
    // Unlike noDisplayHelp, this hook and the two below do not call Load(); the command must have
    // called the load hook and got "" first.
    return loader->entries().play(session, fe, out, err);
  };
  hooks.screenshot = [loader](scene::GameSession& session, const std::filesystem::path& file,
                              const app::FrontEndOptions& fe, std::ostream& out,
                              std::ostream& err) {
    return loader->entries().screenshot(session, file, fe, out, err);
  };
  hooks.frameBench = [loader](scene::GameSession& session, const app::FrontEndOptions& fe,
                              std::ostream& out, std::ostream& err) {
    return loader->entries().frameBench(session, fe, out, err);
  };
  return hooks;
}

}  // namespace cli
