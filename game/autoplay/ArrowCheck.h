#pragma once
#include <set>
#include <string>
#include <vector>

#include "runtime/base/Geometry.h"

namespace fry {
class Node;
class Stage;
}

namespace fry::autoplay {

struct Look;

// Watches where the arrow points during a run: once an arrow and its target have stood still, the point
// the arrow's tip marks must lie on the target's drawing, or a few pixels above it, and a touch there must
// reach the target (nothing else drawn over it). A tip that floats higher, beside the target or on
// something in front of it shows the child something else.
class ArrowCheck {
 public:
  static constexpr double kGapAbove = 14;  // px between the tip and the top of the drawing still on target
  static constexpr int kStillFrames = 4;

  void observe(Stage& stage, const Look& look);
  // One line per arrow off its target, naming scene and item.
  const std::vector<std::string>& misses() const { return misses_; }

 private:
  std::string key_;
  Rect targetBounds_;
  int still_ = 0;
  std::set<std::string> checked_;
  std::vector<std::string> misses_;
};

// How far below `tip` the drawing of `n` begins along the vertical through it, up to `reach`; negative when
// it does not begin there at all.
double drawingBelow(const Node& n, Point tip, double reach);

}  // namespace fry::autoplay
