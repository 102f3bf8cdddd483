#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "runtime/net/HttpTypes.h"

namespace fry::net::test {

// Stands in for the main queue: the worker posts, the test thread drains.
class TestQueue {
 public:
  PostToMain poster() {
    return [this](std::function<void()> f) {
      {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(f));
      }
      ready_.notify_all();
    };
  }

  // Runs posted closures on this thread until `done()` holds or the time is up.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      std::function<void()> next;
      {
        std::unique_lock lock(mutex_);
        if (!ready_.wait_until(lock, deadline, [&] { return !items_.empty(); })) return done();
        next = std::move(items_.front());
        items_.pop_front();
      }
      next();
    }
    return true;
  }

  // Waits, running nothing, until `count` closures are queued.
  bool waitUntilQueued(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return ready_.wait_for(lock, limit, [&] { return items_.size() >= count; });
  }

  // Runs whatever arrives during `span` (to show that nothing more comes).
  void runFor(std::chrono::milliseconds span) {
    runUntil([] { return false; }, span);
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> items_;
};

}  // namespace fry::net::test
