// Checks two screenshots of the window: neither is blank (its luminance varies), and the second (night)
// is clearly darker than the first (day). Darkness is judged by the median luminance, so the bright
// interface drawn over both frames (banners, buttons) does not hide a night that is not dark.
// Prints the figures; exit status 0 when they hold.
#include <cmath>
#include <cstdio>

#include <stb_image.h>

namespace {

bool Measure(const char* path, double& mean, double& spread, int& median) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path, &w, &h, &n, 3);
  if (!pixels) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return false;
  }
  double sum = 0, sum2 = 0;
  long histogram[256] = {};
  const long count = static_cast<long>(w) * h;
  for (long i = 0; i < count; ++i) {
    const double l = 0.2126 * pixels[i * 3] + 0.7152 * pixels[i * 3 + 1] + 0.0722 * pixels[i * 3 + 2];
    sum += l;
    sum2 += l * l;
    ++histogram[static_cast<int>(l + 0.5) > 255 ? 255 : static_cast<int>(l + 0.5)];
  }
  median = 0;
  for (long seen = 0; median < 255 && (seen += histogram[median]) < count / 2;) ++median;
  stbi_image_free(pixels);
  mean = sum / static_cast<double>(count);
  spread = std::sqrt(std::fmax(0.0, sum2 / static_cast<double>(count) - mean * mean));
  std::printf("%s: %dx%d mean %.1f median %d spread %.1f\n", path, w, h, mean, median, spread);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: png_check DAY.png NIGHT.png\n");
    return 2;
  }
  double dayMean = 0, daySpread = 0, nightMean = 0, nightSpread = 0;
  int dayMedian = 0, nightMedian = 0;
  if (!Measure(argv[1], dayMean, daySpread, dayMedian) ||
      !Measure(argv[2], nightMean, nightSpread, nightMedian))
    return 1;
  bool ok = true;
  if (daySpread < 20 || nightSpread < 5) {
    std::fprintf(stderr, "a frame looks blank\n");
    ok = false;
  }
  if (!(nightMedian < dayMedian * 0.5 && nightMean < dayMean)) {
    std::fprintf(stderr, "the night frame is not darker than the day frame\n");
    ok = false;
  }
  return ok ? 0 : 1;
}
