/*
 * Runs timers against a clock that moves only when advanceTo is called. Timeouts and intervals
 * share one unsorted list, and each round looks up the earliest entry afresh, so callbacks may add
 * or clear timers freely.
 */
#include "runtime/clock/Scheduler.h"

#include <algorithm>
#include <limits>


namespace fry {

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

void Scheduler::advanceTo(double time) {
  for (;;) {
    // Repeated each round, because a callback may have released the owner of a timer still
    // waiting.
    std::erase_if(entries_, [](const Entry& e) { return e.owned && e.owner.expired(); });
    auto it = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      // Equal due times run in the order of seq.
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    if (it == entries_.end() || it->due > time + 1e-6) break;  // frame sums drift by a hair
    now_ = std::max(now_, it->due);
    TimerId id = it->id;
    std::function<void()> fn;
    // Keeps the owner alive until its callback has returned.
    auto keep = it->owner.lock();
    if (it->interval > 0) {
      fn = it->fn;  // copy: the entry stays and may be cleared by the callback
      // Counted from the due time, not from `time`: a 100 ms interval advanced from 0 to 350 runs
      // at 100, 200 and 300.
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

}  // namespace fry
