// The front end's text for a machine without a display names commands that work as typed.
#include <gtest/gtest.h>

#include "app/FrontEnd.h"
#include "app/GameWindow.h"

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

TEST(FrontEnd, APortraitWindowFitsTheDisplay) {
  struct Case {
    int displayWidth, displayHeight, width, height;
  };
  for (const Case& c : {Case{1920, 1080, 558, 993},     // a desktop: most of its height
                        Case{2560, 2160, 1080, 1920},   // a tall display: no taller than a phone
                        Case{600, 2000, 576, 1024}}) {  // a narrow one: narrowed to fit
    SCOPED_TRACE(testing::Message() << c.displayWidth << "x" << c.displayHeight);
    int w = 0, h = 0;
    app::GameWindow::FitPortrait(c.displayWidth, c.displayHeight, w, h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_LT(w, h) << "portrait";
  }
}
