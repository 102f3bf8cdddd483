#pragma once
#include <functional>
#include <unordered_map>

#include "runtime/audio/SoundPlayer.h"

namespace fry::audio {

// "Tell me when this playback ends", on the UI thread: poll() once a frame runs the callbacks of
// the channels that ended. A callback may watch a new channel (the music restarting itself).
class EndedWatch {
 public:
  explicit EndedWatch(SoundPlayer& player) : player_(player) {}

  void watch(Channel channel, std::function<void()> onEnded);
  void unwatch(Channel channel) { callbacks_.erase(channel); }
  bool watching(Channel channel) const { return callbacks_.count(channel) != 0; }
  // Returns how many callbacks ran.
  int poll();

 private:
  SoundPlayer& player_;
  std::unordered_map<Channel, std::function<void()>> callbacks_;
};

}  // namespace fry::audio
