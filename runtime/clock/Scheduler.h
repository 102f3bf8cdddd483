#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/events/EventDispatcher.h"

namespace fry {

using TimerId = std::uint64_t;

// Timeouts and intervals on the millisecond app clock. Callbacks run in order of their due time; while
// one runs, now() reads its due time, so work it starts keeps exact timing.
class Scheduler {
 public:
  double now() const { return now_; }

  TimerId setTimeout(double ms, std::function<void()> fn, Owner owner = {}, bool owned = false);
  TimerId setInterval(double ms, std::function<void()> fn, Owner owner = {}, bool owned = false);
  void clear(TimerId id);
  bool pending(TimerId id) const;

  // Advances the clock to `time`, running everything that came due, intervals as often as they did.
  void advanceTo(double time);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    TimerId id;
    double due;
    double interval;  // 0 for one-shot
    std::function<void()> fn;
    Owner owner;
    bool owned;
    std::uint64_t seq;
  };
  TimerId add(double ms, double interval, std::function<void()> fn, Owner owner, bool owned);
  double now_ = 0;
  std::vector<Entry> entries_;
  TimerId nextId_ = 0;
  std::uint64_t seq_ = 0;
};

}  // namespace fry
