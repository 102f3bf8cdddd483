/*
 * Advances the scheduler, tween engine and stage through one frame, passing the callbacks of each
 * logic step through guarded(), which decides whether an exception ends the frame or is reported.
 * Timers go first, to scheduler time plus dtMs, and tweens then go to that same moment in seconds.
 * The constructor makes the instance current and the destructor puts the earlier one back, so
 * nested instances have to be destroyed in reverse order.
 */
#include "runtime/time/Runtime.h"

#include <stdexcept>

#include "runtime/base/Log.h"

#include "runtime/display/Stage.h"
#include "runtime/events/FrameBroadcast.h"
#include "runtime/render/Renderer.h"
#include "runtime/tween/Tween.h"

namespace fry {
namespace {
Runtime* g_current = nullptr;

// Depth first, each parent before its children; `n` itself is left out.
void collectTimelines(Node& n, std::vector<std::weak_ptr<Node>>& out) {
  for (const auto& c : n.children()) {
    out.push_back(c);
    collectTimelines(*c, out);
  }
}
}  // namespace

Runtime::Runtime(double frameRate)
    : frameRate_(frameRate),
      tweens_(std::make_unique<TweenEngine>()),
      stage_(std::make_shared<Stage>(1280, 768)),
      renderer_(std::make_unique<Renderer>(1280, 768)),
      previous_(g_current) {
  stage_->attach(scheduler_, app_);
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

// False means the step threw and the handler was told. An exception from the handler itself still
// propagates.
template <class Step>
bool Runtime::guarded(const char* step, Step&& run) {
  if (!uncaught_) {
    run();
    return true;
  }
  try {
    run();
    return true;
  } catch (const std::exception& e) {
    debugLog(std::string("[Runtime] uncaught in ") + step + ": " + e.what());
    uncaught_(e.what());
  } catch (...) {
    debugLog(std::string("[Runtime] uncaught in ") + step + ": not a std::exception");
    uncaught_("unknown error");
  }
  return false;
}

void Runtime::tick(double dtMs) {
  guarded("the main queue", [&] { queue_.drain(); });
  guarded("input", [&] { stage_->pointer().deliver(); });
  // Fixed before the loop, so a retry aims at the same moment instead of adding dtMs again.
  double t = scheduler_.now() + dtMs;
  // What came due after a throwing timer still runs this frame; a few throws at most per frame.
  for (int tries = 0; tries < 8 && !guarded("a timer", [&] { scheduler_.advanceTo(t); }); ++tries) {
  }
  guarded("a tween", [&] { tweens_->advanceTo(t / 1000.0); });
  guarded("an enter-frame listener", [&] { FrameBroadcast::instance().broadcast(); });
  // Weak snapshot: scripts may destroy or detach nodes, which are then skipped, and nodes they add
  // wait for the next tick.
  std::vector<std::weak_ptr<Node>> nodes;
  collectTimelines(*stage_, nodes);
  for (auto& w : nodes) {
    auto n = w.lock();
    if (n && n->stage()) guarded("a frame script", [&] { n->advanceTimeline(); });
  }
  ++frames_;
}

void Runtime::render() { renderer_->render(*stage_); }

void Runtime::frame(double dtMs) {
  tick(dtMs);
  render();
}

}  // namespace fry
