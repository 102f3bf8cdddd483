#include "platform/sdl/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <atomic>

#include "runtime/base/Log.h"

namespace fry::sdl {
namespace {

// Said once per run, however often a device is opened.
std::atomic<bool> toldSilent{false};

}  // namespace

SdlAudioDevice::SdlAudioDevice(audio::Mixer& mixer) : mixer_(mixer) {}

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open() {
  if (isOpen()) return !isSilent();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    fallBackToSilence(SDL_GetError());
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = audio::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = audio::kChannels;
  want.samples = 1024;  // about 23 ms: short enough for a tap to sound at once
  want.callback = &SdlAudioDevice::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to what the card wants, the mixer always sees its format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    fallBackToSilence(why);
    return false;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "unknown";
  debugLog("[Audio] playing through " + driver_);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
  if (silent_) {
    silent_->stop();
    silent_.reset();
  }
  driver_.clear();
}

void SdlAudioDevice::callback(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * audio::kChannels);
  device->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioDevice::fallBackToSilence(const std::string& why) {
  if (!toldSilent.exchange(true)) debugLog("[Audio] no sound device (" + why + "): playing silently");
  silent_ = std::make_unique<audio::SilentOutput>(mixer_);
  silent_->start();
  driver_ = "silent";
}

}  // namespace fry::sdl
