#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/base/Geometry.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"

namespace fry {

// Runs the runtime on a manual clock: tests, tools and the self-playing game step frames explicitly and
// touch the screen with a scripted finger at stage positions.
class HeadlessDriver {
 public:
  explicit HeadlessDriver(double frameRate = 30);
  ~HeadlessDriver();

  Runtime& runtime() { return *runtime_; }
  Stage& stage() { return runtime_->stage(); }

  // Steps whole frames on the manual clock (logic; render too when `render`).
  void step(int frames = 1, bool render = false);
  // Steps as many frames as cover `ms` of game time.
  void stepMs(double ms, bool render = false);
  void render() { runtime_->render(); }
  bool snapshot(const std::string& pngPath);

  // The finger: input is queued and delivered at the next frame's input step.
  void press(Point p);
  void move(Point p);
  void release(Point p);
  // Press and release at one point, delivered in one frame.
  void tap(Point p);
  // Press at `from`, move in `steps` frames to `to`, release there.
  void drag(Point from, Point to, int steps = 10);
  // Press at the first point, move through the others (one frame each), release at the last.
  void stroke(const std::vector<Point>& path);
  // A wheel turned by `delta` notches with the pointer at `p`, delivered in one frame.
  void wheel(Point p, double delta);
  void key(int keyCode);
  void deactivate();
  void activate();

  // Centre of a node's bounds on the stage.
  static Point centerOf(const Node& n);

 private:
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace fry
