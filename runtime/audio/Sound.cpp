/*
 * Brings samples into the mixer's format, sample by sample when the rate already matches and by
 * interpolation otherwise.
 */
#include "runtime/audio/Sound.h"

#include <cmath>

namespace fry::audio {

Sound::Sound(std::vector<float> interleavedStereo) : samples_(std::move(interleavedStereo)) {
  // Drops a lone last sample so the data holds whole stereo frames.
  if (samples_.size() % kChannels != 0) samples_.pop_back();
}

Sound Sound::fromPcm16(std::span<const std::int16_t> samples, int channels, int sampleRate) {
  // Rules out dividing by zero below; the result is an empty sound.
  if (channels < 1 || sampleRate <= 0) return Sound{};
  const std::size_t inFrames = samples.size() / static_cast<std::size_t>(channels);
  auto at = [&](std::size_t frame, int side) {
    const int c = channels == 1 ? 0 : side;
    return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] / 32768.0f;
  };
  std::vector<float> out;
  if (sampleRate == kSampleRate) {
    out.resize(inFrames * kChannels);
    const std::int16_t* in = samples.data();
    float* o = out.data();
    if (channels == 2) {
      for (std::size_t i = 0; i < out.size(); ++i) o[i] = in[i] / 32768.0f;
    } else {
      for (std::size_t f = 0; f < inFrames; ++f) o[2 * f] = o[2 * f + 1] = in[f * static_cast<std::size_t>(channels)] / 32768.0f;
    }
    return Sound(std::move(out));
  }
  // Linear interpolation is enough for the odd file at another rate; ours are all 44100.
  if (inFrames == 0) return Sound{};
  // The empty case has to be gone by now, as inFrames - 1 would wrap around. At 22050 Hz the step
  // is 0.5, so 3 input frames give floor(2 / 0.5) + 1 = 5 output frames, read at 0, 0.5, 1, 1.5
  // and 2.
  const double step = static_cast<double>(sampleRate) / kSampleRate;
  const auto outFrames = static_cast<std::size_t>(std::floor((inFrames - 1) / step)) + 1;
  out.resize(outFrames * kChannels);
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double src = f * step;
    const auto i = static_cast<std::size_t>(src);
    // The last frame has no successor and is blended with itself.
    const auto j = i + 1 < inFrames ? i + 1 : i;
    const auto t = static_cast<float>(src - static_cast<double>(i));
    for (int side = 0; side < kChannels; ++side) out[2 * f + side] = at(i, side) * (1 - t) + at(j, side) * t;
  }
  return Sound(std::move(out));
}

}  // namespace fry::audio
