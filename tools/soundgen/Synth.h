#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

// Small deterministic synthesis kit: same input, same samples, on every run.
namespace fry::soundgen {

inline constexpr int kRate = 44100;
inline constexpr double kTau = 2 * std::numbers::pi;

inline std::int64_t seconds(double s) { return static_cast<std::int64_t>(std::llround(s * kRate)); }
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// xorshift64*: fixed seeds keep every noise the same from build to build.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  double uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }  // [0, 1)
  double bipolar() { return 2 * uniform() - 1; }
  double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  std::uint64_t state_;
};

// Equal-power pan: -1 left, 0 centre, 1 right. Worked out once per note, not per sample.
struct Pan {
  explicit Pan(double pan) : l(std::cos((pan + 1) * std::numbers::pi / 4)), r(std::sin((pan + 1) * std::numbers::pi / 4)) {}
  double l, r;
};

// Stereo buffer. A looping track wraps writes past its end to the start, so tails that run over
// the loop point land where the sound plays on, and the loop joins without a seam.
class Track {
 public:
  Track(std::int64_t frames, bool loops) : left_(static_cast<std::size_t>(frames)), right_(left_.size()), loops_(loops) {}
  std::int64_t frames() const { return static_cast<std::int64_t>(left_.size()); }
  bool loops() const { return loops_; }

  void add(std::int64_t at, double l, double r) {
    const std::int64_t n = frames();
    if (loops_) at = ((at % n) + n) % n;
    else if (at < 0 || at >= n) return;
    left_[static_cast<std::size_t>(at)] += static_cast<float>(l);
    right_[static_cast<std::size_t>(at)] += static_cast<float>(r);
  }
  void addPanned(std::int64_t at, double v, const Pan& pan);
  void mixIn(const Track& other, double gain, std::int64_t offset = 0);

  float& l(std::int64_t i) { return left_[static_cast<std::size_t>(i)]; }
  float& r(std::int64_t i) { return right_[static_cast<std::size_t>(i)]; }
  float l(std::int64_t i) const { return left_[static_cast<std::size_t>(i)]; }
  float r(std::int64_t i) const { return right_[static_cast<std::size_t>(i)]; }

  double peak() const;
  void scale(double gain);
  void normalize(double targetPeak) {
    const double p = peak();
    if (p > 0) scale(targetPeak / p);
  }
  // A short fade at both ends of a one-shot sound, so it never starts or stops with a click.
  void fadeEdges(double inSeconds, double outSeconds);
  // Interleaved 16-bit samples.
  std::vector<std::int16_t> toPcm16() const;

 private:
  std::vector<float> left_, right_;
  bool loops_;
};

inline void Track::addPanned(std::int64_t at, double v, const Pan& pan) { add(at, v * pan.l, v * pan.r); }

// Biquad filters (cookbook forms).
class Biquad {
 public:
  static Biquad lowPass(double hz, double q = 0.707);
  static Biquad highPass(double hz, double q = 0.707);
  static Biquad bandPass(double hz, double q);
  double operator()(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }
  // Retune keeping the state, for swept filters.
  void setBandPass(double hz, double q);

 private:
  enum class Kind { Low, High, Band };
  void design(Kind kind, double hz, double q);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Noise that loops: filtered over the buffer twice and kept from the second pass, so the filter
// state at the start equals the state at the end.
std::vector<double> loopedNoise(std::int64_t frames, Rng& rng, std::vector<Biquad> filters);

// Attack, then exponential decay with time constant `tau`; 0 after `length`.
inline double strikeEnvelope(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// Smooth hump from 0 to 1 and back over [0, length]: quick rise, long fall.
inline double humpEnvelope(double t, double rise, double length) {
  if (t <= 0 || t >= length) return 0;
  if (t < rise) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / rise);
  return 0.5 + 0.5 * std::cos(std::numbers::pi * (t - rise) / (length - rise));
}

}  // namespace fry::soundgen
