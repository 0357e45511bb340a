// The front end's own options come out of the argument list; bad values get clear messages.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/FrontEndOptions.h"

namespace {

TEST(FrontEndOptions, TakesItsOwnOptionsAndLeavesTheRest) {
  // Extract edits the list in place: of these ten words the three options it knows go together
  // with their values, and the four left keep their order, "--seed 3" included.
  std::vector<std::string> argv = {"screenshot", "out.png", "--after", "2.5",        "--seed",
                                   "3",          "--size",  "640x360", "--scenario", "s.txt"};
  app::FrontEndOptions o;
  std::string error;
  ASSERT_TRUE(app::FrontEndOptions::Extract(argv, o, error)) << error;
  EXPECT_EQ(argv, (std::vector<std::string>{"screenshot", "out.png", "--seed", "3"}));
  EXPECT_DOUBLE_EQ(o.after, 2.5);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 360);
  EXPECT_EQ(o.scenarioFile, "s.txt");
}

struct BadCase {
  const char* name;
  std::vector<std::string> argv;
  // Only a fragment of the message, so the wording around it may change freely.
  const char* mentions;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BadCase's namespace;
// without it a failing case would print as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}
class BadOption : public ::testing::TestWithParam<BadCase> {};
TEST_P(BadOption, SaysWhatIsWrong) {
  // GetParam returns a const reference, while Extract needs a list it can change, hence the copy.
  std::vector<std::string> argv = GetParam().argv;
  app::FrontEndOptions o;
  std::string error;
  EXPECT_FALSE(app::FrontEndOptions::Extract(argv, o, error));
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}
// Each case's name becomes part of its test's name, so it must be unique and hold only letters,
// digits or underscores. "1280" fails for its form, "8x8" for its range.
INSTANTIATE_TEST_SUITE_P(
    Values, BadOption,
    ::testing::Values(BadCase{"AfterWithoutValue", {"screenshot", "--after"}, "needs a value"},
                      BadCase{"NegativeAfter", {"screenshot", "--after", "-1"}, "seconds"},
                      BadCase{"AfterNotANumber", {"screenshot", "--after", "soon"}, "seconds"},
                      BadCase{"SizeWithoutHeight", {"play", "--size", "1280"}, "WIDTHxHEIGHT"},
                      BadCase{"SizeTooSmall", {"play", "--size", "8x8"}, "16 to 8192"},
                      BadCase{"FramesNotANumber", {"play", "--frames", "ten"}, "whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrontEndOptions, SizesAreWidthTimesHeight) {
  int w = 0, h = 0;
  EXPECT_TRUE(app::FrontEndOptions::ParseSize("1920x1080", w, h));
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  // Both numbers must be there with nothing but the x between them; what a refused size leaves in
  // w and h is not checked.
  EXPECT_FALSE(app::FrontEndOptions::ParseSize("1920x", w, h));
  EXPECT_FALSE(app::FrontEndOptions::ParseSize("x1080", w, h));
  EXPECT_FALSE(app::FrontEndOptions::ParseSize("1920 x 1080", w, h));
}

}  // namespace
