/*
 * Holds the whole-buffer operations of Track and the filter design behind Biquad. Track edits its
 * samples in place as floats, which may exceed 1 while sounds are summed; levels are limited on
 * conversion to 16 bits. A Biquad's coefficients are computed apart from its running state, which
 * both swept filters and looped noise rely on.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>

namespace fry::soundgen {

void Track::mixIn(const Track& other, double gain, std::int64_t offset) {
  for (std::int64_t i = 0; i < other.frames(); ++i) add(i + offset, other.l(i) * gain, other.r(i) * gain);
}

double Track::peak() const {
  double p = 0;
  for (std::size_t i = 0; i < left_.size(); ++i) p = std::max({p, std::fabs(double{left_[i]}), std::fabs(double{right_[i]})});
  return p;
}

void Track::scale(double gain) {
  for (auto& s : left_) s = static_cast<float>(s * gain);
  for (auto& s : right_) s = static_cast<float>(s * gain);
}

// Lengths are clamped to the track, and a zero length skips its loop, so there is no division by
// zero. The outermost sample of a fade becomes exactly 0.
void Track::fadeEdges(double inSeconds, double outSeconds) {
  const std::int64_t n = frames();
  const std::int64_t in = std::min(n, seconds(inSeconds));
  const std::int64_t out = std::min(n, seconds(outSeconds));
  for (std::int64_t i = 0; i < in; ++i) {
    const double g = static_cast<double>(i) / static_cast<double>(in);
    l(i) = static_cast<float>(l(i) * g), r(i) = static_cast<float>(r(i) * g);
  }
  for (std::int64_t i = 0; i < out; ++i) {
    const double g = static_cast<double>(i) / static_cast<double>(out);
    l(n - 1 - i) = static_cast<float>(l(n - 1 - i) * g), r(n - 1 - i) = static_cast<float>(r(n - 1 - i) * g);
  }
}

std::vector<std::int16_t> Track::toPcm16() const {
  std::vector<std::int16_t> out(left_.size() * 2);
  auto conv = [](float s) {
    // Clamping comes before the cast so that loud samples flatten instead of overflowing: 1.5
    // becomes 32767 and -1.5 becomes -32767.
    return static_cast<std::int16_t>(std::lrint(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0));
  };
  for (std::size_t i = 0; i < left_.size(); ++i) {
    out[2 * i] = conv(left_[i]);
    out[2 * i + 1] = conv(right_[i]);
  }
  return out;
}

// Writes coefficients only and leaves the delayed samples alone, so retuning in mid-sound is
// possible. Keep hz between 0 and kRate / 2, and q above 0, so that alpha stays positive.
void Biquad::design(Kind kind, double hz, double q) {
  const double w = kTau * hz / kRate;
  const double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  double b0 = alpha, b1 = 0, b2 = -alpha;  // band pass, 0 dB at the centre
  if (kind == Kind::Low) b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
  if (kind == Kind::High) b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
  const double a0 = 1 + alpha;
  // Dividing by a0 here lets the per-sample step leave it out.
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
}

Biquad Biquad::lowPass(double hz, double q) {
  Biquad f;
  f.design(Kind::Low, hz, q);
  return f;
}
Biquad Biquad::highPass(double hz, double q) {
  Biquad f;
  f.design(Kind::High, hz, q);
  return f;
}
Biquad Biquad::bandPass(double hz, double q) {
  Biquad f;
  f.design(Kind::Band, hz, q);
  return f;
}
void Biquad::setBandPass(double hz, double q) { design(Kind::Band, hz, q); }

std::vector<double> loopedNoise(std::int64_t frames, Rng& rng, std::vector<Biquad> filters) {
  std::vector<double> white(static_cast<std::size_t>(frames));
  for (auto& s : white) s = rng.bipolar();
  std::vector<double> out(white.size());
  // The second pass replays the same white noise with the filter state left by the first and
  // overwrites its output, which still held the start-up transient.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < white.size(); ++i) {
      double s = white[i];
      for (auto& f : filters) s = f(s);
      out[i] = s;
    }
  }
  return out;
}

}  // namespace fry::soundgen
