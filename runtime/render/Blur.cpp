/*
 * Blurs a cairo image surface in place by averaging along rows and then columns, three times over.
 * A running sum keeps the cost per pixel independent of the radius.
 */
#include "runtime/render/Blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace fry {
namespace {

// One box pass over `count` samples of `channels` bytes, `step` bytes apart.
void boxLine(unsigned char* base, int count, int step, int channels, int r, std::vector<int>& tmp) {
  // A radius of zero or a single sample would leave the line as it was.
  if (r <= 0 || count <= 1) return;
  tmp.assign(static_cast<std::size_t>(count * channels), 0);
  int window = 2 * r + 1;
  for (int ch = 0; ch < channels; ++ch) {
    int sum = 0;
    // Primes the sum for sample 0. Positions past an end repeat the edge sample, so the window
    // always holds 2r + 1 values.
    for (int i = -r; i <= r; ++i) {
      int idx = std::clamp(i, 0, count - 1);
      sum += base[idx * step + ch];
    }
    for (int i = 0; i < count; ++i) {
      tmp[static_cast<std::size_t>(i * channels + ch)] = sum / window;
      // Slides the window by one: with r = 2, going from i = 5 to 6 drops sample 3 and adds sample
      // 8. It reads unblurred values, which is why results wait in tmp.
      int out = std::clamp(i - r, 0, count - 1), in = std::clamp(i + r + 1, 0, count - 1);
      sum += base[in * step + ch] - base[out * step + ch];
    }
  }
  for (int i = 0; i < count; ++i)
    for (int ch = 0; ch < channels; ++ch)
      base[i * step + ch] = static_cast<unsigned char>(tmp[static_cast<std::size_t>(i * channels + ch)]);
}

}  // namespace

void boxBlur(cairo_surface_t* s, double radiusX, double radiusY) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  int channels = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8 ? 1 : 4;
  unsigned char* data = cairo_image_surface_get_data(s);
  // Three passes of radius r/sqrt(3)-ish approximate a Gaussian of the requested size.
  int rx = std::max(0, static_cast<int>(std::lround(radiusX / 3.0)));
  // A radius of 4 gives lround(1.33) = 1 per pass; below 1.5 it rounds to 0 and that axis is
  // skipped.
  int ry = std::max(0, static_cast<int>(std::lround(radiusY / 3.0)));
  std::vector<int> tmp;
  for (int pass = 0; pass < 3; ++pass) {
    if (rx > 0)
      for (int y = 0; y < h; ++y) boxLine(data + y * stride, w, channels, channels, rx, tmp);
    if (ry > 0)
      for (int x = 0; x < w; ++x) boxLine(data + x * channels, h, stride, channels, ry, tmp);
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace fry
