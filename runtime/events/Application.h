#pragma once
#include "runtime/events/EventDispatcher.h"

namespace fry {

// The application: activate, deactivate, exiting; `exit()` asks the platform to end the run.
class Application : public EventDispatcher {
 public:
  void exit() { exitRequested_ = true; }
  bool exitRequested() const { return exitRequested_; }
  bool active() const { return active_; }
  void setActive(bool a);

 private:
  bool exitRequested_ = false;
  bool active_ = true;
};

}  // namespace fry
