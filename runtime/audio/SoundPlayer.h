#pragma once
#include <string_view>
#include <vector>

#include "runtime/audio/Channel.h"

namespace fry::audio {

// What the game asks of sound, on the UI thread. The mixer makes it audible; the recording
// player writes it down against a manual clock for tests.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  // Plays `name` from `startMs` into it, `repeats` times in a row (0 and 1 both play it once);
  // every repeat starts again at `startMs`. An unknown name gives an empty channel.
  virtual Channel play(std::string_view name, double startMs = 0, int repeats = 0) = 0;
  // After stop, no end is reported for the channel, even one that had come but was not collected.
  virtual void stop(Channel channel) = 0;
  virtual void stopAll() = 0;

  virtual bool isPlaying(Channel channel) const = 0;
  // Milliseconds into the sound; once stopped or ended, where that happened. 0 for a channel
  // long forgotten or empty.
  virtual double positionMs(Channel channel) const = 0;

  // Volumes are clamped to [0, 1]; the channel's volume is multiplied by the master volume.
  virtual void setVolume(Channel channel, double volume) = 0;
  virtual void setMasterVolume(double volume) = 0;
  virtual double masterVolume() const = 0;

  // Channels that played to their end since the last call, in the order they ended. Poll once a
  // frame: the end is never reported from the audio thread itself.
  virtual std::vector<Channel> collectEnded() = 0;
};

}  // namespace fry::audio
