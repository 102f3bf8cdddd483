#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "runtime/base/Geometry.h"

namespace fry {

class Node;
class Stage;

// Turns raw pointer and key input into display events: hit testing, press/release/click, over/out and
// roll-over/roll-out, dragging. Input is queued by the platform and delivered at the input step of a frame,
// in order, so a press and a release inside one frame both arrive.
class PointerRouter {
 public:
  explicit PointerRouter(Stage& stage) : stage_(stage) {}

  enum class Kind { Down, Move, Up, Wheel, KeyDown, KeyUp, Activate, Deactivate, Exiting };
  struct Input {
    Kind kind;
    double x = 0, y = 0;
    int key = 0;
    double delta = 0;
  };
  void queue(Input in) { pending_.push_back(in); }
  void pointerDown(double x, double y) { queue({Kind::Down, x, y}); }
  void pointerMove(double x, double y) { queue({Kind::Move, x, y}); }
  void pointerUp(double x, double y) { queue({Kind::Up, x, y}); }
  // A mouse wheel turned where the pointer is: MOUSE_WHEEL to the node under it, bubbling.
  void wheel(double delta) { queue({Kind::Wheel, 0, 0, 0, delta}); }
  void keyDown(int k) { queue({Kind::KeyDown, 0, 0, k}); }
  void keyUp(int k) { queue({Kind::KeyUp, 0, 0, k}); }
  // Delivers everything queued.
  void deliver();

  // Deepest node that takes input at a stage point (the stage itself when nothing does).
  Node* targetAt(double x, double y);
  Point position() const { return pos_; }
  bool isDown() const { return down_; }

  void startDrag(Node& node, bool lockCenter, std::optional<Rect> bounds);
  void stopDrag(Node* node);
  Node* dragging() const;

  bool cursorHidden() const { return cursorHidden_; }
  void setCursorHidden(bool hidden) { cursorHidden_ = hidden; }
  // The hand cursor is wanted when the node under the pointer (or an ancestor) is in button mode.
  bool wantsHandCursor();

 private:
  void handle(const Input& in);
  void moveTo(double x, double y);
  void updateDrag();
  void updateOver(Node* target);
  std::weak_ptr<Node> lock(Node* n);

  Stage& stage_;
  std::vector<Input> pending_;
  Point pos_;
  bool down_ = false;
  std::weak_ptr<Node> pressTarget_;
  std::weak_ptr<Node> overTarget_;
  struct Drag {
    std::weak_ptr<Node> node;
    Point offset;
    std::optional<Rect> bounds;
  } drag_;
  bool cursorHidden_ = false;
};

}  // namespace fry
