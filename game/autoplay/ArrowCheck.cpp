#include "game/autoplay/ArrowCheck.h"

#include <cmath>
#include <sstream>

#include "game/autoplay/Look.h"
#include "game/autoplay/TreeView.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"

namespace fry::autoplay {
namespace {

// The scene's part the target belongs to when it is a drop target (the bowl, not the milk in it); an armed
// item is itself.
const Node& measuredPart(const Look& l) {
  if (!l.carried || l.target->buttonMode()) return *l.target;
  const Node* part = l.target;
  while (part->parent() && part->parent() != l.scene) part = part->parent();
  return *part;
}

std::string rounded(Point p) {
  std::ostringstream s;
  s << '(' << std::lround(p.x) << ", " << std::lround(p.y) << ')';
  return s.str();
}

}  // namespace

double drawingBelow(const Node& n, Point tip, double reach) {
  for (double d = 0; d <= reach; d += 1)
    if (n.hitTestPoint(tip.x, tip.y + d, true)) return d;
  return -1;
}

void ArrowCheck::observe(Stage& stage, const Look& l) {
  if (!l.arrow || !l.target || !l.scene || !l.cover.empty()) {
    key_.clear();
    return;
  }
  const Node& part = measuredPart(l);
  std::string key = l.sceneName + "|" + l.targetName + "|" + rounded(l.tip) + (l.carried ? "|carried" : "");
  Rect b = seenBounds(part);
  if (key != key_ || std::abs(b.x - targetBounds_.x) > 0.5 || std::abs(b.y - targetBounds_.y) > 0.5) {
    key_ = key;
    targetBounds_ = b;
    still_ = 0;
  }
  if (++still_ < kStillFrames || !checked_.insert(key).second) return;
  double gap = drawingBelow(part, l.tip, 240);
  const Node* over = nullptr;
  if (gap >= 0 && gap <= kGapAbove) {
    // An armed item must take the touch where the arrow points; a drop counts by overlap, so what lies on a
    // drop target (the milk in the bowl) does not matter.
    if (l.carried) return;
    over = stage.pointer().targetAt(l.tip.x, l.tip.y + gap);
    if (within(over, &part)) return;
  }
  std::ostringstream m;
  m << "scene \"" << l.sceneName << "\": the arrow at " << rounded(l.tip) << " for " << pathName(part)
    << (l.carried ? " (the drop target)" : "");
  if (over) m << " points at " << pathName(*over) << ", drawn over it";
  else if (gap < 0) m << " points beside its drawing";
  else m << " floats " << std::lround(gap) << " px above its drawing";
  misses_.push_back(m.str());
}

}  // namespace fry::autoplay
