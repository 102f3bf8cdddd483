#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace fry {
class Node;
class Stage;
}  // namespace fry

namespace fry::autoplay {

struct Look;

// Measures every pressable thing a run shows (a node shown as a button, or one listening for presses)
// where a finger can reach it: the touch span through its most central touch point, across and down, in
// stage pixels. A child's fingertip needs kMinSpan both ways; smaller ones are listed, the ones we keep
// small on purpose with their reason.
class TouchTargets {
 public:
  static constexpr double kMinSpan = 48;
  static constexpr int kEveryFrames = 6;

  // Whether this frame is one to look at (every kEveryFrames-th call).
  bool due() { return ++frame_ % kEveryFrames == 0; }
  void observe(Stage& stage, const Look& look);
  // Measures what the stage shows under the name `scene`: not the `containers` themselves (root, scene,
  // which take presses for the whole screen), nothing inside `leftOut` (the carried thing, the arrow).
  void measure(Stage& stage, const std::string& scene, const std::vector<const Node*>& containers,
               const std::vector<const Node*>& leftOut);

  struct Small {
    std::string scene, part;
    int w = 0, h = 0;
    const char* keptBecause = nullptr;  // set when it is one of the exceptions we keep
  };
  // Under kMinSpan at rest (the size seen most often), smallest first.
  std::vector<Small> small() const;
  // The `count` smallest at rest of those under `under` px one way or the other, smallest first.
  std::vector<Small> smallest(std::size_t count, double under) const;
  // One summary line per small one: `autoplay: touch target under 48 px: scene "S": PART W x H px`, or
  // `touch target kept small: ... (why)`; then one line with the five smallest of the run.
  std::string report() const;

  // What a screen shows now (for tests that open a panel the runs do not reach): every pressable part
  // under kMinSpan, kept ones included, the part names as in a run's summary.
  static std::vector<Small> smallNow(Stage& stage, const std::string& scene);

  // The touch span of `n` through its most central touch point, or {0, 0} when no touch reaches it.
  struct Span {
    double w = 0, h = 0;
  };
  static Span spanOf(Stage& stage, const Node& n);

 private:
  struct Seen {
    std::map<std::pair<int, int>, int> sizes;  // measured span -> how many looks
  };
  std::map<std::pair<std::string, std::string>, Seen> seen_;  // (scene, part)
  std::map<std::string, Span> measured_;                      // by part and stage bounds
  int frame_ = 0;
};

}  // namespace fry::autoplay
