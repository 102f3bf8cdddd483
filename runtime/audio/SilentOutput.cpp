/*
 * Runs one thread that mixes a block each time its deadline comes and ignores the samples. stop()
 * sets a flag under the mutex, wakes the thread and joins it, after which start() may be called
 * again.
 */
#include "runtime/audio/SilentOutput.h"

#include <chrono>

namespace fry::audio {

SilentOutput::SilentOutput(Mixer& mixer, std::size_t blockFrames)
    : mixer_(mixer), block_(std::max<std::size_t>(1, blockFrames) * kChannels) {}

SilentOutput::~SilentOutput() { stop(); }

void SilentOutput::start() {
  if (thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  thread_ = std::thread([this] { run(); });
}

void SilentOutput::stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SilentOutput::run() {
  using Clock = std::chrono::steady_clock;
  const std::size_t frames = block_.size() / kChannels;
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(static_cast<double>(frames) / kSampleRate));
  auto due = Clock::now();
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (wake_.wait_until(lock, due, [this] { return stopping_; })) break;
    // Unlocked while mixing, so stop() can set its flag meanwhile; the loop reads it after
    // relocking.
    lock.unlock();
    mixer_.mix(block_.data(), frames);
    lock.lock();
    // Counting from the last deadline keeps late wake-ups from adding up.
    due += period;
    // After a long stall (a suspended machine) carry on from now instead of catching up in a burst.
    if (Clock::now() - due > std::chrono::seconds(1)) due = Clock::now();
  }
}

}  // namespace fry::audio
