// LayerRules: reads every #include of the tree and fails on one that crosses a layer.
//
//   layer_rules SOURCE_DIR LAYER_MAP
//
// The layer map is written by the build: one line per module, its folder under src/ and then
// the folders of the modules it names as dependencies. The rules:
//  - window, GL, stb and ImGui headers only in src/app and tests/app;
//  - src/engine never includes game/, scene/, app/ or cli/;
//  - a module of src/engine or src/game includes only its own folder and the folders of the
//    modules it declares (so game/economy cannot reach into game/city behind the build's back);
//  - src/game and src/scene never include app/ or cli/; only cli/ and the front end's own
//    tests may include app/;
//  - src/app never includes game/: the front end draws what the scene declares and hears the
//    rest through engine::FrontEndFeed, never from a game object.
// Each broken rule prints "file:line: message"; the exit code is the number of findings (0 when
// the tree keeps its layers), capped at 1 for the test.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
  std::string path;  // the quoted or bracketed text
  bool angled = false;
  int line = 0;
};

std::vector<Include> ReadIncludes(const fs::path& file) {
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  int n = 0;
  while (std::getline(in, text)) {
    ++n;
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos || text[i] != '#') continue;
    i = text.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || text.compare(i, 7, "include") != 0) continue;
    i = text.find_first_of("\"<", i + 7);
    if (i == std::string::npos) continue;
    char close = text[i] == '"' ? '"' : '>';
    std::size_t j = text.find(close, i + 1);
    if (j == std::string::npos) continue;
    out.push_back({text.substr(i + 1, j - i - 1), close == '>', n});
  }
  return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// Headers of the window and rendering stack.
bool IsWindowHeader(const Include& inc) {
  static const char* const kPrefixes[] = {"SDL",  "epoxy/", "GL/",   "GLES",
                                          "EGL/", "stb",    "imgui", "KHR/"};
  for (const char* p : kPrefixes) {
    if (StartsWith(inc.path, p)) return true;
  }
  return false;
}

// The src/ folder an include names ("game/economy/ItemButton.h" -> "game/economy"), or "" for
// an include outside the tree's layered folders.
std::string LayerOf(const std::string& path) {
  static const char* const kTop[] = {"engine/", "game/"};
  for (const char* t : kTop) {
    if (StartsWith(path, t)) {
      std::size_t slash = path.find('/', std::string(t).size());
      return slash == std::string::npos ? "" : path.substr(0, slash);
    }
  }
  for (const char* t : {"scene/", "app/", "cli/"}) {
    if (StartsWith(path, t)) return std::string(t).substr(0, std::string(t).size() - 1);
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: layer_rules SOURCE_DIR LAYER_MAP\n";
    return 2;
  }
  const fs::path root = argv[1];
  std::ifstream map_in(argv[2]);
  if (!map_in) {
    std::cerr << "layer_rules: cannot read the layer map " << argv[2] << "\n";
    return 2;
  }
  std::map<std::string, std::set<std::string>> allowed;  // module folder -> folders it may use
  std::string line;
  while (std::getline(map_in, line)) {
    std::istringstream words(line);
    std::string dir, dep;
    if (!(words >> dir)) continue;
    auto& set = allowed[dir];
    set.insert(dir);
    while (words >> dep) set.insert(dep);
  }
  if (allowed.empty()) {
    std::cerr << "layer_rules: the layer map " << argv[2] << " names no modules\n";
    return 2;
  }

  int findings = 0;
  auto report = [&](const fs::path& file, int ln, const std::string& msg) {
    std::cout << fs::relative(file, root).generic_string() << ":" << ln << ": " << msg << "\n";
    ++findings;
  };

  std::vector<fs::path> files;
  for (const char* top : {"src", "tests", "bench", "tools", "fuzz"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / top)) {
      if (!e.is_regular_file()) continue;
      const auto ext = e.path().extension();
      if (ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc") files.push_back(e.path());
    }
  }
  std::sort(files.begin(), files.end());

  for (const fs::path& file : files) {
    const std::string rel = fs::relative(file, root).generic_string();
    const bool in_app = StartsWith(rel, "src/app/") || StartsWith(rel, "tests/app/");
    // The folder under src/ this file belongs to, as the layer map names it.
    std::string own;
    if (StartsWith(rel, "src/")) own = LayerOf(rel.substr(4));
    const auto module = allowed.find(own);

    for (const Include& inc : ReadIncludes(file)) {
      if (IsWindowHeader(inc) && !in_app) {
        report(file, inc.line,
               "<" + inc.path + "> is a window/GL header: only src/app and its tests use it");
        continue;
      }
      if (inc.angled) continue;
      const std::string target = LayerOf(inc.path);
      if (target.empty()) continue;
      if (StartsWith(own, "engine/") && !StartsWith(target, "engine/")) {
        report(file, inc.line, "the engine knows no game: \"" + inc.path + "\"");
        continue;
      }
      if (target == "app" && !in_app && !StartsWith(rel, "src/cli/")) {
        report(file, inc.line,
               "only the command line and the front end use app/: \"" + inc.path + "\"");
        continue;
      }
      if (own == "app" && StartsWith(target, "game/")) {
        report(file, inc.line,
               "the front end reads no game object (draw what the scene declares, hear the rest "
               "through engine::FrontEndFeed): \"" +
                   inc.path + "\"");
        continue;
      }
      if ((StartsWith(own, "game/") || own == "scene") && (target == "app" || target == "cli")) {
        report(file, inc.line, own + " must not include \"" + inc.path + "\"");
        continue;
      }
      if (StartsWith(own, "game/") && target == "scene") {
        report(file, inc.line, "the game rules do not know the scene: \"" + inc.path + "\"");
        continue;
      }
      if (module != allowed.end() &&
          (StartsWith(target, "engine/") || StartsWith(target, "game/")) &&
          !module->second.count(target)) {
        report(file, inc.line,
               own + " does not declare " + target +
                   " (add it to the module's DEPS in "
                   "src/CMakeLists.txt, or reach it through "
                   "an event or a lower layer): \"" +
                   inc.path + "\"");
      }
    }
  }
  if (findings) {
    std::cout << findings << " include(s) break the layer rules\n";
    return 1;
  }
  std::cout << "layer rules hold over " << files.size() << " files\n";
  return 0;
}
