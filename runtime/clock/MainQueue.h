#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace fry {

// Work handed to the UI thread by worker threads; the frame loop drains it between frames.
class MainQueue {
 public:
  void post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
  }
  // Runs what was posted before this call; work posted meanwhile waits for the next drain.
  std::size_t drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& fn : batch) fn();
    return batch.size();
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }
  std::function<void(std::function<void()>)> poster() {
    return [this](std::function<void()> fn) { post(std::move(fn)); };
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace fry
