#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/audio/SoundPlayer.h"
#include "runtime/events/EventDispatcher.h"

namespace frybloom {

// One playback, as the game holds it. Dispatches SOUND_COMPLETE on the UI thread when it plays to its
// end (not when stopped). A default-made channel is the empty, silent playback.
class SoundChannel : public fry::EventDispatcher {
 public:
  static constexpr const char* SOUND_COMPLETE = "soundComplete";

  SoundChannel() = default;
  const std::string& soundName() const { return name_; }
  fry::audio::Channel handle() const { return handle_; }
  bool isPlaying() const;
  // Milliseconds into the sound; where it stopped once stopped.
  double position() const;
  void stop();
  void setVolume(double volume);
  double volume() const { return volume_; }

 private:
  friend class SoundService;
  fry::audio::SoundPlayer* livePlayer() const;
  fry::audio::SoundPlayer* player_ = nullptr;
  fry::audio::Channel handle_;
  std::string name_;
  double volume_ = 1;
};

// The game's way to the platform's sound: plays sounds by name, stops them all, and turns ends of
// playback into SOUND_COMPLETE events, checked once a frame at the enter-frame step. Lives for the run.
class SoundService : public fry::EventDispatcher {
 public:
  static SoundService& instance();

  // The platform's player (the mixer, or a recorder in tests); nullptr plays nothing.
  void attach(fry::audio::SoundPlayer* player);
  fry::audio::SoundPlayer* player() const { return player_; }

  // An unknown name, or no player, gives an empty channel (and a line in the log).
  std::shared_ptr<SoundChannel> play(const std::string& name, double startMs = 0, int loops = 0);
  void stopAll();
  // Runs every frame by itself; tests without frames may call it.
  void deliverEnds();

 private:
  friend class SoundChannel;
  SoundService();
  void forget(fry::audio::Channel c) { waiting_.erase(c); }
  fry::audio::SoundPlayer* player_ = nullptr;
  std::unordered_map<fry::audio::Channel, std::weak_ptr<SoundChannel>> waiting_;
  fry::Handle frame_;
};

}  // namespace frybloom
