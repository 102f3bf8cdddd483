#pragma once
#include <functional>
#include <string>

#include "runtime/base/Geometry.h"
#include "runtime/display/Node.h"

namespace fry {
class Clip;
class Stage;
}  // namespace fry

// What the bot may know of the game: the display tree as a child sees it. Nothing here calls game code.
namespace fry::autoplay {

inline constexpr double kStageW = 1280, kStageH = 768;

// Shown on the screen: visible up to the stage, not faded out, not squashed to nothing.
bool seen(const Node& n);
// Stage bounds, empty when the node is not seen.
Rect seenBounds(const Node& n);
// The part of `r` inside the stage, as a fraction of `r`'s area.
double fractionOnStage(const Rect& r);
Point centre(const Rect& r);

// Depth-first over seen nodes below `from` (itself included); return false from `fn` to skip a subtree.
void forEachSeen(const Node& from, const std::function<bool(const Node&)>& fn);
// First seen node with this name below `from`, breadth first (nearest the top of the tree first).
const Node* findSeen(const Node& from, const std::string& name);
// Like findSeen, by the start of the name.
const Node* findSeenPrefix(const Node& from, const std::string& prefix);
// The seen direct child of `parent` with this name.
const Node* seenChild(const Node& parent, const std::string& name);

// The text a text field shows: the node itself, its `txt`/`tf` child, or the first field below it.
std::string textOf(const Node& n);

// The root clip of the game: the stage's clip child named "root" (or its first clip child).
Clip* findRoot(Stage& stage);

// `a` is `b` or lies inside it.
bool within(const Node* a, const Node* b);

// A stable short name for messages: the node's name and its nearest named ancestors ("eggs_mc.egg2").
std::string pathName(const Node& n, int depth = 2);

}  // namespace fry::autoplay
