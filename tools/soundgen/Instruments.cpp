/*
 * Renders notes and drum hits sample by sample and sums them into the caller's Track through
 * addPanned, so voices can overlap and the track itself decides whether a tail past its end wraps
 * or is dropped. Start positions are in frames, while note lengths are in seconds. The marimba and
 * bell pass tables of partials to one shared oscillator routine; the other voices run their own
 * loops. Voices that take an Rng advance the caller's generator, so reordering those calls changes
 * the noise of later ones.
 */
#include "tools/soundgen/Instruments.h"

#include <algorithm>

namespace fry::soundgen {
namespace {

// ratio multiplies the note's frequency, amp is the peak level, and tau is the seconds needed to
// fall to 1/e once the attack is over.
struct Partial {
  double ratio, amp, tau;
};

void struck(Track& t, std::int64_t at, double hz, double gain, double pan, double attack,
            std::initializer_list<Partial> partials) {
  // Each partial is a rotating phasor with a per-sample decay: no trigonometry in the loop.
  struct Osc {
    double c = 1, s = 0, rc, rs, amp, decay;
  };
  std::vector<Osc> osc;
  double longest = 0;
  for (const auto& p : partials) {
    if (hz * p.ratio > 16000) continue;  // nothing shrill above hearing comfort
    const double w = kTau * hz * p.ratio / kRate;
    // The phasor starts at (1, 0), so the sine begins at zero without a step. The decay factor,
    // applied once per sample, multiplies up to 1/e after tau seconds: 0.38 s is 16758 samples.
    osc.push_back({1, 0, std::cos(w), std::sin(w), p.amp, std::exp(-1.0 / (p.tau * kRate))});
    longest = std::max(longest, p.tau);
  }
  const Pan where(pan);
  // Six time constants bring the slowest partial down to about 0.25% of its level. A marimba note
  // lasts 0.004 + 6 * 0.38 = 2.284 s; the cap bounds very long rings.
  const std::int64_t n = seconds(std::min(6.0, attack + 6 * longest));
  const std::int64_t rise = std::max<std::int64_t>(1, seconds(attack));
  const std::int64_t fadeFrom = n - n / 10;  // fade the last tenth so a cut tail never clicks
  for (std::int64_t i = 0; i < n; ++i) {
    double v = 0;
    for (auto& o : osc) {
      v += o.amp * o.s;
      // The new cosine waits in a temporary because the sine update still needs the old one.
      const double c = o.c * o.rc - o.s * o.rs;
      o.s = o.s * o.rc + o.c * o.rs;
      o.c = c;
      if (i >= rise) o.amp *= o.decay;
    }
    double env = i < rise ? static_cast<double>(i) / static_cast<double>(rise) : 1.0;
    if (i >= fadeFrom) env *= static_cast<double>(n - i) / static_cast<double>(n - fadeFrom);
    t.addPanned(at + i, gain * v * env, where);
  }
}

}  // namespace

void marimba(Track& t, std::int64_t at, double hz, double gain, double pan) {
  struck(t, at, hz, gain, pan, 0.004, {{1, 1.0, 0.38}, {4, 0.16, 0.06}, {9.2, 0.03, 0.02}});
}

void bell(Track& t, std::int64_t at, double hz, double gain, double pan, double ring) {
  // The partial at 1.0018 beats slowly against the fundamental: for a 1000 Hz note they are 1.8 Hz
  // apart. ring stretches the decay times but not the attack.
  struck(t, at, hz, gain, pan, 0.003,
         {{1, 1.0, 0.9 * ring}, {1.0018, 0.3, 0.7 * ring}, {2, 0.35, 0.45 * ring}, {3, 0.12, 0.25 * ring},
          {4.2, 0.06, 0.12 * ring}});
}

void pluck(Track& t, std::int64_t at, double hz, double gain, double pan, Rng& rng) {
  // The line length sets the pitch, rounded to whole samples: 440 Hz gives 100. The floor of 2
  // keeps the line from being empty. Filling it takes one draw per slot, so the pitch also decides
  // how far rng advances.
  const auto period = static_cast<std::size_t>(std::max(2.0, std::round(kRate / hz)));
  std::vector<double> line(period);
  double prev = 0;
  for (auto& s : line) {  // soft pick: low-passed noise
    const double w = rng.bipolar();
    s = 0.5 * (w + prev);
    prev = w;
  }
  const std::int64_t n = seconds(0.7);  // a short chop, not a ringing strum
  const Pan where(pan);
  std::size_t idx = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    const double y = line[idx];
    const std::size_t nextIdx = idx + 1 == period ? 0 : idx + 1;
    // Averaging neighbours on each trip round the line wears down high harmonics faster than low
    // ones, so the tone mellows as it rings.
    line[idx] = 0.992 * 0.5 * (line[idx] + line[nextIdx]);
    idx = nextIdx;
    const double attack = std::min(1.0, static_cast<double>(i) / seconds(0.002));
    const double tail = std::min(1.0, static_cast<double>(n - i) / seconds(0.15));
    t.addPanned(at + i, gain * y * attack * tail, where);
  }
}

