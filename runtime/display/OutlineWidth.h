#pragma once
#include <string>

namespace fry {

// The art's one outline colour: strokes in it are the outlines that keep their width (see
// Node::setEvenOutline).
inline constexpr const char* kOutlineColour = "#5B3A29";

struct WidenedOutlines {
  std::string svg;
  double reach = 0;  // how much further than before the widest outline reaches past its shape, in picture units
};

// The SVG text with its outlines `factor` times as wide. An outline is a stroke in the outline colour
// on the same element. A wide one (over 8 units) is a border drawn under a narrower stroke of the same
// shape, the next stroke width in the file: only the border's visible part, what shows past that
// inner stroke, is widened. Other strokes are part of the shape and stay.
WidenedOutlines widenOutlines(const std::string& svg, double factor);

}  // namespace fry
