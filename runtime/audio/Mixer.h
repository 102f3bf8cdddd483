#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "runtime/audio/SoundLibrary.h"
#include "runtime/audio/SoundPlayer.h"

namespace fry::audio {

struct MixerOptions {
  std::size_t maxVoices = 32;
  // A cut sound fades out over this many frames (about 6 ms) instead of clicking.
  int stopFadeFrames = 256;
  // The int16 path mixes in floats through a scratch block of this size.
  std::size_t scratchFrames = 4096;
};

// Mixes playbacks into a stereo buffer at kSampleRate.
//
// Threads: the SoundPlayer calls come from the UI thread; mix() comes from the audio callback.
// The UI queues commands and reads published state; the audio thread takes the lock only to
// swap the command queue and to publish positions and ends, never while mixing, and does not
// allocate once warmed up. The library must outlive the mixer.
class Mixer final : public SoundPlayer {
 public:
  explicit Mixer(const SoundLibrary& library, MixerOptions options = {});

  Channel play(std::string_view name, double startMs = 0, int repeats = 0) override;
  void stop(Channel channel) override;
  void stopAll() override;
  bool isPlaying(Channel channel) const override;
  double positionMs(Channel channel) const override;
  void setVolume(Channel channel, double volume) override;
  void setMasterVolume(double volume) override;
  double masterVolume() const override;
  std::vector<Channel> collectEnded() override;

  // Audio thread: overwrites `frames` interleaved stereo frames.
  void mix(float* out, std::size_t frames);
  void mix(std::int16_t* out, std::size_t frames);
  // Frames mixed since construction; any thread.
  std::int64_t mixedFrames() const { return mixedFrames_.load(std::memory_order_relaxed); }

 private:
  enum class Op : std::uint8_t { Play, Stop, StopAll, Volume, Master };
  struct Command {
    Op op;
    std::uint64_t id = 0;
    const Sound* sound = nullptr;
    std::int64_t startFrame = 0;
    int plays = 1;
    float volume = 1;
  };
  struct Voice {
    std::uint64_t id = 0;  // 0: free
    const Sound* sound = nullptr;
    std::int64_t pos = 0;
    std::int64_t loopStart = 0;
    int playsLeft = 0;
    float volume = 1;
    int fadeLeft = -1;   // >= 0 while fading out after a stop
    bool fresh = false;  // started in this block: a stop in the same batch needs no fade
  };
  struct Status {
    std::int64_t frame = 0;
    bool playing = true;
  };

  void mixBlock(float* out, std::size_t frames);
  void applyCommands();
  void applyPlay(const Command& c);
  void mixVoice(Voice& v, float* out, std::size_t frames);
  void publish();
  Voice* findVoice(std::uint64_t id);
  void forgetOldFinished();  // UI thread, under the lock

  const SoundLibrary& library_;
  const MixerOptions options_;

  mutable std::mutex mutex_;
  // Guarded by mutex_.
  std::uint64_t nextId_ = 1;
  float master_ = 1;
  std::vector<Command> pending_;
  std::unordered_map<std::uint64_t, Status> status_;
  std::vector<std::uint64_t> ended_;
  std::vector<std::uint64_t> finished_;  // no longer playing, oldest first; trimmed by the UI

  // Audio thread only.
  std::vector<Command> taken_;
  std::vector<Voice> voices_;
  std::vector<std::pair<std::uint64_t, std::int64_t>> justEnded_;
  float masterAudio_ = 1;
  std::vector<float> scratch_;
  std::atomic<std::int64_t> mixedFrames_{0};
};

}  // namespace fry::audio
