#pragma once
#include <memory>

#include "runtime/clock/Scheduler.h"
#include "runtime/events/EventDispatcher.h"

namespace fry {

// On the current runtime's scheduler.
// A timer with a delay and a repeat limit (0 = forever), dispatching "timer" and "timerComplete".
class Timer : public EventDispatcher {
 public:
  Timer(double delayMs, int repeatCount = 0);
  ~Timer() override;
  void start();
  void stop();
  void reset();
  bool running() const { return tick_.active(); }
  int currentCount() const { return count_; }
  double delay() const { return delay_; }
  void setDelay(double ms);
  int repeatCount() const { return repeat_; }

 private:
  void tick();
  double delay_;
  int repeat_;
  int count_ = 0;
  Handle tick_;
};

}  // namespace fry
