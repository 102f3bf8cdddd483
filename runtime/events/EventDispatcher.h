#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Event.h"

namespace fry {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// Keeps callbacks alive only while its owner lives: pass `owner` to tie a listener, timer or tween to a
// scene, so discarding the scene cancels everything it started.
using Owner = std::weak_ptr<const void>;

// True when `o` was taken from a live object at some point (even if that object has died since); false for
// a default-made Owner. An owned callback whose owner died never runs.
inline bool namesOwner(const Owner& o) {
  Owner none;
  return o.owner_before(none) || none.owner_before(o);
}

struct ListenOptions {
  int priority = 0;
  bool capture = false;
  Owner owner;
  bool owned = false;  // true when `owner` was given: an expired owner silences the listener
};

inline ListenOptions ownedBy(Owner owner, int priority = 0) {
  return ListenOptions{priority, false, std::move(owner), true};
}

class EventDispatcher {
 public:
  EventDispatcher() = default;
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  ListenerId on(const std::string& type, Listener fn, ListenOptions options = {});
  // Removes by the handle that `on` returned; unknown handles are ignored.
  void off(ListenerId id);
  void offAll(const std::string& type);
  bool hasListener(const std::string& type) const;

  // Dispatches on this object (for a Node, with capture and bubble phases). Returns false when a
  // listener called preventDefault.
  virtual bool dispatch(Event& event);
  bool dispatch(const std::string& type) {
    Event e(type);
    return dispatch(e);
  }

 protected:
  // Calls this object's listeners for the event's current phase. Listeners added during the call do
  // not run in it.
  void invokeListeners(Event& event, bool capturePhase);

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    Listener fn;
    ListenOptions options;
    std::uint64_t order;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int dispatchDepth_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace fry
