// The look at the data folder before a game starts: the folder, its ExcelData/ and the table
// files the game loads, each there and whole. Without it a wrong --data-dir shows only as a
// missing record deep in the start-up, after the save has been opened; with it the player is
// told what is missing and where, and nothing else has been touched.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace cli {

class DataFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "" when `dataDir` holds every table the game loads, read to its last row; else what is wrong
// and where.
std::string DataFolderProblem(const std::filesystem::path& dataDir);

}  // namespace cli
