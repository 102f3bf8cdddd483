/*
 * Drives a Runtime without a window by ticking it one frame at a time. Pointer and key methods
 * queue input that the game sees when a step runs. tap(), drag(), stroke() and wheel() step by
 * themselves; after press(), move(), release(), key(), activate() or deactivate() the caller has
 * to step.
 */
#include "platform/headless/HeadlessDriver.h"

#include <cmath>

#include "runtime/render/Renderer.h"

namespace fry {

HeadlessDriver::HeadlessDriver(double frameRate) : runtime_(std::make_unique<Runtime>(frameRate)) {}
HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::step(int frames, bool render) {
  for (int i = 0; i < frames; ++i) {
    runtime_->tick(runtime_->frameMs());
    if (render) runtime_->render();
  }
}

void HeadlessDriver::stepMs(double ms, bool render) {
  // Rounds up, so 100 ms at 40 ms a frame takes 3 frames. The small subtraction keeps a quotient
  // such as 3.0000000000000004 from costing a fourth.
  step(static_cast<int>(std::ceil(ms / runtime_->frameMs() - 1e-9)), render);
}

bool HeadlessDriver::snapshot(const std::string& path) {
  runtime_->render();
  return runtime_->renderer().writePng(path);
}

void HeadlessDriver::press(Point p) { stage().pointer().pointerDown(p.x, p.y); }
void HeadlessDriver::move(Point p) { stage().pointer().pointerMove(p.x, p.y); }
void HeadlessDriver::release(Point p) { stage().pointer().pointerUp(p.x, p.y); }

void HeadlessDriver::wheel(Point p, double delta) {
  move(p);
  stage().pointer().wheel(delta);
  step();
}

void HeadlessDriver::tap(Point p) {
  move(p);
  press(p);
  release(p);
  step();
}

void HeadlessDriver::drag(Point from, Point to, int steps) {
  move(from);
  press(from);
  // The press gets a frame of its own before the movement. Four steps from x 0 to 100 visit 25,
  // 50, 75 and 100 and take 6 frames in all.
  step();
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    double t = double(i) / steps;
    move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    step();
  }
  release(to);
  step();
}

void HeadlessDriver::stroke(const std::vector<Point>& path) {
  // An empty path does nothing; a path of n points takes n + 1 frames.
  if (path.empty()) return;
  move(path.front());
  press(path.front());
  step();
  for (std::size_t i = 1; i < path.size(); ++i) {
    move(path[i]);
    step();
  }
  release(path.back());
  step();
}

void HeadlessDriver::key(int keyCode) {
  stage().pointer().keyDown(keyCode);
  stage().pointer().keyUp(keyCode);
}

void HeadlessDriver::deactivate() { stage().pointer().queue({PointerRouter::Kind::Deactivate}); }
void HeadlessDriver::activate() { stage().pointer().queue({PointerRouter::Kind::Activate}); }

Point HeadlessDriver::centerOf(const Node& n) {
  Rect b = n.getBounds(nullptr);
  return {b.x + b.w / 2, b.y + b.h / 2};
}

}  // namespace fry
