/*
 * Keeps pending callbacks in an unsorted list and, when the clock advances, fires the due ones in
 * order of time, setting now_ to each due time before the call. Timer sits on top: start()
 * registers a repeating entry with the current runtime's scheduler, and its callback counts and
 * dispatches events until the repeat limit stops it.
 */
#include "runtime/time/Scheduler.h"

#include <algorithm>
#include <limits>

#include "runtime/time/Runtime.h"

namespace fry {

// A negative delay counts as zero. seq settles ties, so entries due at the same moment run in the
// order they were queued.
TimerId Scheduler::add(double ms, double interval, std::function<void()> fn, Owner owner, bool owned) {
  owned = owned || namesOwner(owner);
  Entry e{++nextId_, now_ + std::max(0.0, ms), interval, std::move(fn), std::move(owner), owned, ++seq_};
  entries_.push_back(std::move(e));
  return nextId_;
}

TimerId Scheduler::setTimeout(double ms, std::function<void()> fn, Owner owner, bool owned) {
  return add(ms, 0, std::move(fn), std::move(owner), owned);
}

TimerId Scheduler::setInterval(double ms, std::function<void()> fn, Owner owner, bool owned) {
  // A zero interval would fire forever within one advance.
  double interval = std::max(ms, 1.0);
  return add(interval, interval, std::move(fn), std::move(owner), owned);
}

void Scheduler::clear(TimerId id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool Scheduler::pending(TimerId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

// An interval of 10 set at 0 and advanced to 35 fires at 10, 20 and 30, and the clock ends at 35.
void Scheduler::advanceTo(double time) {
  for (;;) {
    // Repeated each round, because the last callback may have released an owner.
    std::erase_if(entries_, [](const Entry& e) { return e.owned && e.owner.expired(); });
    auto it = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    if (it == entries_.end() || it->due > time + 1e-6) break;  // frame sums drift by a hair
    now_ = std::max(now_, it->due);
    TimerId id = it->id;
    std::function<void()> fn;
    auto keep = it->owner.lock();
    if (it->interval > 0) {
      fn = it->fn;  // copy: the entry stays and may be cleared by the callback
      // Rescheduled before the call, since the callback may change entries_ and invalidate `it`.
      // Adding to the old due time rather than to now_ keeps the period from drifting.
      it->due += it->interval;
      it->seq = ++seq_;
    } else {
      fn = std::move(it->fn);
      entries_.erase(it);
    }
    (void)id;
    fn();
  }
  now_ = std::max(now_, time);
}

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

void Timer::reset() {
  stop();
  count_ = 0;
}

// A running timer begins a full new period; count_ is kept.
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
    // Stopped first, so a completion listener sees running() as false and can call start().
    stop();
    Event c(ev::TIMER_COMPLETE);
    dispatch(c);
  }
}

}  // namespace fry
