/*
 * Keeps an object's listeners in one list ordered by priority and calls those that match an event.
 * Cancelling only marks an entry; compact() erases it later, and only while dispatchDepth_ is
 * zero, so no entry leaves the list during a dispatch. Each dispatch works on its own snapshot and
 * checks every entry again just before calling it.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/events/FrameBroadcast.h"

namespace fry {
void requireOwner(const Owner& o) {
  if (!namesOwner(o)) throw std::invalid_argument("a callback tied to an owner needs an owner");
}

// FrameBroadcast was given a bare pointer to this object, which must not outlast it.
EventDispatcher::~EventDispatcher() { FrameBroadcast::instance().forget(this); }

std::shared_ptr<EventDispatcher::Entry> EventDispatcher::add(const std::string& type, Listener fn,
                                                            ListenOptions options) {
  if (dispatchDepth_ == 0) compact();
  auto entry = std::make_shared<Entry>();
  entry->type = type;
  entry->fn = std::move(fn);
  entry->options = options;
  // Keep sorted by priority (high first), then by order of adding.
  auto pos = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) {
    // The strict comparison puts a new entry behind those of equal priority: adding 3 to 5, 3, 0
    // places it just before the 0.
    return e->options.priority < entry->options.priority;
  });
  entries_.insert(pos, entry);
  if (type == ev::ENTER_FRAME) FrameBroadcast::instance().remember(this);
  return entry;
}

Handle EventDispatcher::on(const std::string& type, Listener fn, ListenOptions options) {
  return Handle(add(type, std::move(fn), options));
}

void EventDispatcher::on(const std::string& type, Listener fn, const Owner& owner, ListenOptions options) {
  // Checked before add(), so a refused call leaves no listener behind.
  requireOwner(owner);
  auto entry = add(type, std::move(fn), options);
  entry->owner = owner;
  entry->owned = true;
}

// Drops what was cancelled or lost its owner (handles cancel without telling the dispatcher).
void EventDispatcher::compact() {
  std::erase_if(entries_, [](const auto& e) { return e->cancelled || (e->owned && e->owner.expired()); });
  needsCompaction_ = false;
}

void EventDispatcher::offAll(const std::string& type) {
  // The mark matters even if the entry is erased at once, since a Handle or a running snapshot may
  // still share it.
  for (auto& e : entries_)
    if (e->type == type) e->cancelled = true;
  if (dispatchDepth_ == 0)
    compact();
  else
    needsCompaction_ = true;
}

// Repeats the tests of compact(), because dead entries can still be in the list.
bool EventDispatcher::hasListener(const std::string& type) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
    return !e->cancelled && e->type == type && (!e->owned || !e->owner.expired());
  });
}

// Serves this object alone and calls only listeners added without the capture option.
bool EventDispatcher::dispatch(Event& event) {
  event.target_ = this;
  event.currentTarget_ = this;
  event.phase_ = EventPhase::AtTarget;
  invokeListeners(event, false);
  event.phase_ = EventPhase::None;
  return !event.isDefaultPrevented();
}

void EventDispatcher::invokeListeners(Event& event, bool capturePhase) {
  if (dispatchDepth_ == 0) compact();
  if (entries_.empty()) return;
  // Snapshot: the set of listeners is fixed when this object's turn starts.
  std::vector<std::shared_ptr<Entry>> snapshot;
  snapshot.reserve(entries_.size());
  for (const auto& e : entries_)
    if (!e->cancelled && e->type == event.type() && e->options.capture == capturePhase) snapshot.push_back(e);
  if (snapshot.empty()) return;
  ++dispatchDepth_;
  for (const auto& e : snapshot) {
    // An earlier listener in this same round may have cancelled this one.
    if (e->cancelled) continue;
    if (e->owned && e->owner.expired()) {
      e->cancelled = true;
      needsCompaction_ = true;
      continue;
    }
    // Hold the owner for the call so it cannot die while its own callback runs.
    auto keep = e->owner.lock();
    if (e->options.once) {
      // Marked before the call, so a callback that dispatches the same type again is not entered
      // twice.
      e->cancelled = true;
      needsCompaction_ = true;
    }
    e->fn(event);
    if (event.stoppedNow_) break;
  }
  --dispatchDepth_;
  // Only the outermost of nested dispatches cleans up.
  if (dispatchDepth_ == 0 && needsCompaction_) compact();
}

}  // namespace fry
