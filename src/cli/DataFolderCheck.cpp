// Each loaded table is read through its own model over the file's bytes, the way the game will
// read it, so "whole" means what the game means: every row its count promises.
#include "cli/DataFolderCheck.h"

#include <fstream>
#include <memory>
#include <vector>

#include "game/tables/TableClasses.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

template <class Model>
std::string TableProblem(const fs::path& dataDir, const std::string& name) {
  const fs::path file = dataDir / "ExcelData" / name;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    return "the data folder " + dataDir.string() + " has no table file ExcelData/" + name;
  }
  std::ifstream in(file, std::ios::binary);
  auto bytes = std::make_shared<std::vector<std::uint8_t>>();
  // In blocks: every `tycoon run` checks every table before the game starts.
  char block[16384];
  while (in) {
    in.read(block, sizeof block);
    bytes->insert(bytes->end(), block, block + in.gcount());
  }
  if (in.bad() || !in.eof()) return "cannot read the table file " + file.string();
  if (bytes->size() < 4) {
    return "the table file " + file.string() + " is damaged: " + std::to_string(bytes->size()) +
           " bytes, too short for its row count";
  }
  const std::int32_t count = Model::GetBeanCount(*bytes);
  if (count <= 0) return "the table file " + file.string() + " holds no rows";
  const Model model(bytes);
  const std::size_t read = model.GetAllBeans().size();
  if (read < static_cast<std::size_t>(count)) {
    return "the table file " + file.string() + " is damaged: it promises " + std::to_string(count) +
           " rows and holds " + std::to_string(read) + " whole ones (" +
           std::to_string(bytes->size()) + " bytes)";
  }
  return "";
}

}  // namespace

std::string DataFolderProblem(const fs::path& dataDir) {
  std::error_code ec;
  if (!fs::exists(dataDir, ec)) {
    return "the data folder " + dataDir.string() +
           " does not exist (give the game's data folder with --data-dir DIR)";
  }
  if (!fs::is_directory(dataDir, ec)) return "the data folder " + dataDir.string() + " is a file";
  if (!fs::is_directory(dataDir / "ExcelData", ec)) {
    return "the data folder " + dataDir.string() +
           " has no ExcelData folder (the game's table files): is it the game's data folder?";
  }
  std::string problem;
#define TYCOON_CHECK_TABLE(Name, Key) \
  if (problem.empty()) problem = TableProblem<TableTool::Name##Model>(dataDir, #Name);
  TABLETOOL_LOADED_TABLES(TYCOON_CHECK_TABLE)
#undef TYCOON_CHECK_TABLE
  return problem;
}

}  // namespace cli
