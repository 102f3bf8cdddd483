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
  bool running() const { return id_ != 0; }
  int currentCount() const { return count_; }
  double delay() const { return delay_; }
  void setDelay(double ms);
  int repeatCount() const { return repeat_; }

 private:
  void tick();
  double delay_;
  int repeat_;
  int count_ = 0;
  TimerId id_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace fry
