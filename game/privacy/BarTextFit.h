#pragma once
#include <string_view>

namespace fry {
class TextField;
}

namespace frybloom {

// The privacy bar's own text fitting: the text is tried from the requested size down, one point
// at a time, breaking it into lines at spaces, until it fits the field in at most `maxLine`
// lines. Every call fits afresh; no language correction; the centre line is half the field's
// height, so re-centring puts the field at y = -2 + height / 2 - text height x ratio / 2.
struct BarFit {
  double size = 0;
  int lines = 0;
};
BarFit barWriteInArea(fry::TextField& field, std::string_view text, int maxLine = 1, double size = -1,
                      bool reCenter = true);

// Breaks the field's text into lines at spaces where it is wider than the field; returns the line
// count, plus 1000 for each break that found no space (the character there is lost).
int barClaclLen(fry::TextField& field, double widthFactor);

}  // namespace frybloom
