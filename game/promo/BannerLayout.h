#pragma once
#include <array>

namespace frybloom::banner {

// The three icons of a version-1 banner: the thumb size that fits the container and the even gaps.
struct Fit {
  double thumb = 0;
  double separation = 0;
};
Fit fitThumbs(bool horizontal, double contWidth, double contHeight, double thumb);

struct Spot {
  double x = 0, y = 0;
};
// Where icons 0, 1 and 2 go inside the thumbs container.
std::array<Spot, 3> iconSpots(bool horizontal, double contWidth, double contHeight, const Fit& fit);

// The slot clip's design geometry and what it hands to the client for a slot of a given size.
struct SlotGeometry {
  bool horizontal = true;
  double contX = 0, contY = 0, contWidth = 0, contHeight = 0, thumbSize = 0;
};
SlotGeometry slotGeometry(double width, double height);

// The carousel's place and scale in its holder (alignment -1, 0 or 1).
struct CarouselPlace {
  double x = 0, y = 0, scaleX = 1, scaleY = 1;
};
CarouselPlace carouselPlace(bool vertical, int align, double width, double height, double contWidth, double contHeight);

}  // namespace frybloom::banner
