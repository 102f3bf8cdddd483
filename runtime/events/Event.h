/*
 * Carries one occurrence to its listeners. The type and the two flags are given at construction,
 * while target, current target and phase are filled in by the friend classes as the event travels.
 * Listeners answer through the stop methods and preventDefault(), which the dispatching code reads
 * back.
 */
#pragma once
#include <memory>
#include <string>

namespace fry {

class EventDispatcher;

enum class EventPhase { None, Capturing, AtTarget, Bubbling };

// Base event. Subclasses add data; listeners downcast with `as<T>()`.
class Event {
 public:
  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  // A subclass that does not override this is cloned as a plain Event: its added data is lost and
  // as<T>() on the copy gives null.
  virtual std::unique_ptr<Event> clone() const { return std::make_unique<Event>(*this); }

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }
  EventPhase phase() const { return phase_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }

  // Other listeners on the current object still run; invokeListeners() breaks off only for the
  // immediate form below.
  void stopPropagation() { stopped_ = true; }
  void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
  // Has no effect on an event that is not cancelable. Otherwise it makes
  // EventDispatcher::dispatch() return false.
  void preventDefault() {
    if (cancelable_) prevented_ = true;
  }
  bool isDefaultPrevented() const { return prevented_; }
  bool propagationStopped() const { return stopped_; }

  template <class T>
  T* as() { return dynamic_cast<T*>(this); }
  template <class T>
  const T* as() const { return dynamic_cast<const T*>(this); }

 private:
  friend class EventDispatcher;
  friend class Node;
  std::string type_;
  bool bubbles_;
  bool cancelable_;
  EventPhase phase_ = EventPhase::None;
  // Not owned, and null until the event is first dispatched.
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  // EventDispatcher::dispatch() leaves these three as they are, and a copy takes them along.
  bool stopped_ = false;
  bool stoppedNow_ = false;
  bool prevented_ = false;
};

// Event names used by the runtime.
namespace ev {
// Listeners are matched by comparing this text. Adding one for this name also registers its
// dispatcher with FrameBroadcast.
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* ADDED = "added";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* CLICK = "click";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_WHEEL = "mouseWheel";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* ROLL_OVER = "rollOver";
inline constexpr const char* ROLL_OUT = "rollOut";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* EXITING = "exiting";
inline constexpr const char* TIMER = "timer";
inline constexpr const char* TIMER_COMPLETE = "timerComplete";
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* LINK = "link";
}  // namespace ev

}  // namespace fry
