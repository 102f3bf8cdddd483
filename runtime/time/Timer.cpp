/*
 * Counts the firings of a scheduler interval, whose handle doubles as the running state, and
 * dispatches them as events.
 */
#include "runtime/time/Timer.h"

#include "runtime/time/Runtime.h"

namespace fry {

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeat_(repeatCount) {}

Timer::~Timer() { stop(); }

// The count survives a stop, so a finished timer with a limit of 3, started without reset(),
// completes after one tick.
void Timer::start() {
  if (running() || !Runtime::hasCurrent()) return;
  tick_ = Runtime::current().scheduler().setInterval(delay_, [this] { tick(); });
}

void Timer::stop() { tick_.cancel(); }

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::setDelay(double ms) {
  delay_ = ms;
  if (running()) {
    stop();
    start();
  }
}

void Timer::tick() {
  ++count_;
  auto ticking = tick_.watch();  // a listener may stop or destroy this timer
  Event e(ev::TIMER);
  dispatch(e);
  if (!ticking.active()) return;
  if (repeat_ > 0 && count_ >= repeat_) {
    stop();
    Event c(ev::TIMER_COMPLETE);
    dispatch(c);
  }
}

}  // namespace fry
