#include "runtime/time/Runtime.h"

#include <stdexcept>

#include "runtime/display/Stage.h"
#include "runtime/events/FrameBroadcast.h"
#include "runtime/render/Renderer.h"
#include "runtime/tween/Tween.h"

namespace fry {
namespace {
Runtime* g_current = nullptr;

void collectTimelines(Node& n, std::vector<std::weak_ptr<Node>>& out) {
  for (const auto& c : n.children()) {
    out.push_back(c);
    collectTimelines(*c, out);
  }
}
}  // namespace

void Application::setActive(bool a) {
  if (a == active_) return;
  active_ = a;
  Event e(a ? ev::ACTIVATE : ev::DEACTIVATE);
  dispatch(e);
}

Runtime::Runtime(double frameRate)
    : frameRate_(frameRate),
      tweens_(std::make_unique<TweenEngine>()),
      stage_(std::make_shared<Stage>(1280, 768)),
      renderer_(std::make_unique<Renderer>(1280, 768)),
      previous_(g_current) {
  g_current = this;
}

Runtime::~Runtime() {
  // Tear the tree down while the runtime is still current: destructors may cancel their timers.
  stage_->removeChildren();
  g_current = previous_;
}

Runtime& Runtime::current() {
  if (!g_current) throw std::logic_error("no runtime is running");
  return *g_current;
}

bool Runtime::hasCurrent() { return g_current != nullptr; }

void Runtime::tick(double dtMs) {
  queue_.drain();
  stage_->pointer().deliver();
  double t = scheduler_.now() + dtMs;
  scheduler_.advanceTo(t);
  tweens_->advanceTo(t / 1000.0);
  FrameBroadcast::instance().broadcast();
  std::vector<std::weak_ptr<Node>> nodes;
  collectTimelines(*stage_, nodes);
  for (auto& w : nodes) {
    auto n = w.lock();
    if (n && n->stage()) n->advanceTimeline();
  }
  ++frames_;
}

void Runtime::render() { renderer_->render(*stage_); }

void Runtime::frame(double dtMs) {
  tick(dtMs);
  render();
}

}  // namespace fry
