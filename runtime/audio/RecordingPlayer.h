#pragma once
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/audio/SoundLibrary.h"
#include "runtime/audio/SoundPlayer.h"

namespace fry::audio {

// One thing that happened to sound, at a time on the recorder's clock.
struct SoundEvent {
  enum class Kind { Play, Stop, StopAll, End, Volume, MasterVolume };
  Kind kind = Kind::Play;
  double atMs = 0;
  Channel channel;     // empty for StopAll, MasterVolume and a play of an unknown name
  std::string name;    // the sound (Play, Stop, End, Volume)
  double offsetMs = 0; // Play: where in the sound it starts; Stop, End: where it was
  int repeats = 0;     // Play: as asked
  double volume = 1;   // Volume, MasterVolume
  // One line, e.g. "1200 play oil #3 from 0 x1000" or "1500 stop oil #3 at 300".
  std::string describe() const;
};

// Silent SoundPlayer for tests: knows only the lengths of the sounds and writes down what was
// played when, against a manual clock (its own, or one it is given, such as the app clock).
class RecordingPlayer final : public SoundPlayer {
 public:
  explicit RecordingPlayer(std::map<std::string, double, std::less<>> lengthsMs);
  explicit RecordingPlayer(const SoundLibrary& library) : RecordingPlayer(library.lengthsMs()) {}

  // Time: either advanced by hand, or read from `clock` (milliseconds) once one is given.
  void advance(double ms) { nowMs_ += ms; }
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  double nowMs() const { return clock_ ? clock_() : nowMs_; }

  Channel play(std::string_view name, double startMs = 0, int repeats = 0) override;
  void stop(Channel channel) override;
  void stopAll() override;
  bool isPlaying(Channel channel) const override;
  double positionMs(Channel channel) const override;
  void setVolume(Channel channel, double volume) override;
  void setMasterVolume(double volume) override;
  double masterVolume() const override { return master_; }
  std::vector<Channel> collectEnded() override;

  // Ends that came due are logged when the log or the state is read.
  const std::vector<SoundEvent>& events() const;
  std::vector<std::string> describe() const;
  // Names of the sounds playing now, in the order they started.
  std::vector<std::string> playingNames() const;
  double volume(Channel channel) const;
  void clearEvents() { catchUp(); events_.clear(); }

 private:
  struct Playback {
    std::string name;
    double startedAt = 0;
    double offsetMs = 0;
    double lengthMs = 0;
    int plays = 1;
    double volume = 1;
    bool playing = true;
    double stoppedPosition = 0;
  };
  double endsAt(const Playback& p) const;
  double positionAt(const Playback& p, double atMs) const;
  void catchUp() const;  // logs the ends that have come

  std::map<std::string, double, std::less<>> lengthsMs_;
  std::function<double()> clock_;
  double nowMs_ = 0;
  double master_ = 1;
  std::uint64_t nextId_ = 1;
  mutable std::map<std::uint64_t, Playback> playbacks_;
  mutable std::vector<SoundEvent> events_;
  mutable std::vector<Channel> ended_;
};

}  // namespace fry::audio
