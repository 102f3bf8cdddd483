/*
 * Forms the display tree: a node owns its children through shared pointers and points back to its
 * parent and stage with bare ones. Setters compare first and call invalidate() only on a real
 * change, which flags the node and its ancestors and notes the change with the stage. Adding or
 * removing a child updates the parent links first and then tells listeners, which may alter the
 * tree at once. Geometry is worked out on demand from the local matrices up the parent chain;
 * dispatch() follows the same chain to deliver events.
 */
#include "runtime/display/Node.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/display/Stage.h"
#include "runtime/base/Log.h"
#include "runtime/clock/Scheduler.h"

namespace fry {

Node::Node() = default;

Node::~Node() {
  // A child may outlive its parent when others hold it, so its back pointer must not dangle.
  for (auto& c : children_) c->parent_ = nullptr;
}

void Node::setX(double v) {
  if (v == x_) return;
  x_ = v;
  invalidate();
}
void Node::setY(double v) {
  if (v == y_) return;
  y_ = v;
  invalidate();
}
void Node::setPosition(double x, double y) {
  setX(x);
  setY(y);
}
void Node::setScaleX(double v) {
  if (v == scaleX_) return;
  scaleX_ = v;
  invalidate();
}
void Node::setScaleY(double v) {
  if (v == scaleY_) return;
  scaleY_ = v;
  invalidate();
}
void Node::setRotation(double deg) {
  // Brought into (-180, 180]: 270 becomes -90 and -180 becomes 180.
  double r = std::fmod(deg, 360.0);
  if (r > 180) r -= 360;
  else if (r <= -180) r += 360;
  if (r == rotation_) return;
  rotation_ = r;
  invalidate();
}
void Node::setAlpha(double v) {
  // Clamped before the comparison, so 1.5 on an opaque node is no change.
  v = std::clamp(v, 0.0, 1.0);
  if (v == alpha_) return;
  alpha_ = v;
  invalidate();
}
void Node::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  invalidate();
}
void Node::setEvenOutline(bool v) {
  if (v == evenOutline_) return;
  evenOutline_ = v;
  invalidate();  // redraws the subtree
}
// Multiplies the geometric mean of the two scales of each flagged node up to the top: 4 by 1
// counts as 2. A product near zero gives 1.
double Node::outlineScale() const {
  double s = 1;
  for (const Node* n = this; n; n = n->parent_)
    if (n->evenOutline_) s *= std::sqrt(std::abs(n->scaleX_ * n->scaleY_));
  return s > 1e-6 ? s : 1;
}
void Node::setColorTransform(const ColorTransform& ct) {
  if (ct == color_) return;
  color_ = ct;
  invalidate();
}
void Node::setFilters(std::vector<Filter> f) {
  if (f == filters_) return;
  filters_ = std::move(f);
  invalidate();
}

double Node::width() const { return boundsIn(localMatrix()).w; }
double Node::height() const { return boundsIn(localMatrix()).h; }

void Node::setWidth(double w) {
  // Measures with scaleX at 1 and divides: unrotated content 50 wide set to 200 gets scaleX 4.
  // Without any width there is nothing to divide by, and the call changes nothing.
  Rect b = boundsIn(Matrix::compose(0, 0, 1, scaleY_, rotation_));
  if (b.w > 0) setScaleX(w / b.w);
}
void Node::setHeight(double h) {
  Rect b = boundsIn(Matrix::compose(0, 0, scaleX_, 1, rotation_));
  if (b.h > 0) setScaleY(h / b.h);
}

Matrix Node::concatenatedMatrix() const {
  Matrix m = localMatrix();
  // Each ancestor multiplies from the left, so a point passes through the node's own matrix first.
  for (const Node* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_ && n->parent_ != static_cast<Node*>(stage_)) n = n->parent_;
  return n;
}

void Node::invalidate() {
  selfDirty_ = true;
  markSubtreeDirty();
}

void Node::markSubtreeDirty() {
  // Invariant: a flagged node has flagged ancestors, so the walk stops at the first flagged parent.
  subtreeDirty_ = true;
  for (Node* p = parent_; p && !p->subtreeDirty_; p = p->parent_) p->subtreeDirty_ = true;
  if (stage_) stage_->noteChange();
}

Node* Node::addChild(NodePtr child) { return addChildAt(std::move(child), numChildren()); }

