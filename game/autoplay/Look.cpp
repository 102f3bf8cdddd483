#include "game/autoplay/Look.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "game/autoplay/SceneNames.h"
#include "game/autoplay/TreeView.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace fry::autoplay {
namespace {

// Names the game's parts go by; the bot knows them the way a child knows what a button looks like.
constexpr const char* kArrowNames[] = {"arrow_mc", "ar"};
constexpr const char* kNextNames[] = {"next_mc", "nextBt"};
constexpr const char* kCarriedName = "cursor_mc";
constexpr double kProbeReach = 240;  // how far below the arrow's tip the thing it points at may start
constexpr double kArmedReach = 160;  // how far from the tip an armed part may stand

const Node* firstSeen(const Node& in, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (const Node* f = findSeen(in, n)) return f;
  return nullptr;
}

bool touchable(const Node& n) { return n.mouseEnabled(); }

// Panels and screens above the game that a parent or child closes.
void lookForCovers(Stage& stage, const Node* root, Look& l) {
  const auto& kids = stage.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const Node& top = **it;
    if (&top == root || !seen(top)) continue;
    if (top.name() == "parentsGate") {
      l.cover = "parents' gate";
      l.coverButton = findSeen(top, "btnGateClose");
      return;
    }
    if (top.name() == "ratingDialog") {
      l.cover = "rating prompt";
      l.coverButton = seenChild(top, "later_btn");
      return;
    }
    if (top.name() == "simulatedAdvert") {
      l.cover = "advert";
      l.coverButton = seenChild(top, "close_btn");
      return;
    }
    const Node* leave = top.getChildByName("leave_ui");
    const Node* resume = top.getChildByName("resume_ui");
    if (leave && seen(*leave)) {
      l.cover = "leave dialog";
      l.coverButton = seenChild(*leave, "leaveui_no");
      // The promotion's banner under the panel, once its icon has come.
      for (const char* holder : {"icoCont", "thumbs"})
        if (const Node* icons = findSeen(top, holder); icons && !l.coverLink) l.coverLink = findSeen(*icons, "thumb");
      return;
    }
    if (resume && seen(*resume)) {
      l.cover = "resume panel";
      const Node* play = seenChild(*resume, "leaveui_yes");
      l.coverButton = play ? play : resume;
      return;
    }
    if (top.name() == "loadingAd") {
      l.waitingFor = "advert loading";
      return;
    }
    // The black cover an interstitial leaves behind for a moment after it closes: the game is hidden.
    if (top.name() == "adCover") {
      l.waitingFor = "advert cover";
      return;
    }
  }
}

// The interpreter of the consent forms, the policy viewer and the more-games screen live under the root
// or on the stage; they stand above the scene.
void lookForForms(Stage& stage, Look& l) {
  if (!l.cover.empty()) return;
  if (const Node* close = findSeen(stage, "btnClose"); close && !within(close, l.scene)) {
    bool more = close->parent() && close->parent()->name() == "mcHead";
    l.cover = more ? "more games" : "privacy policy";
    l.coverButton = close;
    if (more) l.coverLink = findSeen(stage, "row0");
    return;
  }
  if (const Node* popup = findSeen(stage, "curPopUp"); popup && popup->numChildren() > 0) {
    l.cover = "consent form";
    l.popup = popup;
    return;
  }
  if (const Node* ok = findSeen(stage, "btnOk"); ok && !within(ok, l.scene) && fractionOnStage(seenBounds(*ok)) > 0.9) {
    l.cover = "privacy bar";
    l.coverButton = ok;
  }
}

void lookForWaits(Look& l) {
  if (!l.waitingFor.empty() || !l.root) return;
  if (l.root->currentFrame() == 1) l.waitingFor = "boot";
  if (const Node* t = l.root->getChildByName("transition"); t && seen(*t)) l.waitingFor = "fade";
  if (const Node* b = l.root->getChildByName("loadingBar_mc"); b && seen(*b)) l.waitingFor = "loading screen";
}

}  // namespace

