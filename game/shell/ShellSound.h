#pragma once
#include <functional>

namespace frybloom {

// What the root needs of sound: the background music on and off, and every playing sound off.
// SoundCtrl and the sound service by default; tests put counters in.
struct ShellSound {
  struct Hooks {
    std::function<void()> playMusic;  // SoundCtrl::get_instance().playSound()
    std::function<void()> stopMusic;  // SoundCtrl::get_instance().stopSound()
    std::function<void()> stopAll;    // every sound that is playing, both effect channels included
  };
  static void setHooks(Hooks h);
  static void useDefaults();
  static const Hooks& hooks();

  static void playMusic();
  static void stopMusic();
  static void stopAll();
};

}  // namespace frybloom