Node* Node::addChildAt(NodePtr child, int index) {
  if (!child) throw std::invalid_argument("addChild: null child");
  if (child.get() == this || child->contains(this)) throw std::invalid_argument("addChild: would make a cycle");
  Node* raw = child.get();
  // Already a child here: only its place changes, and neither ADDED nor ADDED_TO_STAGE is sent.
  if (raw->parent_ == this) {
    setChildIndex(raw, std::min(index, numChildren() - 1));
    return raw;
  }
  if (raw->parent_) raw->parent_->removeChild(raw);
  // Clamped after the removal, whose listeners may have changed this list.
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, child);
  raw->parent_ = this;
  // Needs parent_ in place, or the flags would not climb to the new ancestors.
  raw->invalidate();
  Event added(ev::ADDED, true);
  raw->dispatch(added);
  // An ADDED listener may have taken the child away again; then it must not get this stage.
  if (stage_ && raw->parent_ == this) raw->setStageRecursive(stage_);
  return raw;
}

NodePtr Node::removeChild(Node* child) {
  int i = getChildIndex(child);
  if (i < 0) throw std::invalid_argument("removeChild: not a child");
  return removeChildAt(i);
}

NodePtr Node::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) throw std::out_of_range("removeChildAt: index out of range");
  // Holds the node through the erase, which may drop the last other reference.
  NodePtr c = children_[static_cast<std::size_t>(index)];
  if (stage_) stage_->discardDrawn(*c);
  children_.erase(children_.begin() + index);
  c->parent_ = nullptr;
  markSubtreeDirty();
  // parent_ is already null, so the former ancestors do not hear REMOVED_FROM_STAGE.
  if (c->stage_) c->setStageRecursive(nullptr);
  return c;
}

