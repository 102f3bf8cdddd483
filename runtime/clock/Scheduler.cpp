/*
 * Holds timed callbacks in one unsorted list and runs them as the clock is moved forward. The
 * setters go through add(), which stamps an entry with its due time and a rising number.
 * advanceTo() looks for the earliest entry anew on each round, so callbacks may add or cancel
 * timers; what they add that is due by the target time still runs in the same call.
 */
#include "runtime/clock/Scheduler.h"

#include <algorithm>
#include <limits>


namespace fry {

std::shared_ptr<Scheduler::Entry> Scheduler::add(double ms, double interval, std::function<void()> fn, Owner owner,
                                                 bool owned) {
  auto e = std::make_shared<Entry>();
  e->due = now_ + std::max(0.0, ms);
  e->interval = interval;
  e->fn = std::move(fn);
  e->owner = std::move(owner);
  e->owned = owned;
  e->seq = ++seq_;
  entries_.push_back(e);
  return e;
}

Handle Scheduler::setTimeout(double ms, std::function<void()> fn) { return Handle(add(ms, 0, std::move(fn), {}, false)); }

void Scheduler::setTimeout(double ms, std::function<void()> fn, const Owner& owner) {
  requireOwner(owner);
  add(ms, 0, std::move(fn), owner, true);
}

// A zero interval would fire forever within one advance.
Handle Scheduler::setInterval(double ms, std::function<void()> fn) {
  double interval = std::max(ms, 1.0);
  return Handle(add(interval, interval, std::move(fn), {}, false));
}

void Scheduler::setInterval(double ms, std::function<void()> fn, const Owner& owner) {
  requireOwner(owner);
  double interval = std::max(ms, 1.0);
  add(interval, interval, std::move(fn), owner, true);
}

void Scheduler::advanceTo(double time) {
  for (;;) {
    std::erase_if(entries_, [](const auto& e) { return e->cancelled || (e->owned && e->owner.expired()); });
    auto it = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
      return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    if (it == entries_.end() || (*it)->due > time + 1e-6) break;  // frame sums drift by a hair
    std::shared_ptr<Entry> e = *it;
    now_ = std::max(now_, e->due);
    std::function<void()> fn;
    // Holds the owner until the callback returns, even if the callback drops the last other
    // reference.
    auto keep = e->owner.lock();
    if (e->interval > 0) {
      fn = e->fn;  // copy: the entry stays and may be cancelled by the callback
      // Steps from the due time, not from `time`: a 10 ms interval set at 0 and advanced to 35
      // runs at 10, 20 and 30.
      e->due += e->interval;
      // A fresh number puts the repeat behind entries already waiting for the same due time.
      e->seq = ++seq_;
    } else {
      fn = std::move(e->fn);
      entries_.erase(it);
    }
    fn();
  }
  now_ = std::max(now_, time);
}

}  // namespace fry
