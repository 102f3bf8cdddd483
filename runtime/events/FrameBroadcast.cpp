/*
 * Sends the enter-frame event to the dispatchers that registered for it. Each broadcast walks a
 * snapshot, so dispatchers added meanwhile wait for the next tick. Those without a live
 * enter-frame listener are dropped on the way.
 */
#include "runtime/events/FrameBroadcast.h"

#include <algorithm>

#include "runtime/events/EventDispatcher.h"

namespace fry {

FrameBroadcast& FrameBroadcast::instance() {
  // Never destroyed: dispatchers that live in statics forget themselves here during exit.
  static FrameBroadcast* b = new FrameBroadcast;
  return *b;
}

void FrameBroadcast::remember(EventDispatcher* d) {
  // Registered once however many listeners it has, so a tick reaches it once.
  if (std::find(dispatchers_.begin(), dispatchers_.end(), d) == dispatchers_.end()) dispatchers_.push_back(d);
}

void FrameBroadcast::forget(EventDispatcher* d) {
  std::erase(dispatchers_, d);
  // Blanks the slot instead of erasing it, so a dispatcher destroyed mid-broadcast is skipped and
  // the loop's iteration stays valid.
  if (current_) std::replace(current_->begin(), current_->end(), d, static_cast<EventDispatcher*>(nullptr));
}

void FrameBroadcast::broadcast() {
  std::vector<EventDispatcher*> snapshot = dispatchers_;
  auto* outer = current_;
  current_ = &snapshot;
  for (auto*& d : snapshot) {
    if (!d) continue;
    if (!d->hasListener(ev::ENTER_FRAME)) {
      forget(d);  // nulls the snapshot slot too
      continue;
    }
    Event e(ev::ENTER_FRAME);
    d->dispatch(e);
  }
  current_ = outer;
}

}  // namespace fry
