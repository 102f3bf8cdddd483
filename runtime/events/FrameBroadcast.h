#pragma once
#include <vector>

namespace fry {

class EventDispatcher;

// Every dispatcher with an enter-frame listener hears the tick, on the stage or not.
class FrameBroadcast {
 public:
  static FrameBroadcast& instance();
  void remember(EventDispatcher* d);
  void forget(EventDispatcher* d);
  // Dispatches "enterFrame" to every remembered dispatcher, in order of first subscription.
  void broadcast();

 private:
  std::vector<EventDispatcher*> dispatchers_;
  std::vector<EventDispatcher*>* current_ = nullptr;
};

}  // namespace fry