void ocarina(Track& t, std::int64_t at, double hz, double length, double gain, double pan) {
  const double release = 0.08;
  const std::int64_t n = seconds(length + release);
  const std::int64_t hold = seconds(length);
  const Pan where(pan);
  const double vw = kTau * 5.2 / kRate;
  const double vc = std::cos(vw), vs = std::sin(vw);
  double phase = 0, c = 1, s = 0;  // (c, s): the vibrato's phasor
  for (std::int64_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / kRate;
    const double vibrato = 1 + 0.004 * std::min(1.0, time / 0.25) * s;
    // Phase is accumulated because the frequency keeps changing. The vibrato swings it by 0.4% at
    // most, and eases in over the first quarter second.
    phase += kTau * hz * vibrato / kRate;
    double env = std::min(1.0, time / 0.035);
    // Half a cosine takes the level from 1 at the end of the hold to 0 at the end of the release,
    // passing 0.5 after 0.04 s.
    if (i > hold) env *= 0.5 + 0.5 * std::cos(std::numbers::pi * (time - length) / release);
    const double x = std::sin(phase), y = std::cos(phase);
    // With x the sine and y the cosine, 2xy is the second harmonic and x(3 - 4x²) the third, so
    // one phase serves all three.
    const double v = x + 0.12 * (2 * x * y) + 0.04 * x * (3 - 4 * x * x);
    t.addPanned(at + i, gain * env * v, where);
    const double nc = c * vc - s * vs;
    s = s * vc + c * vs;
    c = nc;
  }
}

void bass(Track& t, std::int64_t at, double hz, double length, double gain) {
  const Pan centre(0);
  const double release = 0.05;
  const std::int64_t n = seconds(length + release);
  const std::int64_t hold = seconds(length);
  const double w = kTau * hz / kRate;
  const double rc = std::cos(w), rs = std::sin(w);
  const double bodyDecay = std::exp(-1.0 / (0.2 * kRate)), edgeDecay = std::exp(-1.0 / (0.15 * kRate));
  double c = 1, s = 0, body = 1, edge = 1;
  for (std::int64_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / kRate;
    // The level sinks from 1 towards a floor of 0.55 instead of dying away, which keeps a held
    // note audible until its release.
    double env = std::min(1.0, time / 0.006) * (0.55 + 0.45 * body);
    if (i > hold) env *= 0.5 + 0.5 * std::cos(std::numbers::pi * (time - length) / release);
    // Second and third harmonics from the fundamental's phasor.
    const double v = s + 0.3 * (2 * s * c) * edge + 0.1 * s * (3 - 4 * s * s);
    t.addPanned(at + i, gain * env * v, centre);
    const double nc = c * rc - s * rs;
    s = s * rc + c * rs;
    c = nc;
    body *= bodyDecay;
    edge *= edgeDecay;
  }
}

void kick(Track& t, std::int64_t at, double gain) {
  const std::int64_t n = seconds(0.35);
  const Pan centre(0);
  double phase = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / kRate;
    // The pitch drops from 138 Hz towards 48 Hz and is near 81 Hz after 25 ms. Summing the phase
    // keeps the wave continuous through the drop.
    phase += kTau * (48 + 90 * std::exp(-time / 0.025)) / kRate;
    const double env = std::min(1.0, time / 0.002) * std::exp(-time / 0.11) *
                       std::min(1.0, static_cast<double>(n - i) / seconds(0.05));
    t.addPanned(at + i, gain * env * std::sin(phase), centre);
  }
}

void snare(Track& t, std::int64_t at, double gain, Rng& rng) {
  const std::int64_t n = seconds(0.25);
  // Fresh filters for each hit start from zero state, so nothing rings over from the previous one.
  auto band = Biquad::bandPass(1800, 0.7);
  auto soft = Biquad::lowPass(6000);
  const Pan where(-0.1);
  for (std::int64_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / kRate;
    const double noise = soft(band(rng.bipolar())) * std::exp(-time / 0.055);
    const double body = 0.5 * std::sin(kTau * 185 * time) * std::exp(-time / 0.04);
    const double env = std::min(1.0, time / 0.0015) * std::min(1.0, static_cast<double>(n - i) / seconds(0.04));
    t.addPanned(at + i, gain * env * (1.6 * noise + body), where);
  }
}

void hat(Track& t, std::int64_t at, double gain, double pan, Rng& rng) {
  const std::int64_t n = seconds(0.07);
  auto high = Biquad::highPass(7000);
  auto soft = Biquad::lowPass(11000);
  const Pan where(pan);
  for (std::int64_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / kRate;
    // The linear tail over the last 20 ms brings the remaining decay to zero, so the cut at n
    // makes no step.
    const double env = std::min(1.0, time / 0.001) * std::exp(-time / 0.016) *
                       std::min(1.0, static_cast<double>(n - i) / seconds(0.02));
    t.addPanned(at + i, gain * env * soft(high(rng.bipolar())), where);
  }
}

}  // namespace fry::soundgen
