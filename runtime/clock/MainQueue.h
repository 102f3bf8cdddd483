#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace fry {

// Work handed to the UI thread by worker threads; the frame loop drains it between frames.
// A worker may outlive the queue (a client kept past its runtime): what it posts then is dropped.
class MainQueue {
 public:
  void post(std::function<void()> fn) { state_->post(std::move(fn)); }
  // Runs what was posted before this call; work posted meanwhile waits for the next drain.
  std::size_t drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(state_->mutex);
      batch.swap(state_->pending);
    }
    for (auto& fn : batch) fn();
    return batch.size();
  }
  bool empty() const {
    std::lock_guard lock(state_->mutex);
    return state_->pending.empty();
  }
  std::function<void(std::function<void()>)> poster() {
    return [queue = std::weak_ptr<State>(state_)](std::function<void()> fn) {
      if (auto q = queue.lock()) q->post(std::move(fn));
    };
  }
  // Expires with the queue; a new queue at the same address is not this one.
  std::weak_ptr<const void> identity() const { return state_; }

 private:
  struct State {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    void post(std::function<void()> fn) {
      std::lock_guard lock(mutex);
      pending.push_back(std::move(fn));
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace fry
