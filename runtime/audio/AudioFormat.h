#pragma once
#include <cstdint>

namespace fry::audio {

// Everything inside the audio module runs at one rate in interleaved stereo; files at other
// rates are converted once when they are loaded.
inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

inline constexpr double framesToMs(std::int64_t frames) { return frames * 1000.0 / kSampleRate; }
inline constexpr std::int64_t msToFrames(double ms) {
  return ms <= 0 ? 0 : static_cast<std::int64_t>(ms * kSampleRate / 1000.0 + 0.5);
}

}  // namespace fry::audio
