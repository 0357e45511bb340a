// tycoon-tables: the table tool. Turns the balance CSVs into the table files the game ships
// and reads table files back as CSV; all of the work is TableTool::TableToolCommand.
#include <iostream>
#include <string>
#include <vector>

#include "tablecsv/TableToolCommand.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return TableTool::TableToolCommand::Run(args, std::cout, std::cerr);
}