// A point on `n` where a touch lands on `n` (or inside it), nearest its centre; nothing when it is covered.
std::optional<Point> touchPointOn(Stage& stage, const Node& n) {
  Rect b = seenBounds(n).intersected({0, 0, kStageW, kStageH});
  if (b.empty()) return std::nullopt;
  std::optional<Point> best;
  double bestD = 1e18;
  Point c = centre(b);
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 7; ++j) {
      Point p{b.x + b.w * i / 8, b.y + b.h * j / 8};
      if (!within(stage.pointer().targetAt(p.x, p.y), &n)) continue;
      double d = std::hypot(p.x - c.x, p.y - c.y);
      if (d < bestD) bestD = d, best = p;
    }
  return best;
}

namespace {

double distanceTo(const Rect& r, Point p) {
  double dx = std::max({r.x - p.x, 0.0, p.x - r.right()});
  double dy = std::max({r.y - p.y, 0.0, p.y - r.bottom()});
  return std::hypot(dx, dy);
}

// The armed part the arrow shows: shown as a button (what the game arms takes the hand cursor), close to
// the arrow's tip, on the screen and not covered.
bool armedNearArrow(Stage& stage, Look& l, const Node* exclude) {
  const Node* best = nullptr;
  Point bestAt;
  double bestD = kArmedReach;
  forEachSeen(*l.scene, [&](const Node& n) {
    if (&n == l.arrow || &n == exclude || (l.carried && within(&n, l.carried))) return false;
    if (!n.buttonMode() || &n == l.scene) return true;
    double d = distanceTo(seenBounds(n), l.tip);
    if (d >= bestD) return true;
    if (auto p = touchPointOn(stage, n)) best = &n, bestAt = *p, bestD = d;
    return true;
  });
  if (!best) return false;
  l.target = best;
  l.targetPoint = bestAt;
  return true;
}

// An armed part goes by its own name; anything else by the scene's part it belongs to.
std::string partName(const Node& target, const Node& scene) {
  if (target.buttonMode()) return pathName(target);
  const Node* part = &target;
  while (part->parent() && part->parent() != &scene) part = part->parent();
  return part->name().empty() ? pathName(target) : part->name();
}

// The topmost part of the scene drawn under the arrow's tip, touchable or not; backgrounds do not count.
void lookUnderArrow(Look& l) {
  for (double d = 0; d <= kProbeReach; d += 6) {
    Point p{l.tip.x, l.tip.y + d};
    const auto& kids = l.scene->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      const Node& c = **it;
      if (&c == l.arrow || (l.carried && within(l.carried, &c))) continue;
      Rect b = seenBounds(c);
      if (!b.contains(p) || b.w * b.h > 0.6 * kStageW * kStageH) continue;
      l.target = &c;
      l.targetPoint = {p.x, std::min(p.y + 20, b.bottom() - 1)};
      return;
    }
  }
}

// What the arrow points at: the armed part next to it, else the first touchable part straight below its tip.
void lookAlongArrow(Stage& stage, Look& l, const Node* next) {
  for (const char* name : kArrowNames) {
    l.arrow = findSeen(*l.scene, name);
    if (l.arrow) break;
  }
  if (!l.arrow) return;
  // The drawn tip: the bobbing picture's origin, which some arrows carry below their own place.
  const Node* bob = seenChild(*l.arrow, "bob_mc");
  l.tip = (bob ? bob : l.arrow)->localToGlobal({0, 0});
  if (armedNearArrow(stage, l, next)) return;
  for (double d = 0; d <= kProbeReach; d += 6) {
    Point p{l.tip.x, l.tip.y + d};
    if (p.x < 0 || p.x >= kStageW || p.y < 0 || p.y >= kStageH) continue;
    Node* hit = stage.pointer().targetAt(p.x, p.y);
    if (!hit || hit == l.scene || !within(hit, l.scene) || within(hit, l.arrow)) continue;
    if (l.carried && within(hit, l.carried)) continue;
    l.target = hit;
    // A little way into it rather than on its very edge, where it is still the same part.
    l.targetPoint = p;
    for (double in : {14.0, 8.0}) {
      Point q{p.x, p.y + in};
      if (q.y < kStageH && stage.pointer().targetAt(q.x, q.y) == hit) {
        l.targetPoint = q;
        break;
      }
    }
    return;
  }
  // Carrying, a child brings the thing to what the arrow shows even when that takes no touch itself: the
  // game tests the drop by where the carried thing is.
  if (l.carried) lookUnderArrow(l);
}

