#pragma once
#include <chrono>
#include <cstddef>
#include <functional>

namespace fry {

// A headless run's clock races ahead of the wall clock; while a network request is in flight that
// would make every answer late (a 150-frame watch would last 30 ms), so meanwhile the game clock
// is held to the wall clock, as a window's is. The rest of the run still races.
class WallClockWhileWaiting {
 public:
  using Clock = std::chrono::steady_clock;
  explicit WallClockWhileWaiting(std::function<std::size_t()> requestsInFlight,
                                 std::function<void(Clock::duration)> wait = {});

  // Before each frame, with the game clock's time: waits as long as the game is ahead of the
  // wall clock since the requests began.
  void beforeFrame(double gameMs);
  // Wall time spent waiting so far (for a report).
  Clock::duration waited() const { return waited_; }

 private:
  std::function<std::size_t()> inFlight_;
  std::function<void(Clock::duration)> wait_;
  bool holding_ = false;
  Clock::time_point wallStart_;
  double gameStartMs_ = 0;
  Clock::duration waited_{};
};

}  // namespace fry
