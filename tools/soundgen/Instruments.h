#pragma once
#include "tools/soundgen/Synth.h"

// Soft, rounded voices for a children's game: struck and plucked tones that fade by themselves.
namespace fry::soundgen {

// Wooden bar: warm fundamental, a quick overtone for the mallet.
void marimba(Track& t, std::int64_t at, double hz, double gain, double pan);
// Small metal bell: longer ring, gentle shimmer.
void bell(Track& t, std::int64_t at, double hz, double gain, double pan, double ring = 1.0);
// Plucked string (Karplus-Strong), like a ukulele.
void pluck(Track& t, std::int64_t at, double hz, double gain, double pan, Rng& rng);
// Breathy round whistle that holds for `length` seconds.
void ocarina(Track& t, std::int64_t at, double hz, double length, double gain, double pan);
// Round bass note held for `length` seconds.
void bass(Track& t, std::int64_t at, double hz, double length, double gain);
// Drums, all soft.
void kick(Track& t, std::int64_t at, double gain);
void snare(Track& t, std::int64_t at, double gain, Rng& rng);
void hat(Track& t, std::int64_t at, double gain, double pan, Rng& rng);

}  // namespace fry::soundgen
