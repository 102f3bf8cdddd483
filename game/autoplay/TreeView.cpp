/*
 * Answers questions about the display tree without changing it. seen() decides whether a node
 * shows, and the bounds, child lookup and searches rest on it; the searches use their own stack or
 * queue instead of recursion. textOf(), findRoot(), within() and pathName() ignore whether a node
 * shows.
 */
#include "game/autoplay/TreeView.h"

#include <deque>

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"

namespace fry::autoplay {

bool seen(const Node& n) {
  if (!n.stage()) return false;
  double alpha = 1;
  for (const Node* p = &n; p; p = p->parent()) {
    if (!p->visible()) return false;
    alpha *= p->alpha();
    if (p->scaleX() == 0 || p->scaleY() == 0) return false;
  }
  // Alpha multiplies up the chain: 0.2 inside 0.2 gives 0.04, which counts as unseen though either
  // value alone would pass.
  return alpha > 0.05;
}

Rect seenBounds(const Node& n) { return seen(n) ? n.getBounds(nullptr) : Rect{}; }

double fractionOnStage(const Rect& r) {
  if (r.empty()) return 0;
  // A 100 x 100 box at x = -50, y = 0 leaves 50 x 100 inside, so the result is 0.5.
  Rect in = r.intersected({0, 0, kStageW, kStageH});
  return (in.w * in.h) / (r.w * r.h);
}

Point centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

void forEachSeen(const Node& from, const std::function<bool(const Node&)>& fn) {
  if (!seen(from)) return;
  // Iterative, so a deep tree cannot exhaust the stack; children are visited in display order.
  std::vector<const Node*> todo{&from};
  while (!todo.empty()) {
    const Node* n = todo.back();
    todo.pop_back();
    if (!fn(*n)) continue;
    const auto& kids = n->children();
    // Pushed last to first, so the stack gives the first child back first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      const Node& c = **it;
      if (c.visible() && c.alpha() > 0 && c.scaleX() != 0 && c.scaleY() != 0) todo.push_back(&c);
    }
  }
}

namespace {
const Node* breadthFirst(const Node& from, const std::function<bool(const Node&)>& match) {
  if (!seen(from)) return nullptr;
  std::deque<const Node*> todo{&from};
  while (!todo.empty()) {
    const Node* n = todo.front();
    todo.pop_front();
    // seen() climbs to the stage, so it runs only after a match; a node that fails still has its
    // visible children queued.
    if (match(*n) && seen(*n)) return n;
    for (const auto& c : n->children())
      if (c->visible()) todo.push_back(c.get());
  }
  return nullptr;
}
}  // namespace

const Node* findSeen(const Node& from, const std::string& name) {
  return breadthFirst(from, [&](const Node& n) { return n.name() == name; });
}

const Node* findSeenPrefix(const Node& from, const std::string& prefix) {
  // Searching backwards from position 0 can match only at the start of the name.
  return breadthFirst(from, [&](const Node& n) { return n.name().rfind(prefix, 0) == 0; });
}

const Node* seenChild(const Node& parent, const std::string& name) {
  const Node* c = parent.getChildByName(name);
  return c && seen(*c) ? c : nullptr;
}

std::string textOf(const Node& n) {
  if (auto* tf = dynamic_cast<const TextField*>(&n)) return tf->text();
  for (const char* name : {"txt", "tf"})
    if (const Node* c = n.getChildByName(name)) {
      // A field found here wins even with an empty text; a container without text lets the search
      // go on.
      if (auto* tf = dynamic_cast<const TextField*>(c)) return tf->text();
      if (c != &n) {
        std::string inner = textOf(*c);
        if (!inner.empty()) return inner;
      }
    }
  std::string found;
  std::vector<const Node*> todo{&n};
  while (!todo.empty() && found.empty()) {
    const Node* x = todo.back();
    todo.pop_back();
    if (auto* tf = dynamic_cast<const TextField*>(x)) found = tf->text();
    // The stack takes the last child first, so among sibling fields the later one is found first.
    for (const auto& c : x->children()) todo.push_back(c.get());
  }
  return found;
}

Clip* findRoot(Stage& stage) {
  Clip* first = nullptr;
  for (const auto& c : stage.children()) {
    auto* clip = dynamic_cast<Clip*>(c.get());
    if (!clip) continue;
    if (clip->name() == "root") return clip;
    if (!first) first = clip;
  }
  return first;
}

bool within(const Node* a, const Node* b) {
  for (; a; a = a->parent())
    if (a == b) return true;
  return false;
}

std::string pathName(const Node& n, int depth) {
  std::string out = n.name().empty() ? "(unnamed)" : n.name();
  const Node* p = n.parent();
  // `depth` counts the node itself: 1 gives "egg2", 2 gives "eggs_mc.egg2".
  for (int i = 1; i < depth && p; p = p->parent()) {
    if (p->name().empty() || p->name() == "scene" || p->name() == "root") break;
    out = p->name() + "." + out;
    ++i;
  }
  return out;
}

}  // namespace fry::autoplay
