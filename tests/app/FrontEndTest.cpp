// The front end's text for a machine without a display names commands that work as typed.
#include <gtest/gtest.h>

#include "app/FrontEnd.h"

namespace {

TEST(FrontEnd, NoDisplayHelpWritesTheCommandsWithTheProgramAsCalled) {
  const std::string help = app::FrontEnd::NoDisplayHelp("no display", "build/default/tycoon");
  EXPECT_EQ(help.rfind("tycoon play: no display.\n", 0), 0u) << help;
  for (const char* command :
       {"\n    build/default/tycoon run -  ", "\n    build/default/tycoon run FILE  ",
        "\n    build/default/tycoon screenshot OUT.png  ",
        "\n    xvfb-run -a build/default/tycoon play\n"}) {
    EXPECT_NE(help.find(command), std::string::npos) << command << "\n" << help;
  }
}

}  // namespace
