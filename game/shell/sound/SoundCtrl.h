#pragma once
#include <memory>
#include <string>

#include "game/shell/sound/SoundService.h"
#include "runtime/display/Clip.h"

namespace frybloom {

// The background music and the player's music switch (the toggle in the corner). One per process;
// the first get_instance() starts the music.
class SoundCtrl {
 public:
  static SoundCtrl& get_instance();
  // Tests start each case as a fresh run.
  static void resetForTests();

  // Starts the music from its beginning on a new playback.
  void playSound();
  // Stops the music and forgets its playback; the switch and the remembered position stay.
  void stopSound();
  // Attaches the toggle's inner clip: frame 1 music on, frame 2 music off.
  void set_mc(fry::Clip* clip);

  const std::string& sd() const { return sd_; }
  const std::shared_ptr<SoundChannel>& channel() const { return channel_; }
  double position() const { return position_; }
  bool hasSound() const { return hasSound_; }
  fry::Clip* mc() const;

  SoundCtrl(const SoundCtrl&) = delete;
  SoundCtrl& operator=(const SoundCtrl&) = delete;

 private:
  SoundCtrl();
  ~SoundCtrl();
  void startMusic(double fromMs);
  void forgetPlayback();
  void sd_comp();
  void onToggleTap();
  void showSwitch();

  static SoundCtrl* instance_;
  const std::string sd_ = "SOUND_BG";
  std::shared_ptr<SoundChannel> channel_;
  fry::Handle endListener_;
  double position_ = 0;
  bool hasSound_ = true;
  std::weak_ptr<fry::Node> mc_;
  fry::Handle tapListener_;
};

}  // namespace frybloom
