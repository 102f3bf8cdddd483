/*
 * Plays effects on two named channels, GAMES and WARN, each holding one sound at a time: a new
 * sound replaces the one on its own channel and leaves the other alone. Both share the volume st.
 */
#include "game/shell/sound/SoundPlayControl.h"

#include "runtime/base/Log.h"

namespace frybloom {
namespace {

struct State {
  // Starts as an idle channel, not null, so stopping before the first sound needs no check.
  std::shared_ptr<SoundChannel> gameSc = std::make_shared<SoundChannel>();
  std::string gamseSound;
  std::shared_ptr<SoundChannel> warnSc = std::make_shared<SoundChannel>();
  std::string warnSound;
  double st = 1;
};

State& state() {
  static State* s = new State();  // kept for the run
  return *s;
}

}  // namespace

void SoundPlayControl::playSoundMethod(const std::string& channel, const std::string& soundName, int repeat,
                                       double startMs) {
  State& s = state();
  const bool games = channel == GAMES;
  // An unknown name is logged and returns before anything is stopped.
  if (!games && channel != WARN) {
    fry::debugLog("[Sound] no channel \"" + channel + "\" for \"" + soundName + "\"");
    return;
  }
  auto& current = games ? s.gameSc : s.warnSc;
  // Stop before replacing: once the pointer is overwritten, the old playback can no longer be
  // reached from here.
  current->stop();
  // startMs counts for GAMES only; a WARN sound asked to start at 500 starts at 0.
  current = SoundService::instance().play(soundName, games ? startMs : 0, repeat);
  current->setVolume(s.st);
  (games ? s.gamseSound : s.warnSound) = soundName;
}

void SoundPlayControl::stopSoundMethod(const std::string& channel) {
  if (channel == GAMES) state().gameSc->stop();
  else if (channel == WARN) state().warnSc->stop();
}

const std::shared_ptr<SoundChannel>& SoundPlayControl::gameSc() { return state().gameSc; }
const std::shared_ptr<SoundChannel>& SoundPlayControl::warnSc() { return state().warnSc; }
const std::string& SoundPlayControl::gamseSound() { return state().gamseSound; }
const std::string& SoundPlayControl::warnSound() { return state().warnSound; }
double SoundPlayControl::st() { return state().st; }

void SoundPlayControl::resetForTests() { state() = State{}; }

}  // namespace frybloom
