#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runtime/audio/SilentOutput.h"

namespace fry::audio {
namespace {

// With no sound card the mixer is still pulled, so short sounds end and report it.
TEST(SilentOutput, PullsTheMixerSoEndsArrive) {
  SoundLibrary lib;
  lib.add("blip", Sound(std::vector<float>(2 * 441, 0.5f)));
  Mixer mixer(lib);
  SilentOutput out(mixer, 256);
  Channel c = mixer.play("blip");
  out.start();
  std::vector<Channel> ended;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ended.empty() && std::chrono::steady_clock::now() < deadline) {
    ended = mixer.collectEnded();
    std::this_thread::yield();
  }
  out.stop();
  EXPECT_EQ(ended, std::vector<Channel>{c});
  EXPECT_FALSE(out.running());
  const auto mixed = mixer.mixedFrames();
  EXPECT_GE(mixed, 441);
  out.stop();  // twice is fine
  EXPECT_EQ(mixer.mixedFrames(), mixed);
}

}  // namespace
}  // namespace fry::audio
