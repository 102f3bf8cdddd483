/*
 * Finds how much of each pressable node a touch really reaches by probing the stage's hit test,
 * and lists the narrow ones. observe() chooses the screen's name and passes it to measure(), which
 * walks the seen nodes and tallies their spans in seen_; measured_ keeps spans already probed.
 * smallest() takes the span seen most often for each part, and small(), smallNow() and report()
 * build on it.
 */
#include "game/autoplay/TouchTargets.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/autoplay/Look.h"
#include "game/autoplay/TreeView.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/text/TextField.h"

namespace fry::autoplay {
namespace {

// Kept under the size on purpose: scene, part, why.
struct Kept {
  const char* scene;
  const char* part;
  const char* why;
};
// scene and part must equal the strings measure() files under: the cover or scene name, and what
// pathName() gives.
constexpr Kept kKept[] = {
    {"consent form", "curPopUp.txt_privacy",
     "a parent's link to the privacy policy, one line of the form's text; the consent server's form script "
     "places and sizes it"},
};

// Null means that no exception is listed. The text is a literal, so a Small can keep the pointer
// without owning it.
const char* keptBecause(const std::string& scene, const std::string& part) {
  for (const auto& k : kKept)
    if (scene == k.scene && part == k.part) return k.why;
  return nullptr;
}

// Shown as a button or listened to for presses. Every text field listens for presses itself (selection,
// links), so a text counts only when it shows a link or someone listens for its links.
bool pressable(const Node& n) {
  if (n.buttonMode()) return true;
  if (auto* text = dynamic_cast<const TextField*>(&n)) {
    if (text->hasListener(ev::LINK)) return true;
    Rect b = text->getBounds(text);
    // Samples 7 by 3 inner points: a field 80 wide and 40 high is asked at x offsets 10 to 70 and
    // y offsets 10, 20 and 30.
    for (int i = 1; i < 8; ++i)
      for (int j = 1; j < 4; ++j)
        if (text->linkAt(b.x + b.w * i / 8, b.y + b.h * j / 4)) return true;
    return false;
  }
  return n.hasListener(ev::MOUSE_DOWN) || n.hasListener(ev::CLICK) || n.hasListener(ev::MOUSE_UP);
}

constexpr double kStep = 2;

// How far from `p` along (dx, dy) touches still reach `n`, up to `limit`.
double reach(Stage& stage, const Node& n, Point p, double dx, double dy, double limit) {
  // d is the farthest offset known to hit. With limit 5 and no obstacle the steps reach 2 and 4,
  // and the last single pixel makes it 5.
  double d = 0;
  while (d + kStep <= limit) {
    Point q{p.x + dx * (d + kStep), p.y + dy * (d + kStep)};
    if (q.x < 0 || q.y < 0 || q.x >= kStageW || q.y >= kStageH) break;
    if (!within(stage.pointer().targetAt(q.x, q.y), &n)) break;
    d += kStep;
  }
  // The last pixel the coarse steps skipped.
  Point q{p.x + dx * (d + 1), p.y + dy * (d + 1)};
  if (d + 1 <= limit && q.x >= 0 && q.y >= 0 && q.x < kStageW && q.y < kStageH &&
      within(stage.pointer().targetAt(q.x, q.y), &n))
    d += 1;
  return d;
}

}  // namespace

TouchTargets::Span TouchTargets::spanOf(Stage& stage, const Node& n) {
  // A node without a touch point gets a zero span, which measure() takes as covered and does not
  // tally.
  auto p = touchPointOn(stage, n);
  if (!p) return {};
  Rect b = seenBounds(n);
  // The two reaches leave out the touch point's own pixel, hence the 1. From x 124 on a node that
  // takes touches at 100 to 147, that is 24 + 23 + 1 = 48.
  double w = reach(stage, n, *p, -1, 0, p->x - b.x) + reach(stage, n, *p, 1, 0, b.right() - p->x) + 1;
  double h = reach(stage, n, *p, 0, -1, p->y - b.y) + reach(stage, n, *p, 0, 1, b.bottom() - p->y) + 1;
  return {w, h};
}

void TouchTargets::observe(Stage& stage, const Look& l) {
  if (!l.root) return;
  // An open cover gives its own name, so its parts are not filed under the scene behind it.
  measure(stage, l.cover.empty() ? l.sceneName : l.cover, {l.root, l.scene}, {l.carried, l.arrow});
}

void TouchTargets::measure(Stage& stage, const std::string& scene, const std::vector<const Node*>& containers,
                           const std::vector<const Node*>& leftOut) {
  auto among = [](const Node& n, const std::vector<const Node*>& v) {
    return std::find(v.begin(), v.end(), &n) != v.end();
  };
  forEachSeen(stage, [&](const Node& n) {
    if (among(n, leftOut)) return false;
    // A container is passed over but its children are still visited, unlike leftOut, which drops
    // the whole subtree.
    if (&n == &stage || among(n, containers)) return true;
    if (!pressable(n)) return true;
    Rect b = seenBounds(n);
    // Parts above 40 percent of the stage (393216 square pixels), or less than 90 percent on it,
    // are not measured, though their children are.
    if (b.empty() || b.w * b.h > 0.4 * kStageW * kStageH || fractionOnStage(b) < 0.9) return true;
    std::string part = pathName(n);
    std::ostringstream key;
    // The rounded bounds belong to the key, so a part that moves or changes size is probed again.
    key << scene << '|' << part << '|' << std::lround(b.x) << ',' << std::lround(b.y) << ','
        << std::lround(b.w) << ',' << std::lround(b.h);
    auto m = measured_.find(key.str());
    if (m == measured_.end()) m = measured_.emplace(key.str(), spanOf(stage, n)).first;
    if (m->second.w <= 0) return true;  // covered: nobody can press it now
    auto size = std::pair{static_cast<int>(std::lround(m->second.w)), static_cast<int>(std::lround(m->second.h))};
    ++seen_[{scene, part}].sizes[size];
    return true;
  });
}

std::vector<TouchTargets::Small> TouchTargets::smallNow(Stage& stage, const std::string& scene) {
  // A fresh object keeps this screen's sizes apart from those of a run.
  TouchTargets t;
  t.measure(stage, scene, {findRoot(stage)}, {});
  return t.small();
}

std::vector<TouchTargets::Small> TouchTargets::smallest(std::size_t count, double under) const {
  std::vector<Small> out;
  for (const auto& [where, s] : seen_) {
    // The commonest size stands for the part at rest: 2 looks at 40 x 40 during an entrance lose
    // to 9 at 60 x 60. measure() adds a size with each entry it makes, so rest always points at
    // one.
    auto rest = std::max_element(s.sizes.begin(), s.sizes.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    auto [w, h] = rest->first;
    // One short side is enough to be listed: with under at 48, 100 x 30 is in.
    if (w >= under && h >= under) continue;
    out.push_back({where.first, where.second, w, h, keptBecause(where.first, where.second)});
  }
  // Sorts by the shorter side, so 100 x 30 comes before 40 x 40.
  std::sort(out.begin(), out.end(),
            [](const Small& a, const Small& b) { return std::min(a.w, a.h) < std::min(b.w, b.h); });
  if (out.size() > count) out.resize(count);
  return out;
}

std::vector<TouchTargets::Small> TouchTargets::small() const { return smallest(seen_.size(), kMinSpan); }

std::string TouchTargets::report() const {
  std::ostringstream s;
  for (const auto& t : small()) {
    s << "autoplay: touch target " << (t.keptBecause ? "kept small" : "under 48 px") << ": scene \"" << t.scene
      << "\": " << t.part << ' ' << t.w << " x " << t.h << " px";
    if (t.keptBecause) s << " (" << t.keptBecause << ')';
    s << '\n';
  }
  // The huge limit lets parts of good size in too, so the line appears whenever something was
  // measured.
  auto few = smallest(5, 1e9);
  if (!few.empty()) {
    s << "autoplay: smallest touch targets:";
    for (const auto& t : few) s << ' ' << t.scene << ' ' << t.part << ' ' << t.w << 'x' << t.h << ';';
    s << '\n';
  }
  return s.str();
}

}  // namespace fry::autoplay
