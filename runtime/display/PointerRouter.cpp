/*
 * Each press, move or release goes through moveTo() first, which stores the position, carries a
 * dragged node along and sends the over, out and roll events. Only then is the tree hit-tested
 * again for the event's own target, since those listeners may have changed it. Wheel input reuses
 * the stored position, keys go straight to the stage, and activation goes to the application if
 * there is one. Press, over and drag nodes are held weakly between inputs, so the router does not
 * keep a removed node alive.
 */
#include "runtime/display/PointerRouter.h"

#include <algorithm>

#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/events/Application.h"

namespace fry {
namespace {

// Ignores mouseEnabled and interactive: it only asks whether something visible in the subtree
// covers the point. The point stays in stage coordinates on the way down, because each node
// converts it for itself.
bool deepHit(const Node& n, Point stagePt) {
  if (!n.visible()) return false;
  Point local = n.globalToLocal(stagePt);
  if (n.contentBounds().contains(local) && n.hitContent(local)) return true;
  for (const auto& c : n.children())
    if (deepHit(*c, stagePt)) return true;
  return false;
}

Node* hitTarget(Node& n, Point p) {
  if (!n.visible()) return nullptr;
  // With mouseChildren off the node answers for its whole subtree, so a hit on a descendant
  // returns the node itself.
  if (!n.mouseChildren()) return n.mouseEnabled() && deepHit(n, p) ? &n : nullptr;
  const auto& kids = n.children();
  // Goes from the last child to the first, so where two children overlap the later one wins.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Node& c = **it;
    // Pictures and bitmaps are not interactive, so a hit on one is credited to n, their parent. If
    // n is not mouseEnabled, the search goes on to the children before it.
    if (c.interactive()) {
      if (Node* t = hitTarget(c, p)) return t;
    } else if (n.mouseEnabled() && deepHit(c, p)) {
      return &n;
    }
  }
  if (n.mouseEnabled()) {
    Point local = n.globalToLocal(p);
    if (n.contentBounds().contains(local) && n.hitContent(local)) return &n;
  }
  return nullptr;
}

void firePointer(Node& target, const std::string& type, Point p, bool down, bool bubbles = true, double delta = 0) {
  PointerEvent e(type, p.x, p.y, bubbles);
  Point local = target.globalToLocal(p);
  e.localX = local.x;
  e.localY = local.y;
  e.buttonDown = down;
  e.delta = delta;
  target.dispatch(e);
}

}  // namespace

std::weak_ptr<Node> PointerRouter::lock(Node* n) { return n ? n->weak() : std::weak_ptr<Node>{}; }

Node* PointerRouter::targetAt(double x, double y) {
  Node* t = hitTarget(stage_, {x, y});
  return t ? t : &stage_;
}

void PointerRouter::deliver() {
  std::vector<Input> batch;
  // Input queued by a listener during delivery lands in the emptied pending_ and waits for the
  // next deliver(), so the loop runs over a list that cannot change.
  batch.swap(pending_);
  for (const auto& in : batch) handle(in);
}

void PointerRouter::handle(const Input& in) {
  Application* app = stage_.application();  // none on a bare stage: activation goes nowhere
  switch (in.kind) {
    case Kind::Down: {
      moveTo(in.x, in.y);
      down_ = true;
      Node* t = targetAt(in.x, in.y);
      pressTarget_ = lock(t);
      firePointer(*t, ev::MOUSE_DOWN, pos_, true);
      break;
    }
    case Kind::Move:
      moveTo(in.x, in.y);
      break;
    case Kind::Up: {
      moveTo(in.x, in.y);
      down_ = false;
      Node* t = targetAt(in.x, in.y);
      // Holds the node through MOUSE_UP, whose listeners may drop it, so the comparison and the
      // CLICK below still have a live object.
      auto keep = t->weak().lock();
      firePointer(*t, ev::MOUSE_UP, pos_, false);
      auto pressed = pressTarget_.lock();
      pressTarget_.reset();
      // A click needs the press and the release to find the same node: pressed on one button and
      // released on another, only MOUSE_UP is sent.
      if (pressed && pressed.get() == t) firePointer(*t, ev::CLICK, pos_, false);
      break;
    }
    case Kind::Wheel: {
      Node* t = targetAt(pos_.x, pos_.y);
      auto keep = t->weak().lock();
      firePointer(*t, ev::MOUSE_WHEEL, pos_, down_, true, in.delta);
      break;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
      KeyEvent e(in.kind == Kind::KeyDown ? ev::KEY_DOWN : ev::KEY_UP, in.key);
      stage_.dispatch(e);
      break;
    }
    case Kind::Activate:
      if (app) app->setActive(true);
      break;
    case Kind::Deactivate:
      if (app) app->setActive(false);
      break;
    case Kind::Exiting: {
      Event e(ev::EXITING, false, true);
      if (app) app->dispatch(e);
      break;
    }
  }
}

