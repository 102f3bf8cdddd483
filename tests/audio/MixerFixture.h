#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/audio/Mixer.h"

namespace fry::audio::testing {

// A ramp tells by its value which frame of the sound is playing: frame i is i / 2^16 on the left
// and minus that on the right, exact in floats.
inline constexpr std::int64_t kRampFrames = 4410;  // 100 ms
inline float rampValue(std::int64_t frame) { return static_cast<float>(frame) / 65536.0f; }

inline Sound makeRamp(std::int64_t frames = kRampFrames) {
  std::vector<float> s(static_cast<std::size_t>(frames) * 2);
  for (std::int64_t i = 0; i < frames; ++i) {
    s[2 * i] = rampValue(i);
    s[2 * i + 1] = -rampValue(i);
  }
  return Sound(std::move(s));
}

inline Sound makeConstant(float value, std::int64_t frames) {
  return Sound(std::vector<float>(static_cast<std::size_t>(frames) * 2, value));
}

class MixerTest : public ::testing::Test {
 protected:
  MixerTest() {
    library.add("ramp", makeRamp());
    library.add("quarter", makeConstant(0.25f, 44100));
    library.add("tenth", makeConstant(0.1f, 44100));
    library.add("loud", makeConstant(0.8f, 44100));
  }

  // Mixes `frames` frames and returns the left samples.
  std::vector<float> left(std::size_t frames) {
    std::vector<float> buf(frames * 2);
    mixer.mix(buf.data(), frames);
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) out[i] = buf[2 * i];
    return out;
  }

  SoundLibrary library;
  MixerOptions options = noFade();
  Mixer mixer{library, options};

  static MixerOptions noFade() {
    MixerOptions o;
    o.stopFadeFrames = 0;
    return o;
  }
};

}  // namespace fry::audio::testing
