// Looks at a screenshot the way a person glancing at it would: is it the size asked for, is
// there a picture at all (not one flat colour), and is the park's water there? Prints what it
// measured; exits 1 with the reason when the picture does not pass.
//
//   tycoon_png_check FILE WIDTH HEIGHT
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "png_check: %s\n", why.c_str());
  return 1;
}

// The water's blue: clearly bluer than it is red, and not grey.
bool IsWater(int r, int g, int b) {
  return b > r + 50 && b > g + 10 && b > 120;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: tycoon_png_check FILE WIDTH HEIGHT");
  const int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
  if (!px) return Fail(std::string("cannot read ") + argv[1] + ": " + stbi_failure_reason());
  if (w != wantW || h != wantH) {
    stbi_image_free(px);
    return Fail("the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", not " +
                std::to_string(wantW) + "x" + std::to_string(wantH));
  }
  double sum = 0, sum2 = 0;
  long water = 0;
  const long total = static_cast<long>(w) * h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = px + (static_cast<long>(y) * w + x) * 3;
      double lum = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      sum += lum;
      sum2 += lum * lum;
      if (IsWater(p[0], p[1], p[2])) ++water;
    }
  }
  stbi_image_free(px);
  const double mean = sum / total;
  const double spread = std::sqrt(std::max(0.0, sum2 / total - mean * mean));
  const double waterShare = static_cast<double>(water) / total;
  std::printf("png_check: %s %dx%d, brightness %.1f (spread %.1f), water %.1f%% of the picture\n",
              argv[1], w, h, mean, spread, 100 * waterShare);
  if (spread < 6) return Fail("the picture is blank: one flat colour");
  if (mean < 40) return Fail("the picture is too dark to be the park");
  if (waterShare < 0.02) return Fail("no water in sight: the park is not in the picture");
  return 0;
}
