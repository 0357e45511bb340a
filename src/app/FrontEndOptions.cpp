// Parsing of the front end's own options.
#include "app/FrontEndOptions.h"

#include <charconv>
#include <cmath>

namespace app {

// Takes the front end's options out of an argument list and stores them as checked settings.
// Extract walks the list once, writes the options it knows into the settings and collects the
// other arguments, in their order, into a list that replaces the old one at the end. ParseSize
// reads the size value for it. Both answer bad input with false, and Extract adds a message for
// the player.
const char* const kFrontEndUsage =
    "desktop front end:\n"
    "  play [--size WxH] [--overlay] [--scenario FILE] [--frames N [--shot OUT.png]]\n"
    "                       open the game's window (F1 developer overlay, F11 full screen,\n"
    "                       F12 picture of the window); --scenario sets the game up first;\n"
    "                       --frames quits after N frames, --shot keeps the last as a picture\n"
    "  screenshot OUT.png [--after SECONDS] [--size WxH] [--scenario FILE] [--crowd N]\n"
    "                       draw the scene after that much game time into a PNG\n"
    "  framebench [--frames N] [--size WxH] [--crowd N]\n"
    "                       measure the time a frame takes to draw\n"
    "  --crowd N            N visitor figures and their rides standing in for a full park\n";

// Splits at the first 'x', so "1280x720" gives 1280 and 720. Each number must use up its whole
// part, which turns away "1280x" and "10x20x3". width and height are written only on success.
bool FrontEndOptions::ParseSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  auto [p1, e1] = std::from_chars(text.data(), text.data() + x, w);
  auto [p2, e2] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  if (e1 != std::errc() || p1 != text.data() + x || e2 != std::errc() ||
      p2 != text.data() + text.size()) {
    return false;
  }
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

bool FrontEndOptions::Extract(std::vector<std::string>& argv, FrontEndOptions& out,
                              std::string& error) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (a == "--overlay") {
      out.overlay = true;
      continue;
    }
    const bool ours = a == "--after" || a == "--size" || a == "--scenario" || a == "--frames" ||
                      a == "--crowd" || a == "--shot";
    if (!ours) {
      rest.push_back(a);
      continue;
    }
    if (i + 1 >= argv.size()) {
      error = a + " needs a value";
      return false;
    }
    // The next argument is the value whatever it looks like, so "--size --overlay" fails as a bad
    // size. a still refers to the option's name after i moves on.
    const std::string& v = argv[++i];
    if (a == "--after") {
      double s = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      // from_chars also accepts "inf" and "nan" for a double, hence the finite test.
      if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(s) || s < 0 ||
          s > 86400) {
        error = "--after needs seconds of game time from 0 to 86400, not \"" + v + "\"";
        return false;
      }
      out.after = s;
    } else if (a == "--size") {
      if (!ParseSize(v, out.width, out.height)) {
        error = "--size needs WIDTHxHEIGHT in pixels (each 16 to 8192), such as 1280x720, not \"" +
                v + "\"";
        return false;
      }
      out.sizeGiven = true;
    } else if (a == "--shot") {
      if (v.empty()) {
        error = "--shot needs a file for the picture";
        return false;
      }
      out.shotFile = v;
    } else if (a == "--scenario") {
      if (v.empty()) {
        error = "--scenario needs a scenario file";
        return false;
      }
      out.scenarioFile = v;
    } else {
      // --frames and --crowd share this branch. A new option that takes a value needs a branch
      // above, or its number would land in crowd.
      int n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec != std::errc() || p != v.data() + v.size() || n < 0 || n > 10000000) {
        error = a + " needs a whole number 0 or above, not \"" + v + "\"";
        return false;
      }
      (a == "--frames" ? out.frames : out.crowd) = n;
    }
  }
  // argv changes only on full success. After an error it is as it was, though out may already hold
  // the options read before the bad one.
  argv = std::move(rest);
  return true;
}

}  // namespace app
