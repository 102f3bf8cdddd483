#pragma once

namespace frybloom {

struct StripRect {
  double x, y, width, height;
};
struct BannerStrips {
  StripRect backing, accent;
};

// Where the black backing strip and the accent line behind a banner lie on the stage. Device pixels become
// stage units by k = stage height / screen height; the backing is the banner's height plus `space` device
// pixels, the accent `accent` device pixels on its inner edge; both span the stage.
inline BannerStrips bannerStrips(double stageWidth, double stageHeight, int screenHeightPx, int bannerHeightPx,
                                 bool top, int space = 16, double accent = 8) {
  double k = screenHeightPx > 0 ? stageHeight / screenHeightPx : 1;
  double backH = (bannerHeightPx + space) * k;
  double accentH = accent * k;
  if (top) return {{0, 0, stageWidth, backH}, {0, backH, stageWidth, accentH}};
  return {{0, stageHeight - backH, stageWidth, backH}, {0, stageHeight - backH - accentH, stageWidth, accentH}};
}

}  // namespace frybloom