// Carrying, the thing goes onto the middle of the smallest part drawn where the arrow points (a cutting
// guide, the tin, the bowl), not onto its edge: some drops count by distance, not by overlap.
// A part may hold small marks that say where exactly (the dashed rings of the cutting guides): a child
// clip on the arrow's line, the first one below the tip, is where the thing goes.
bool dropOnAMark(Look& l) {
  const Node* top = l.target;
  while (top->parent() && top->parent() != l.scene) top = top->parent();
  if (top == l.scene) return false;
  Rect topBox = seenBounds(*top);
  const Node* best = nullptr;
  double bestTop = 1e18;
  forEachSeen(*top, [&](const Node& n) {
    if (&n == top || !dynamic_cast<const Clip*>(&n) || !n.interactive() || (l.carried && within(&n, l.carried)))
      return true;
    Rect b = seenBounds(n);
    // Below the tip: a mark the arrow has passed (a donut already cut) is not the one it shows.
    if (b.empty() || l.tip.x < b.x || l.tip.x > b.right() || centre(b).y < l.tip.y || b.y > l.tip.y + kProbeReach)
      return true;
    if (b.w * b.h > 0.25 * topBox.w * topBox.h) return true;
    double at = std::max(b.y, l.tip.y);
    if (at < bestTop) bestTop = at, best = &n;
    return true;
  });
  if (!best) return false;
  l.targetPoint = centre(seenBounds(*best));
  return true;
}

void dropOnTheMiddle(Look& l) {
  // An armed part wants a touch on it, where armedNearArrow found one.
  if (!l.carried || !l.target || l.target->buttonMode()) return;
  if (dropOnAMark(l)) return;
  Point p = l.targetPoint;
  const Node* part = l.target;
  for (bool deeper = true; deeper;) {
    deeper = false;
    const auto& kids = part->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      const Node& c = **it;
      if (!c.interactive() || within(l.carried, &c) || !seenBounds(c).contains(p)) continue;
      part = &c;
      deeper = true;
      break;
    }
  }
  Rect b = seenBounds(*part).intersected({0, 0, kStageW, kStageH});
  if (b.empty() || b.w * b.h > 0.4 * kStageW * kStageH) return;
  l.targetPoint = centre(b);
}

void lookForCarried(Stage& stage, Point finger, Look& l) {
  if (Node* dragged = stage.pointer().dragging(); dragged && seen(*dragged)) {
    l.carried = dragged;
    return;
  }
  const Node* c = findSeen(*l.scene, kCarriedName);
  if (!c) return;
  Point at = c->localToGlobal({0, 0});
  if (std::hypot(at.x - finger.x, at.y - finger.y) < 1.5) l.carried = c;
}

const Node* readyOnStage(const Node* n, double fraction = 0.97, bool touch = true) {
  if (!n || (touch && !touchable(*n))) return nullptr;
  return fractionOnStage(seenBounds(*n)) >= fraction ? n : nullptr;
}

void lookAtScene(Stage& stage, Point finger, Look& l) {
  lookForCarried(stage, finger, l);
  const Node* nextButton = nullptr;
  for (const char* name : kNextNames)
    if (!nextButton) nextButton = findSeen(*l.scene, name);
  l.next = readyOnStage(nextButton);
  lookAlongArrow(stage, l, nextButton);
  dropOnTheMiddle(l);
  if (l.target) l.targetName = partName(*l.target, *l.scene);
  l.strokeArea = readyOnStage(findSeen(*l.scene, "draw_mc"), 0.6);
  if (l.strokeArea) {
    for (const auto& c : l.strokeArea->children())
      if (c->name().rfind("draw", 0) == 0 && c->interactive() && seen(*c)) l.strokeAreas.push_back(c.get());
    std::sort(l.strokeAreas.begin(), l.strokeAreas.end(),
              [](const Node* a, const Node* b) { return a->name() < b->name(); });
    if (l.strokeAreas.empty()) l.strokeAreas.push_back(l.strokeArea);
  }
  l.rubHint = readyOnStage(findSeen(*l.scene, "mouseDemo_mc"), 0.9, false);
  if (l.rubHint) l.rubOver = firstSeen(*l.scene, {"box_mc", "wan"});
  if (const Node* lines = findSeen(*l.scene, "lineMc"))
    if (const Node* con = seenChild(*lines, "con"))
      for (int i = 1; i <= 9; ++i) {
        const Node* m = seenChild(*con, "m" + std::to_string(i));
        if (!m) break;
        l.cutMarkers.push_back(centre(seenBounds(*m)));
      }
  if (const Node* whisk = findSeen(*l.scene, "jiaoban"); whisk && seenChild(*whisk, "jiaoq")) l.whisk = whisk;
  if (const Node* panel = readyOnStage(seenChild(*l.scene, "panel_mc"), 0.9, false)) {
    const Node* glaze = seenChild(*panel, "o_1_1");
    const Node* plate = seenChild(*l.scene, "disk_mc");
    if (glaze && glaze->buttonMode() && plate && seenChild(*plate, "d1")) l.decorPanel = panel, l.plate = plate;
  }
  l.play = readyOnStage(seenChild(*l.scene, "play_mc"));
  l.card1 = readyOnStage(seenChild(*l.scene, "bc1"), 0.9);
  l.card2 = readyOnStage(seenChild(*l.scene, "bc2"), 0.9);
  l.switchRecipe = readyOnStage(seenChild(*l.scene, "bc"), 0.9);
}

