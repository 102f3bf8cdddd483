#pragma once
#include <memory>
#include <string>

#include "game/shell/sound/SoundService.h"

namespace frybloom {

// Short effects on two channels, "games" and "warn": one sound at a time on each, a new one cuts
// the one before; the two channels and the music play together.
class SoundPlayControl {
 public:
  static constexpr const char* GAMES = "games";
  static constexpr const char* WARN = "warn";

  // Plays `soundName` `repeat` times in a row (0 plays it once), from `startMs` into the sound on
  // "games"; "warn" always starts at 0.
  static void playSoundMethod(const std::string& channel, const std::string& soundName, int repeat = 0,
                              double startMs = 0);
  static void stopSoundMethod(const std::string& channel);

  static const std::shared_ptr<SoundChannel>& gameSc();
  static const std::shared_ptr<SoundChannel>& warnSc();
  static const std::string& gamseSound();
  static const std::string& warnSound();
  // The volume given to every new playback.
  static double st();

  // Tests start each case as a fresh run.
  static void resetForTests();
};

}  // namespace frybloom
