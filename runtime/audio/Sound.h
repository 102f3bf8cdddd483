#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/audio/AudioFormat.h"

namespace fry::audio {

// Decoded sound: interleaved stereo floats in [-1, 1] at kSampleRate. Immutable once made, so
// the audio thread reads it without locking.
class Sound {
 public:
  Sound() = default;
  explicit Sound(std::vector<float> interleavedStereo);
  // Converts 16-bit PCM of any rate, mono or stereo, to the mixer's format.
  static Sound fromPcm16(std::span<const std::int16_t> samples, int channels, int sampleRate);

  std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size() / kChannels); }
  double lengthMs() const { return framesToMs(frames()); }
  const float* data() const { return samples_.data(); }
  std::span<const float> samples() const { return samples_; }

 private:
  std::vector<float> samples_;
};

}  // namespace fry::audio