std::string roundedPoint(Point p) {
  std::ostringstream s;
  s << '(' << std::lround(p.x) << ',' << std::lround(p.y) << ')';
  return s.str();
}

void buildProgressKey(Look& l) {
  std::ostringstream k;
  k << l.sceneName << '|' << (l.root ? l.root->currentFrame() : 0) << '|' << l.cover << '|' << l.waitingFor;
  if (l.arrow) k << "|arrow" << roundedPoint(l.tip) << l.targetName;
  k << "|carry:" << (l.carried ? l.carried->name() : "-");
  k << "|next:" << (l.next ? "ready" : "-");
  auto parts = [&k](const Node& holder) {
    for (const auto& c : holder.children()) {
      if (c->name() == kCarriedName) continue;
      k << '|' << c->name() << (seen(*c) ? '+' : '-') << std::lround(c->x() / 2) << ',' << std::lround(c->y() / 2);
      if (auto* clip = dynamic_cast<const Clip*>(c.get()); clip && !clip->isPlaying()) k << '@' << clip->currentFrame();
    }
  };
  if (l.scene) parts(*l.scene);
  if (l.popup) {
    parts(*l.popup);
    forEachSeen(*l.popup, [&k](const Node& n) {
      if (n.name() == "txt_age" || n.name() == "txt_task" || n.name() == "txt") k << '|' << textOf(n);
      return true;
    });
  }
  l.progressKey = k.str();
}

}  // namespace

Look look(Stage& stage, Point finger) {
  Look l;
  l.root = findRoot(stage);
  if (l.root) {
    l.sceneName = sceneNameOf(*l.root);
    if (const Node* s = l.root->getChildByName("scene"); s && seen(*s)) l.scene = s;
  }
  lookForCovers(stage, l.root, l);
  lookForForms(stage, l);
  lookForWaits(l);
  if (l.scene) lookAtScene(stage, finger, l);
  buildProgressKey(l);
  return l;
}

std::string Look::describe() const {
  std::ostringstream s;
  s << "scene \"" << sceneName << "\"";
  if (!cover.empty()) s << ", " << cover << " open" << (coverButton ? "" : " with nothing to press");
  if (!waitingFor.empty()) s << ", waiting for the " << waitingFor;
  if (!scene && root) s << ", no scene built on frame " << root->currentFrame();
  if (arrow) {
    s << ", arrow at " << roundedPoint(tip);
    if (target) s << " pointing at " << targetName;
    else s << " pointing at nothing that takes a touch";
  } else if (scene) {
    s << ", no arrow";
  }
  if (carried) s << ", carrying " << pathName(*carried);
  if (next) s << ", next button shown";
  if (strokeArea) s << ", stroke area " << pathName(*strokeArea) << " shown";
  if (rubHint) s << ", rubbing hint shown";
  if (whisk) s << ", whisk " << pathName(*whisk) << " waits to be stirred";
  if (play) s << ", play button shown";
  if (card1 || card2) s << ", recipe cards shown";
  if (switchRecipe) s << ", recipe switch shown";
  if (decorPanel) s << ", decoration panel shown";
  return s.str();
}

}  // namespace fry::autoplay
