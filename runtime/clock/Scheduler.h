#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/events/EventDispatcher.h"

namespace fry {

// Timeouts and intervals on the millisecond app clock. Callbacks run in order of their due time; while
// one runs, now() reads its due time, so work it starts keeps exact timing.
class Scheduler {
 public:
  double now() const { return now_; }

  // Each runs until its handle is dropped, or for as long as `owner` lives.
  Handle setTimeout(double ms, std::function<void()> fn);
  void setTimeout(double ms, std::function<void()> fn, const Owner& owner);
  Handle setInterval(double ms, std::function<void()> fn);
  void setInterval(double ms, std::function<void()> fn, const Owner& owner);

  // Advances the clock to `time`, running everything that came due, intervals as often as they did.
  void advanceTo(double time);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry : Cancellable {
    double due;
    double interval;  // 0 for one-shot
    std::function<void()> fn;
    Owner owner;
    bool owned;
    std::uint64_t seq;
  };
  std::shared_ptr<Entry> add(double ms, double interval, std::function<void()> fn, Owner owner, bool owned);
  double now_ = 0;
  std::vector<std::shared_ptr<Entry>> entries_;
  std::uint64_t seq_ = 0;
};

}  // namespace fry
