// Checks two screenshots of the window: neither is blank (its luminance varies), and the second (night)
// is clearly darker than the first (day). Prints both figures; exit status 0 when they hold.
#include <cmath>
#include <cstdio>

#include <stb_image.h>

namespace {

bool Measure(const char* path, double& mean, double& spread) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(path, &w, &h, &n, 3);
  if (!pixels) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return false;
  }
  double sum = 0, sum2 = 0;
  const long count = static_cast<long>(w) * h;
  for (long i = 0; i < count; ++i) {
    const double l = 0.2126 * pixels[i * 3] + 0.7152 * pixels[i * 3 + 1] + 0.0722 * pixels[i * 3 + 2];
    sum += l;
    sum2 += l * l;
  }
  stbi_image_free(pixels);
  mean = sum / static_cast<double>(count);
  spread = std::sqrt(std::fmax(0.0, sum2 / static_cast<double>(count) - mean * mean));
  std::printf("%s: %dx%d mean %.1f spread %.1f\n", path, w, h, mean, spread);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: png_check DAY.png NIGHT.png\n");
    return 2;
  }
  double dayMean = 0, daySpread = 0, nightMean = 0, nightSpread = 0;
  if (!Measure(argv[1], dayMean, daySpread) || !Measure(argv[2], nightMean, nightSpread)) return 1;
  bool ok = true;
  if (daySpread < 20 || nightSpread < 5) {
    std::fprintf(stderr, "a frame looks blank\n");
    ok = false;
  }
  if (!(nightMean < dayMean * 0.6)) {
    std::fprintf(stderr, "the night frame is not darker than the day frame\n");
    ok = false;
  }
  return ok ? 0 : 1;
}
