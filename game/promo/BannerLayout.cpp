/*
 * Pure geometry for the banner: it sizes and spaces three icons, scales a slot's design to its
 * real size and places the carousel. slotGeometry() supplies the container that the other
 * functions lay out.
 */
#include "game/promo/BannerLayout.h"

#include <cmath>

namespace frybloom::banner {
namespace {

constexpr double kCarouselW = 290, kCarouselH = 240;

}  // namespace

// A 724 x 248 container with thumb 235 keeps it and leaves gaps of (724 - 705) / 4 = 4.75. Thumb
// 250 would need 750, so it shrinks to 719 / 3, about 239.7, with gaps of 1.25.
Fit fitThumbs(bool horizontal, double contWidth, double contHeight, double thumb) {
  double along = horizontal ? contWidth : contHeight, across = horizontal ? contHeight : contWidth;
  if (thumb == 0 || 3 * thumb > along) thumb = (along - 5) / 3;
  if (thumb > across) thumb = across;
  return {thumb, (along - 3 * thumb) / 4};
}

std::array<Spot, 3> iconSpots(bool horizontal, double contWidth, double contHeight, const Fit& fit) {
  std::array<Spot, 3> out;
  double step = fit.thumb + fit.separation;
  for (int i = 2; i >= 0; --i) {
    if (horizontal) out[i] = {step * i + (contWidth - 3 * step + fit.separation) / 2, (contHeight - fit.thumb) / 2};
    else out[i] = {(contWidth - fit.thumb) / 2, step * i + (contHeight - 3 * step + fit.separation) / 2};
  }
  return out;
}

SlotGeometry slotGeometry(double width, double height) {
  struct Design {
    double bw, bh, cx, cy, cw, ch, ts;
  };
  constexpr Design v{270, 800, 12, 64, 248, 724, 235}, h{800, 270, 64, 12, 724, 248, 235};
  // A square slot counts as vertical. A 400 x 135 slot halves the horizontal design: container 362
  // x 124 at (32, 6), thumb 117 after rounding down.
  bool horizontal = width > height;
  const Design& d = horizontal ? h : v;
  double rx = width / d.bw, ry = height / d.bh;
  return {horizontal,           std::floor(d.cx * rx), std::floor(d.cy * ry), std::floor(d.cw * rx),
          std::floor(d.ch * ry), std::floor(d.ts * ry)};
}

CarouselPlace carouselPlace(bool vertical, int align, double width, double height, double contWidth,
                            double contHeight) {
  CarouselPlace p;
  if (vertical) {
    double s = contWidth / kCarouselW;
    p.scaleX = p.scaleY = s;
    p.x = width / 2;
    // Scale 0.5 in a height of 400 is 120 tall, so centring gives y = 200 - 60 = 140.
    p.y = align < 0 ? 0 : align > 0 ? height - kCarouselH * s : height / 2 - kCarouselH * s / 2;
  } else {
    double s = contHeight * 1.15 / kCarouselH;
    p.scaleX = p.scaleY = s;
    p.y = 0;
    p.x = align < 0 ? kCarouselW * s / 2 : align > 0 ? width - kCarouselW * s / 2 : width / 2;
  }
  return p;
}

}  // namespace frybloom::banner
