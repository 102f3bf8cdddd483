/*
 * Turns a repeating scheduler entry into counted timer events: start() registers it, each firing
 * raises count_ and dispatches, and a positive repeat limit ends the run.
 */
#include "runtime/time/Timer.h"

#include "runtime/time/Runtime.h"

namespace fry {

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeat_(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::start() {
  if (id_ || !Runtime::hasCurrent()) return;
  id_ = Runtime::current().scheduler().setInterval(delay_, [this] { tick(); }, alive_, true);
}

void Timer::stop() {
  if (id_ && Runtime::hasCurrent()) Runtime::current().scheduler().clear(id_);
  id_ = 0;
}

// stop() alone keeps count_, so a later start() goes on counting from there.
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
  std::weak_ptr<int> alive = alive_;  // a listener may destroy this timer
  Event e(ev::TIMER);
  dispatch(e);
  if (alive.expired()) return;
  if (repeat_ > 0 && count_ >= repeat_) {
    stop();
    Event c(ev::TIMER_COMPLETE);
    dispatch(c);
  }
}

}  // namespace fry