void Node::removeChildren() {
  while (!children_.empty()) removeChildAt(numChildren() - 1);
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

Node* Node::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

Node* Node::getChildByName(const std::string& n) const {
  for (const auto& c : children_)
    if (c->name_ == n) return c.get();
  return nullptr;
}

Node* Node::findPath(const std::string& path) const {
  const Node* n = this;
  std::size_t start = 0;
  // "a.b" looks for a child a, then for its child b; the first missing part ends the walk with
  // null.
  while (n && start <= path.size()) {
    std::size_t dot = path.find('.', start);
    std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    n = n->getChildByName(part);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return const_cast<Node*>(n);
}

int Node::getChildIndex(const Node* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

void Node::setChildIndex(Node* child, int index) {
  int i = getChildIndex(child);
  if (i < 0) throw std::invalid_argument("setChildIndex: not a child");
  // The index counts after the removal: in A, B, C, moving A to 2 gives B, C, A.
  index = std::clamp(index, 0, numChildren() - 1);
  if (i == index) return;
  NodePtr c = children_[static_cast<std::size_t>(i)];
  children_.erase(children_.begin() + i);
  children_.insert(children_.begin() + index, c);
  c->invalidate();
}

bool Node::contains(const Node* n) const {
  for (; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

void Node::setStageRecursive(Stage* s) {
  // Collect first: listeners may change the tree while they hear the event.
  std::vector<NodePtr> nodes;
  std::vector<NodePtr> stack{self()};
  while (!stack.empty()) {
    NodePtr n = stack.back();
    stack.pop_back();
    if (n->stage_ == s) continue;
    nodes.push_back(n);
    // Pushed in reverse, so nodes come off parent first and children in their order.
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(*it);
  }
  std::vector<Stage*> old;
  // All collected nodes get the new stage before the first event, so the first listener finds the
  // whole subtree switched.
  for (auto& n : nodes) {
    old.push_back(n->stage_);
    n->stage_ = s;
    n->selfDirty_ = n->subtreeDirty_ = true;
  }
  if (s) s->noteChange();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i]->onStageChanged(old[i]);
    Event e(s ? ev::ADDED_TO_STAGE : ev::REMOVED_FROM_STAGE);
    nodes[i]->dispatch(e);
  }
}

Point Node::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point Node::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rect Node::boundsIn(const Matrix& toSpace) const {
  Rect r = toSpace.mapRect(contentBounds());
  // Hidden children take no room, but the node's own visibility is not asked.
  for (const auto& c : children_)
    if (c->visible_) r = r.united(c->boundsIn(toSpace * c->localMatrix()));
  return r;
}

Rect Node::getBounds(const Node* space) const {
  Matrix toStage = concatenatedMatrix();
  // Goes by way of global coordinates, so `space` need not be an ancestor.
  Matrix toSpace = space ? space->concatenatedMatrix().inverted() * toStage : toStage;
  return boundsIn(toSpace);
}

bool Node::hitTestObject(const Node* other) const {
  return other && getBounds(nullptr).intersects(other->getBounds(nullptr));
}

bool Node::hitTestPoint(double sx, double sy, bool shapeFlag) const {
  if (!shapeFlag) return getBounds(nullptr).contains({sx, sy});
  Point local = globalToLocal({sx, sy});
  if (contentBounds().contains(local) && hitContent(local)) return true;
  for (const auto& c : children_)
    if (c->visible_ && c->hitTestPoint(sx, sy, true)) return true;
  return false;
}

double Node::filterPadding() const {
  double pad = 0;
  // Padding adds up over the filters: a blur of 4 by 6 needs 6 * 1.5 + 2 = 11, and a second one
  // like it makes 22.
  for (const auto& f : filters_) {
    double b = f.kind == Filter::Kind::Glow ? std::max(f.glow.blurX, f.glow.blurY)
                                            : std::max(f.blur.blurX, f.blur.blurY);
    pad += b * 1.5 + 2;
  }
  return pad;
}

void Node::startDrag(bool lockCenter, std::optional<Rect> bounds) {
  if (stage_) stage_->pointer().startDrag(*this, lockCenter, bounds);
}

void Node::stopDrag() {
  if (stage_) stage_->pointer().stopDrag(this);
}

void Node::whenOnStage(std::function<void()> fn) {
  if (stage_) {
    fn();
    return;
  }
  // The listener owns its own handle: one dropped at the end of this call would cancel it at once.
  auto waiting = std::make_shared<Handle>();
  *waiting = on(ev::ADDED_TO_STAGE, [waiting, fn = std::move(fn)](Event&) {
    waiting->cancel();  // the running listener stays alive until it returns
    fn();
  });
}

void Node::listen(EventDispatcher& target, const std::string& type, Listener fn, ListenOptions options) {
  target.on(type, std::move(fn), weak_from_this(), options);
}

void Node::startTimer(double ms, bool repeat, std::function<void()> fn) {
  Scheduler* clock = stage_ ? stage_->scheduler() : nullptr;
  if (!clock) {
    // Off the stage there is no clock: the timer starts when the node gets onto one.
    debugLog("[Node] " + name() + ": timer asked for off the stage; it starts when the node is on one");
    // Weak, because the waiting listener lives in this node, and a strong pointer inside it would
    // keep the node alive through itself.
    std::weak_ptr<Node> self = weak_from_this();
    whenOnStage([self, ms, repeat, fn = std::move(fn)]() mutable {
      if (auto n = self.lock()) n->startTimer(ms, repeat, std::move(fn));
    });
    return;
  }
  // The node is the owner, so its timers end with it, yet go on while it is merely off the stage.
  if (repeat)
    clock->setInterval(ms, std::move(fn), weak_from_this());
  else
    clock->setTimeout(ms, std::move(fn), weak_from_this());
}

void Node::setTimeout(double ms, std::function<void()> fn) { startTimer(ms, false, std::move(fn)); }

void Node::setInterval(double ms, std::function<void()> fn) { startTimer(ms, true, std::move(fn)); }

bool Node::dispatch(Event& event) {
  // Keep every node on the path alive: a listener may remove or drop any of them.
  std::shared_ptr<Node> keepSelf = weak_from_this().lock();
  std::vector<std::shared_ptr<Node>> path;  // ancestors, nearest first
  std::vector<Node*> rawPath;
  for (Node* p = parent_; p; p = p->parent_) {
    auto sp = p->weak_from_this().lock();
    // Null for an ancestor no shared_ptr owns, which is why the walk uses rawPath.
    path.push_back(sp);
    rawPath.push_back(p);
  }
  // The path is fixed by now, so a listener that moves nodes does not change who is on it.
  event.target_ = this;
  event.stopped_ = event.stoppedNow_ = false;
  event.phase_ = EventPhase::Capturing;
  for (auto it = rawPath.rbegin(); it != rawPath.rend() && !event.stopped_; ++it) {
    event.currentTarget_ = *it;
    (*it)->invokeListeners(event, true);
  }
  if (!event.stopped_) {
    event.phase_ = EventPhase::AtTarget;
    event.currentTarget_ = this;
    invokeListeners(event, false);
  }
  if (event.bubbles()) {
    event.phase_ = EventPhase::Bubbling;
    for (auto* p : rawPath) {
      if (event.stopped_) break;
      event.currentTarget_ = p;
      p->invokeListeners(event, false);
    }
  }
  event.phase_ = EventPhase::None;
  event.currentTarget_ = nullptr;
  return !event.isDefaultPrevented();
}

}  // namespace fry
