#include <array>
#include <sstream>
#include <string>

#include "tools/soundgen/Instruments.h"
#include "tools/soundgen/Sounds.h"

// The background tune: 16 bars of a bouncy C-major song at 120 beats a minute, exactly 32 s, so
// that it loops on a bar line.
namespace fry::soundgen {
namespace {

constexpr double kBeat = 0.5;
constexpr std::int64_t kEighth = kRate / 4;  // 11025 frames
constexpr int kBars = 16;

// "E5" → MIDI note number; "r" is a rest (-1).
int noteNumber(const std::string& name) {
  if (name == "r") return -1;
  static constexpr std::array<int, 7> steps{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int n = steps[static_cast<std::size_t>(name[0] - 'A')];
  std::size_t i = 1;
  if (name[i] == '#') ++n, ++i;
  else if (name[i] == 'b') --n, ++i;
  return n + 12 * (name[i] - '0' + 1);
}

struct Note {
  int midi;
  int eighths;
};

// Bars written as "note:eighths" pairs; each bar holds eight eighths.
std::vector<std::vector<Note>> parseBars(std::initializer_list<const char*> bars) {
  std::vector<std::vector<Note>> out;
  for (const char* bar : bars) {
    std::vector<Note> notes;
    std::istringstream in(bar);
    std::string token;
    while (in >> token) {
      const auto colon = token.find(':');
      notes.push_back({noteNumber(token.substr(0, colon)), std::stoi(token.substr(colon + 1))});
    }
    out.push_back(std::move(notes));
  }
  return out;
}

const std::vector<std::vector<Note>>& melody() {
  static const auto bars = parseBars({
      "E5:2 G5:2 C6:3 B5:1", "A5:2 G5:2 D5:4",         "C5:2 E5:2 A5:3 G5:1", "F5:2 E5:2 C5:4",
      "E5:1 F5:1 G5:2 G5:2 E5:2", "D5:1 E5:1 F5:2 B4:2 D5:2", "C5:2 A5:2 G5:2 F5:2", "E5:4 C5:2 r:2",
      "A5:2 A5:1 G5:1 F5:2 A5:2", "G5:2 E5:2 C5:4",    "F5:2 F5:1 E5:1 D5:2 F5:2", "E5:2 D5:2 B4:4",
      "C5:2 E5:2 A5:2 C6:2", "A5:2 G5:2 F5:2 A5:2",    "G5:2 F5:1 E5:1 D5:2 E5:1 F5:1", "G5:4 D5:2 B4:2",
  });
  return bars;
}

struct Chord {
  int root, fifth;               // bass notes
  std::array<int, 3> strum;      // ukulele voicing
};

Chord chord(char name) {
  switch (name) {
    case 'C': return {48, 43, {60, 64, 67}};
    case 'G': return {43, 50, {59, 62, 67}};
    case 'a': return {45, 52, {57, 60, 64}};  // A minor
    case 'F': return {41, 48, {57, 60, 65}};
    case 'd': return {50, 45, {57, 62, 65}};  // D minor
  }
  return {48, 43, {60, 64, 67}};
}

// One chord per half bar.
constexpr const char* kChords = "CCGGaaFFCCGGFGCC" "FFCCddGGaaFFFGGG";

}  // namespace

Track backgroundTune() {
  const std::int64_t bar = 8 * kEighth;
  Track lead(kBars * bar, true), backing(kBars * bar, true), drums(kBars * bar, true);
  Rng rng(0xF12B100Dull);

  // Melody on marimba; the second half adds a soft ocarina on top, the last four bars a glockenspiel.
  for (int b = 0; b < kBars; ++b) {
    std::int64_t at = b * bar;
    for (const Note& n : melody()[static_cast<std::size_t>(b)]) {
      if (n.midi >= 0) {
        const double hz = midiHz(n.midi);
        marimba(lead, at, hz, 0.55, 0.15);
        if (b >= 8) ocarina(lead, at, hz, n.eighths * kBeat / 2 * 0.9, 0.16, -0.1);
        if (b >= 12) bell(lead, at, hz * 2, 0.07, 0.3, 0.4);
      }
      at += n.eighths * kEighth;
    }
  }
  // A light echo of the lead, three eighths later, bouncing between the sides.
  Track echo(lead.frames(), true);
  for (int k = 1; k <= 3; ++k) {
    const double g = std::pow(0.3, k);
    const std::int64_t d = 3 * kEighth * k;
    const Pan side(k % 2 ? -0.6 : 0.6);
    for (std::int64_t i = 0; i < lead.frames(); ++i) {
      const double mono = 0.5 * (lead.l(i) + lead.r(i));
      echo.addPanned(i + d, g * mono, side);
    }
  }
  lead.mixIn(echo, 1.0);

  // Bass on the beats, ukulele chops on the off-beats.
  for (int half = 0; half < 2 * kBars; ++half) {
    const Chord c = chord(kChords[half]);
    const std::int64_t at = half * 4 * kEighth;
    bass(backing, at, midiHz(c.root), 0.42, 0.42);
    bass(backing, at + 2 * kEighth, midiHz(c.fifth), 0.42, 0.36);
    for (int beat = 0; beat < 2; ++beat) {
      const std::int64_t off = at + (2 * beat + 1) * kEighth;
      for (std::size_t s = 0; s < 3; ++s)
        pluck(backing, off + seconds(0.008) * static_cast<std::int64_t>(s), midiHz(c.strum[s]), 0.16, -0.35, rng);
    }
  }

  // Gentle beat: kick on 1 and 3, soft snare on 2 and 4, a tiny fill every eighth bar.
  for (int b = 0; b < kBars; ++b) {
    const std::int64_t at = b * bar;
    kick(drums, at, 0.45);
    kick(drums, at + 4 * kEighth, 0.4);
    snare(drums, at + 2 * kEighth, 0.16, rng);
    snare(drums, at + 6 * kEighth, 0.16, rng);
    if (b % 8 == 7) snare(drums, at + 7 * kEighth, 0.12, rng);
    for (int e = 0; e < 8; ++e) hat(drums, at + e * kEighth, e % 2 ? 0.07 : 0.035, 0.4, rng);
  }

  Track mix(lead.frames(), true);
  mix.mixIn(lead, 1.0);
  mix.mixIn(backing, 0.8);
  mix.mixIn(drums, 0.7);
  // Music sits under the effects: leave headroom.
  mix.normalize(0.5);
  return mix;
}

}  // namespace fry::soundgen
