/*
 * Stores listeners sorted by priority and calls the matching ones for an event. A dispatch works
 * on a snapshot, so callbacks may add or remove listeners freely. Removal during a dispatch only
 * marks an entry; the outermost call erases the marked ones when it ends. Adding an enter-frame
 * listener also registers the object with FrameBroadcast, and the destructor takes it out again.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>

#include "runtime/events/FrameBroadcast.h"

namespace fry {
namespace {
// One counter serves all dispatchers and starts at 1, so 0 is never a valid handle.
ListenerId nextId() {
  static ListenerId id = 0;
  return ++id;
}
}  // namespace

EventDispatcher::~EventDispatcher() { FrameBroadcast::instance().forget(this); }

ListenerId EventDispatcher::on(const std::string& type, Listener fn, ListenOptions options) {
  // Recognises an owner set directly in the options, even one that has already died; such a
  // listener must stay silent rather than count as unowned.
  options.owned = options.owned || namesOwner(options.owner);
  auto entry = std::make_shared<Entry>(Entry{nextId(), type, std::move(fn), std::move(options), 0});
  entry->order = entry->id;
  // Keep sorted by priority (high first), then by order of adding.
  auto pos = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) {
    return e->options.priority < entry->options.priority;
  });
  // Goes before the first entry of lower priority: adding 3 to 5, 0, 0 gives 5, 3, 0, 0, and
  // equals keep their order of adding.
  entries_.insert(pos, entry);
  if (type == ev::ENTER_FRAME) FrameBroadcast::instance().remember(this);
  return entry->id;
}

void EventDispatcher::off(ListenerId id) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if ((*it)->id != id) continue;
    (*it)->removed = true;
    // A running dispatch may be using the list, so erasing waits for it.
    if (dispatchDepth_ == 0) entries_.erase(it);
    else needsCompaction_ = true;
    return;
  }
}

void EventDispatcher::offAll(const std::string& type) {
  for (auto& e : entries_)
    if (e->type == type) e->removed = true;
  if (dispatchDepth_ == 0)
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
  else
    needsCompaction_ = true;
}

// Counts capture listeners too, but not those whose owner has died.
bool EventDispatcher::hasListener(const std::string& type) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
    return !e->removed && e->type == type && (!e->options.owned || !e->options.owner.expired());
  });
}

bool EventDispatcher::dispatch(Event& event) {
  event.target_ = this;
  event.currentTarget_ = this;
  event.phase_ = EventPhase::AtTarget;
  invokeListeners(event, false);
  event.phase_ = EventPhase::None;
  return !event.isDefaultPrevented();
}

void EventDispatcher::invokeListeners(Event& event, bool capturePhase) {
  if (entries_.empty()) return;
  // Snapshot: the set of listeners is fixed when this object's turn starts.
  std::vector<std::shared_ptr<Entry>> snapshot;
  snapshot.reserve(entries_.size());
  for (const auto& e : entries_)
    if (!e->removed && e->type == event.type() && e->options.capture == capturePhase) snapshot.push_back(e);
  if (snapshot.empty()) return;
  ++dispatchDepth_;
  for (const auto& e : snapshot) {
    // An earlier callback in this same round may have removed it.
    if (e->removed) continue;
    if (e->options.owned && e->options.owner.expired()) {
      e->removed = true;
      needsCompaction_ = true;
      continue;
    }
    // Hold the owner for the call so it cannot die while its own callback runs.
    auto keep = e->options.owner.lock();
    e->fn(event);
    if (event.stoppedNow_) break;
  }
  --dispatchDepth_;
  // Nested dispatches on this object leave the clean-up to the outermost one.
  if (dispatchDepth_ == 0 && needsCompaction_) {
    std::erase_if(entries_, [](const auto& x) { return x->removed; });
    needsCompaction_ = false;
  }
}

}  // namespace fry
