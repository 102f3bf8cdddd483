/*
 * Slows a racing game clock to real time while requests are in flight. The first frame that sees
 * one marks both clocks, later frames wait out the game's lead over that mark, and a frame with
 * none drops it.
 */
#include "platform/headless/WallClockWhileWaiting.h"

#include <thread>

namespace fry {

WallClockWhileWaiting::WallClockWhileWaiting(std::function<std::size_t()> requestsInFlight,
                                             std::function<void(Clock::duration)> wait)
    : inFlight_(std::move(requestsInFlight)), wait_(std::move(wait)) {
  if (!wait_) wait_ = [](Clock::duration d) { std::this_thread::sleep_for(d); };
}

void WallClockWhileWaiting::beforeFrame(double gameMs) {
  if (inFlight_() == 0) {
    holding_ = false;
    return;
  }
  Clock::time_point now = Clock::now();
  if (!holding_) {
    holding_ = true;
    wallStart_ = now;
    gameStartMs_ = gameMs;
    return;
  }
  // With the game 500 ms past the mark and the wall 20 ms, 480 ms are left to wait.
  auto gameAhead = std::chrono::duration<double, std::milli>(gameMs - gameStartMs_);
  auto ahead = std::chrono::duration_cast<Clock::duration>(gameAhead) - (now - wallStart_);
  if (ahead <= Clock::duration::zero()) return;
  wait_(ahead);
  waited_ += ahead;
}

}  // namespace fry