void PointerRouter::moveTo(double x, double y) {
  // Compared before pos_ is overwritten. An unmoved pointer still refreshes the drag and the over
  // target, as the tree may have shifted beneath it, but sends no MOUSE_MOVE.
  bool moved = x != pos_.x || y != pos_.y;
  pos_ = {x, y};
  updateDrag();
  Node* t = targetAt(x, y);
  // An over listener may take the target off the stage (a clip moving to its next frame): the move then
  // goes to what is under the pointer now.
  auto keep = t->self();
  updateOver(t);
  if (!t->stage()) t = targetAt(x, y);
  if (moved) firePointer(*t, ev::MOUSE_MOVE, pos_, down_);
}

void PointerRouter::updateOver(Node* target) {
  auto old = overTarget_.lock();
  if (old.get() == target) return;
  auto keep = target ? target->self() : nullptr;  // alive for the roll events after its listeners ran
  overTarget_ = lock(target);
  if (old) firePointer(*old, ev::MOUSE_OUT, pos_, down_);
  if (target) firePointer(*target, ev::MOUSE_OVER, pos_, down_);
  // Roll events go to the ancestors that were left or entered, not to the common ones.
  std::vector<std::shared_ptr<Node>> leaving, entering;
  // Both lists are complete before the first roll event, so listeners that rearrange the tree do
  // not change who is told. Going from one child of a panel to its sibling, the children get the
  // events and the panel gets none.
  for (Node* n = old.get(); n; n = n->parent())
    if (!n->contains(target)) leaving.push_back(n->self());
  for (Node* n = target; n; n = n->parent())
    if (!old || !n->contains(old.get())) entering.push_back(n->self());
  for (auto& n : leaving) firePointer(*n, ev::ROLL_OUT, pos_, down_, false);
  for (auto it = entering.rbegin(); it != entering.rend(); ++it) firePointer(**it, ev::ROLL_OVER, pos_, down_, false);
}

void PointerRouter::startDrag(Node& node, bool lockCenter, std::optional<Rect> bounds) {
  drag_.node = node.weak();
  drag_.bounds = bounds;
  drag_.offset = {0, 0};
  // The offset keeps the grabbed spot under the pointer: a node at x 100 grabbed at 130 gets
  // offset -30, and a pointer at 150 then puts it at 120. With lockCenter the offset stays zero
  // and the node's origin follows the pointer.
  if (!lockCenter && node.parent()) {
    Point inParent = node.parent()->globalToLocal(pos_);
    drag_.offset = {node.x() - inParent.x, node.y() - inParent.y};
  }
  updateDrag();
}

void PointerRouter::stopDrag(Node* node) {
  auto d = drag_.node.lock();
  // Null ends whatever drag is running; otherwise only a drag of that very node ends.
  if (!node || d.get() == node) drag_.node.reset();
}

Node* PointerRouter::dragging() const { return drag_.node.lock().get(); }

void PointerRouter::updateDrag() {
  auto n = drag_.node.lock();
  // A node without a parent stays put but remains the dragged node, so the drag resumes once it
  // has a parent again.
  if (!n || !n->parent()) return;
  Point p = n->parent()->globalToLocal(pos_);
  double nx = p.x + drag_.offset.x, ny = p.y + drag_.offset.y;
  if (drag_.bounds) {
    const Rect& b = *drag_.bounds;
    // The bounds are in the parent's coordinates. A negative size counts as zero, because
    // std::clamp requires the upper limit not to lie below the lower: x 10 with width -5 pins the
    // node at 10.
    nx = std::clamp(nx, b.x, b.x + std::max(0.0, b.w));
    ny = std::clamp(ny, b.y, b.y + std::max(0.0, b.h));
  }
  n->setPosition(nx, ny);
}

bool PointerRouter::wantsHandCursor() {
  for (Node* n = overTarget_.lock().get(); n; n = n->parent())
    if (n->buttonMode()) return true;
  return false;
}

}  // namespace fry
