#include <algorithm>

#include "tools/soundgen/Instruments.h"
#include "tools/soundgen/Sounds.h"

namespace fry::soundgen {

// goodsound: a quick rising arpeggio that lands on a ringing chord with a few twinkles.
Track successJingle() {
  Track t(seconds(1.6), false);
  const int notes[] = {67, 72, 76, 79};  // G5 C6 E6 G6
  for (int i = 0; i < 4; ++i) {
    const std::int64_t at = seconds(0.075 * i);
    const double pan = -0.5 + i / 3.0;
    marimba(t, at, midiHz(notes[i]), 0.5, pan);
    bell(t, at, midiHz(notes[i]), 0.12, pan, 0.35);
  }
  const std::int64_t land = seconds(0.3);
  for (int n : {72, 76, 79}) bell(t, land, midiHz(n), 0.22, 0.0, 0.6);
  marimba(t, land, midiHz(84), 0.35, 0.2);
  Rng rng(0x600D5ull);
  const int twinkle[] = {84, 86, 88, 91, 93, 96};  // pentatonic, up high
  for (int i = 0; i < 5; ++i) {
    const std::int64_t at = land + seconds(0.09 + 0.11 * i + rng.between(0, 0.03));
    bell(t, at, midiHz(twinkle[rng.next() % 6]), 0.06, rng.bipolar() * 0.7, 0.25);
  }
  t.fadeEdges(0.0, 0.12);
  t.normalize(0.7);
  return t;
}

// click: a soft round pop, pitch falling, over in a few tens of milliseconds.
Track softPop() {
  Track t(seconds(0.08), false);
  double phase = 0;
  for (std::int64_t i = 0; i < t.frames(); ++i) {
    const double time = static_cast<double>(i) / kRate;
    phase += kTau * (380 + 520 * std::exp(-time / 0.012)) / kRate;
    const double env = strikeEnvelope(time, 0.0012, 0.014);
    t.addPanned(i, env * (std::sin(phase) + 0.15 * std::sin(2 * phase)), Pan(0));
  }
  t.fadeEdges(0.0, 0.02);
  t.normalize(0.55);
  return t;
}

// jiaosound: a hand mixer's whirr. Every periodic part repeats a whole number of times in 3 s
// and the noise loops, so the sound loops without a seam.
Track handMixer() {
  const double length = 3.0;
  Track t(seconds(length), true);
  Rng rng(0x313A0ull);
  const std::int64_t n = t.frames();
  auto air = loopedNoise(n, rng, {Biquad::bandPass(1400, 0.9), Biquad::lowPass(3500)});
  auto grit = loopedNoise(n, rng, {Biquad::bandPass(3200, 2.5)});
  const double motor = 120;   // Hz; 360 turns in the loop
  const double beaters = 15;  // the beaters sweep past, 45 times in the loop
  for (std::int64_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / kRate;
    // A slow waver of the motor speed, one and two cycles per loop.
    const double waver = 0.012 * std::sin(kTau * time / length) + 0.006 * std::sin(kTau * 2 * time / length + 1);
    double hum = 0;
    for (int k = 1; k <= 10; ++k) {
      const double amp = 1.0 / std::pow(k, 1.4) * (k == 8 ? 2.2 : 1.0);  // a little gear whine
      hum += amp * std::sin(kTau * motor * k * time + k * 120 * waver);
    }
    const double sweep = 0.72 + 0.28 * std::sin(kTau * beaters * time);
    const double v = 0.34 * hum * sweep + 1.6 * air[static_cast<std::size_t>(i)] * sweep +
                     0.5 * grit[static_cast<std::size_t>(i)] * (0.5 + 0.5 * std::sin(kTau * 2 * beaters * time));
    t.add(i, v * (1 + 0.08 * std::sin(kTau * time / length)), v * (1 - 0.08 * std::sin(kTau * time / length)));
  }
  t.normalize(0.42);
  return t;
}

namespace {

// A wooden knock: two damped resonances and a breath of noise.
void woodKnock(Track& t, std::int64_t at, double hz, double gain, double pan, Rng& rng) {
  auto band = Biquad::bandPass(hz * 1.6, 3);
  const std::int64_t n = seconds(0.09);
  const Pan where(pan);
  for (std::int64_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / kRate;
    const double tone = std::sin(kTau * hz * time) * strikeEnvelope(time, 0.0008, 0.014) +
                        0.4 * std::sin(kTau * hz * 2.7 * time) * strikeEnvelope(time, 0.0005, 0.006);
    const double noise = band(rng.bipolar()) * strikeEnvelope(time, 0.0003, 0.004);
    const double tail = std::min(1.0, static_cast<double>(n - i) / seconds(0.02));
    t.addPanned(at + i, gain * tail * (tone + 0.8 * noise), where);
  }
}

}  // namespace

// didasound: tick, tock, tick, tock, one every half second; loops after two seconds.
Track clockTicking() {
  Track t(seconds(2.0), true);
  Rng rng(0xD1DAull);
  for (int i = 0; i < 4; ++i) {
    const bool tick = i % 2 == 0;
    woodKnock(t, seconds(0.5 * i), tick ? 1900 : 1400, tick ? 1.0 : 0.85, tick ? 0.2 : -0.2, rng);
  }
  t.normalize(0.5);
  return t;
}

// timesound: one warm kitchen-timer ding.
Track timerDing() {
  Track t(seconds(2.0), false);
  bell(t, 0, midiHz(81), 0.7, 0.0, 0.9);           // A5
  bell(t, seconds(0.004), midiHz(93), 0.12, 0.15, 0.5);  // a touch of the octave
  t.fadeEdges(0.0, 0.3);
  t.normalize(0.65);
  return t;
}

// oil: frying. A hiss of bubbles and crackles, denser and sparser by turns; loops after 4 s.
Track fryingSizzle() {
  const double length = 4.0;
  Track t(seconds(length), true);
  Rng rng(0x0111ull);
  const std::int64_t n = t.frames();
  auto hissL = loopedNoise(n, rng, {Biquad::highPass(2500), Biquad::lowPass(8000)});
  auto hissR = loopedNoise(n, rng, {Biquad::highPass(2500), Biquad::lowPass(8000)});
  for (std::int64_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / kRate;
    const double swell = 0.75 + 0.15 * std::sin(kTau * time / length) + 0.1 * std::sin(kTau * 3 * time / length + 2);
    t.add(i, 0.35 * swell * hissL[static_cast<std::size_t>(i)], 0.35 * swell * hissR[static_cast<std::size_t>(i)]);
  }
  // Crackles: short bright bursts at random moments, some bigger pops among them.
  const int count = static_cast<int>(length * 55);
  for (int c = 0; c < count; ++c) {
    const std::int64_t at = static_cast<std::int64_t>(rng.uniform() * static_cast<double>(n));
    const bool pop = rng.uniform() < 0.12;
    const double gain = pop ? rng.between(0.25, 0.45) : rng.between(0.08, 0.3);
    const double tau = pop ? rng.between(0.002, 0.004) : rng.between(0.0006, 0.0015);
    auto band = Biquad::bandPass(pop ? rng.between(1500, 3500) : rng.between(3000, 7000), pop ? 1.5 : 2.5);
    const Pan where(rng.bipolar() * 0.8);
    const std::int64_t len = seconds(tau * 8);
    for (std::int64_t i = 0; i < len; ++i) {
      const double time = static_cast<double>(i) / kRate;
      t.addPanned(at + i, gain * strikeEnvelope(time, 0.0002, tau) * band(rng.bipolar()) * 3, where);
    }
  }
  t.normalize(0.45);
  return t;
}

// pensound: a soft brush stroke, a breathy swish that rises and falls while it moves across.
Track brushSwish() {
  const double length = 0.45;
  Track t(seconds(length), false);
  Rng rng(0x9E11ull);
  auto band = Biquad::bandPass(1500, 1.2);
  auto soft = Biquad::lowPass(6000);
  for (std::int64_t i = 0; i < t.frames(); ++i) {
    const double time = static_cast<double>(i) / kRate;
    const double progress = time / length;
    band.setBandPass(1200 + 1800 * std::sin(std::numbers::pi * progress), 1.2);
    const double env = humpEnvelope(time, 0.12, length);
    // Bristles: a faint fast flutter on the breath.
    const double flutter = 0.85 + 0.15 * std::sin(kTau * 38 * time);
    t.addPanned(i, env * flutter * soft(band(rng.bipolar())), Pan(-0.5 + progress));
  }
  t.normalize(0.5);
  return t;
}

const std::vector<SoundRecipe>& soundRecipes() {
  static const std::vector<SoundRecipe> recipes{
      {"SOUND_BG", backgroundTune}, {"goodsound", successJingle}, {"click", softPop},
      {"jiaosound", handMixer},     {"didasound", clockTicking},  {"timesound", timerDing},
      {"oil", fryingSizzle},        {"pensound", brushSwish},
  };
  return recipes;
}

}  // namespace fry::soundgen
