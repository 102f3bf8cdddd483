#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/base/Handle.h"
#include "runtime/events/Event.h"

namespace fry {

using Listener = std::function<void(Event&)>;

// What a listener, timer or tween may be tied to instead of a Handle: when the owner is gone the callback
// is dropped before it runs. Made from the owner's shared_ptr or weak_ptr (a node's weak()).
using Owner = std::weak_ptr<const void>;

// True when `o` was taken from a live object at some point (even if that object has died since); false for
// a default-made Owner.
inline bool namesOwner(const Owner& o) {
  Owner none;
  return o.owner_before(none) || none.owner_before(o);
}
// Throws std::invalid_argument when `o` names nothing: a callback tied to no owner could never be stopped.
void requireOwner(const Owner& o);

struct ListenOptions {
  int priority = 0;
  bool capture = false;
  bool once = false;  // the first event stops the listening, then the listener runs
};

class EventDispatcher {
 public:
  EventDispatcher() = default;
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Listens until the handle is dropped (or this dispatcher goes).
  Handle on(const std::string& type, Listener fn, ListenOptions options = {});
  // Listens for as long as `owner` lives (and this dispatcher).
  void on(const std::string& type, Listener fn, const Owner& owner, ListenOptions options = {});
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
  struct Entry : Cancellable {
    std::string type;
    Listener fn;
    ListenOptions options;
    Owner owner;
    bool owned = false;
  };
  std::shared_ptr<Entry> add(const std::string& type, Listener fn, ListenOptions options);
  void compact();
  std::vector<std::shared_ptr<Entry>> entries_;
  int dispatchDepth_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace fry
