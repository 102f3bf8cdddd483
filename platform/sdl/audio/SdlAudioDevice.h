#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/audio/Mixer.h"
#include "runtime/audio/SilentOutput.h"

namespace fry::sdl {

// The sound card, fed by the mixer from SDL's audio callback. Where no device opens (a machine
// without a sound server) it plays silently instead: the mixer still runs in real time, so
// positions and ends behave the same. The mixer must outlive the device.
class SdlAudioDevice {
 public:
  explicit SdlAudioDevice(audio::Mixer& mixer);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Starts playing; returns false when it fell back to silence. Opening twice does nothing.
  bool open();
  void close();

  bool isOpen() const { return device_ != 0 || silent_; }
  bool isSilent() const { return silent_ != nullptr; }
  // The SDL driver in use ("pulseaudio", "disk", ...), or "silent".
  const std::string& driver() const { return driver_; }

 private:
  static void callback(void* self, std::uint8_t* stream, int bytes);
  void fallBackToSilence(const std::string& why);

  audio::Mixer& mixer_;
  std::uint32_t device_ = 0;
  bool subsystem_ = false;
  std::unique_ptr<audio::SilentOutput> silent_;
  std::string driver_;
};

}  // namespace fry::sdl
