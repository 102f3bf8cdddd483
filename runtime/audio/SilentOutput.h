#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/audio/Mixer.h"

namespace fry::audio {

// Stands in for a sound card when there is none: pulls the mixer at the real sample rate on its
// own thread and throws the samples away, so positions advance and ends come on time.
class SilentOutput {
 public:
  explicit SilentOutput(Mixer& mixer, std::size_t blockFrames = 1024);
  ~SilentOutput();
  SilentOutput(const SilentOutput&) = delete;
  SilentOutput& operator=(const SilentOutput&) = delete;

  void start();
  void stop();
  bool running() const { return thread_.joinable(); }

 private:
  void run();

  Mixer& mixer_;
  std::vector<float> block_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace fry::audio
