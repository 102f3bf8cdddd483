/*
 * Mixes playbacks by passing work between two threads through one mutex. A UI call updates status_
 * at once and queues a command; each mixed block takes the queue, applies it to the voices, adds
 * their samples together and publishes positions and ends back into status_. So status_ is the
 * UI's view and may be ahead of the voices: a stopped channel reads as not playing while its voice
 * still fades. An id that ended waits in ended_ until collected or stopped, then moves to
 * finished_, from which old entries are forgotten.
 */
#include "runtime/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace fry::audio {
namespace {

// Trimming starts above twice this number and cuts back to it, so the cost is spread out: at 129
// finished ids, 65 are dropped and 64 stay.
constexpr std::size_t kKeptFinished = 64;

// NaN compares false with both bounds and would pass through clamp, so it is turned into silence
// first.
float clampVolume(double v) { return static_cast<float>(std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 1.0)); }

}  // namespace

Mixer::Mixer(const SoundLibrary& library, MixerOptions options)
    : library_(library), options_(options), voices_(std::max<std::size_t>(1, options.maxVoices)) {
  // Reserve up front so the audio thread does not allocate in steady use.
  pending_.reserve(64);
  taken_.reserve(64);
  ended_.reserve(64);
  justEnded_.reserve(voices_.size());
  // At least one frame, or the int16 mix() would loop without making progress.
  scratch_.resize(std::max<std::size_t>(1, options_.scratchFrames) * kChannels);
}

// ---- UI thread ----

Channel Mixer::play(std::string_view name, double startMs, int repeats) {
  auto sound = library_.find(name);
  if (!sound) return {};
  std::lock_guard lock(mutex_);
  const std::uint64_t id = nextId_++;
  // The raw pointer relies on the library keeping its sounds alive. Repeats count total plays: 0
  // and 1 both play once, 3 plays three times.
  Command c{Op::Play, id, sound.get(), msToFrames(startMs), std::max(1, repeats), 1};
  // The status exists before any block is mixed, so isPlaying() is true as soon as play() returns.
  status_[id] = Status{std::min(c.startFrame, sound->frames()), true};
  pending_.push_back(c);
  return Channel{id};
}

void Mixer::stop(Channel channel) {
  std::lock_guard lock(mutex_);
  auto it = status_.find(channel.id);
  if (it == status_.end()) return;
  const auto ended = std::find(ended_.begin(), ended_.end(), channel.id);
  // An end that was not collected yet is withdrawn, so a stopped channel is not reported as ended.
  // Such a channel is already marked as not playing, and the check below returns before its id
  // could enter finished_ twice.
  if (ended != ended_.end()) {
    ended_.erase(ended);
    finished_.push_back(channel.id);
  }
  if (!it->second.playing) return;
  it->second.playing = false;
  finished_.push_back(channel.id);
  pending_.push_back(Command{Op::Stop, channel.id});
  forgetOldFinished();
}

void Mixer::stopAll() {
  std::lock_guard lock(mutex_);
  // Marking the playbacks here, not on the audio thread, makes isPlaying() false on return and
  // lets publish() discard ends that race with the stop.
  for (auto& [id, status] : status_) {
    if (!status.playing) continue;
    status.playing = false;
    finished_.push_back(id);
  }
  finished_.insert(finished_.end(), ended_.begin(), ended_.end());
  ended_.clear();
  pending_.push_back(Command{Op::StopAll});
  forgetOldFinished();
}

bool Mixer::isPlaying(Channel channel) const {
  std::lock_guard lock(mutex_);
  auto it = status_.find(channel.id);
  return it != status_.end() && it->second.playing;
}

double Mixer::positionMs(Channel channel) const {
  std::lock_guard lock(mutex_);
  auto it = status_.find(channel.id);
  return it == status_.end() ? 0.0 : framesToMs(it->second.frame);
}

void Mixer::setVolume(Channel channel, double volume) {
  std::lock_guard lock(mutex_);
  auto it = status_.find(channel.id);
  // A channel that ended or was stopped queues nothing, so a fading voice keeps its volume.
  if (it == status_.end() || !it->second.playing) return;
  Command c{Op::Volume, channel.id};
  c.volume = clampVolume(volume);
  pending_.push_back(c);
}

void Mixer::setMasterVolume(double volume) {
  std::lock_guard lock(mutex_);
  master_ = clampVolume(volume);
  Command c{Op::Master};
  // The audio thread has its own copy, masterAudio_, and learns the new value through the queue,
  // in order with the other commands.
  c.volume = master_;
  pending_.push_back(c);
}

double Mixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

std::vector<Channel> Mixer::collectEnded() {
  std::vector<Channel> out;
  std::lock_guard lock(mutex_);
  out.reserve(ended_.size());
  for (auto id : ended_) out.push_back(Channel{id});
  // Collected ids keep their status for a while, so positionMs() still answers for a sound that
  // has just ended.
  finished_.insert(finished_.end(), ended_.begin(), ended_.end());
  ended_.clear();
  forgetOldFinished();
  return out;
}

// Erases the oldest statuses, which keeps status_ from growing with every play. A forgotten
// channel reads as not playing, at position 0.
void Mixer::forgetOldFinished() {
  if (finished_.size() <= 2 * kKeptFinished) return;
  const auto drop = finished_.size() - kKeptFinished;
  for (std::size_t i = 0; i < drop; ++i) status_.erase(finished_[i]);
  finished_.erase(finished_.begin(), finished_.begin() + static_cast<std::ptrdiff_t>(drop));
}

// ---- audio thread ----

void Mixer::mix(float* out, std::size_t frames) {
  mixBlock(out, frames);
  for (std::size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Works in pieces no larger than the scratch block: with 4096 frames of scratch, 10000 frames are
// mixed as 4096, 4096 and 1808. Commands are applied and positions published once per piece.
void Mixer::mix(std::int16_t* out, std::size_t frames) {
  const std::size_t block = scratch_.size() / kChannels;
  while (frames > 0) {
    const std::size_t n = std::min(frames, block);
    mixBlock(scratch_.data(), n);
    for (std::size_t i = 0; i < n * kChannels; ++i) {
      const float s = std::clamp(scratch_[i], -1.0f, 1.0f) * 32767.0f;
      out[i] = static_cast<std::int16_t>(std::lrint(s));
    }
    out += n * kChannels;
    frames -= n;
  }
}

void Mixer::mixBlock(float* out, std::size_t frames) {
  std::fill(out, out + frames * kChannels, 0.0f);
  // Commands come before mixing so a new sound is heard in this block, and publishing comes after
  // it so positions include this block.
  applyCommands();
  for (auto& v : voices_) {
    if (v.id != 0) mixVoice(v, out, frames);
  }
  publish();
  mixedFrames_.fetch_add(static_cast<std::int64_t>(frames), std::memory_order_relaxed);
}

void Mixer::applyCommands() {
  {
    std::lock_guard lock(mutex_);
    // taken_ is empty here because it is cleared after each batch. The swap gives the UI an empty
    // queue with its capacity kept, and the commands are then applied without the lock.
    taken_.swap(pending_);
  }
  for (const auto& c : taken_) {
    switch (c.op) {
      case Op::Play:
        applyPlay(c);
        break;
      case Op::Stop:
        if (Voice* v = findVoice(c.id)) {
          // A fresh voice has not been heard, so it can be dropped without a click. A voice
          // already fading is left alone, since a second stop would otherwise restart its fade at
          // full gain.
          if (v->fresh || options_.stopFadeFrames <= 0) *v = Voice{};
          else if (v->fadeLeft < 0) v->fadeLeft = options_.stopFadeFrames;
        }
        break;
      case Op::StopAll:
        for (auto& v : voices_) {
          if (v.id == 0) continue;
          if (v.fresh || options_.stopFadeFrames <= 0) v = Voice{};
          else if (v.fadeLeft < 0) v.fadeLeft = options_.stopFadeFrames;
        }
        break;
      case Op::Volume:
        if (Voice* v = findVoice(c.id)) v->volume = c.volume;
        break;
      case Op::Master:
        masterAudio_ = c.volume;
        break;
    }
  }
  taken_.clear();
}

void Mixer::applyPlay(const Command& c) {
  const std::int64_t length = c.sound->frames();
  // Also keeps pos and loopStart below the length for every voice, which mixVoice() needs to move
  // forward on each pass.
  if (c.startFrame >= length) {  // nothing left to play: it ends at once
    justEnded_.emplace_back(c.id, length);
    return;
  }
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
  if (free == voices_.end()) {
    // Out of voices: prefer a sound already fading away; otherwise the new one ends unheard.
    free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.fadeLeft >= 0; });
    if (free == voices_.end()) {
      // Still reported as an end, so a caller waiting for this channel is not left waiting.
      justEnded_.emplace_back(c.id, c.startFrame);
      return;
    }
  }
  *free = Voice{c.id, c.sound, c.startFrame, c.startFrame, c.plays, c.volume, -1, true};
}

// Id 0 would match a free voice, but queued channel ids come from status_ or nextId_, which starts
// at 1.
Mixer::Voice* Mixer::findVoice(std::uint64_t id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

// Each pass covers the frames up to the end of the block, the sound or the fade, whichever is
// nearest. A sound of 100 frames played twice into a block of 256 takes passes of 100 and 100,
// then frees its voice and leaves the last 56 frames untouched.
void Mixer::mixVoice(Voice& v, float* out, std::size_t frames) {
  v.fresh = false;
  const float* src = v.sound->data();
  const std::int64_t length = v.sound->frames();
  const float gain = v.volume * masterAudio_;
  const float fadeStep = options_.stopFadeFrames > 0 ? 1.0f / static_cast<float>(options_.stopFadeFrames) : 1.0f;
  std::size_t done = 0;
  while (done < frames) {
    std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(frames - done), length - v.pos);
    if (v.fadeLeft >= 0) n = std::min<std::int64_t>(n, v.fadeLeft);
    float* o = out + done * kChannels;
    const float* s = src + v.pos * kChannels;
    if (v.fadeLeft < 0) {
      for (std::int64_t i = 0; i < n; ++i) {
        o[2 * i] += s[2 * i] * gain;
        o[2 * i + 1] += s[2 * i + 1] * gain;
      }
    } else {
      for (std::int64_t i = 0; i < n; ++i) {
        // With a fade of 256 frames the factor runs from 256/256 on the first frame to 1/256 on
        // the last, and carries on across blocks through fadeLeft.
        const float g = gain * static_cast<float>(v.fadeLeft - i) * fadeStep;
        o[2 * i] += s[2 * i] * g;
        o[2 * i + 1] += s[2 * i + 1] * g;
      }
      v.fadeLeft -= static_cast<int>(n);
    }
    v.pos += n;
    done += static_cast<std::size_t>(n);
    // Must come before the end-of-sound check: a finished fade frees the voice even if more plays
    // are left, and without reporting an end.
    if (v.fadeLeft == 0) {
      v = Voice{};
      return;
    }
    if (v.pos >= length) {
      if (--v.playsLeft > 0) {
        // Later plays start where the first one did, not at the beginning of the sound.
        v.pos = v.loopStart;
      } else {
        if (v.fadeLeft < 0) justEnded_.emplace_back(v.id, length);
        v = Voice{};
        return;
      }
    }
  }
}

void Mixer::publish() {
  std::lock_guard lock(mutex_);
  for (const auto& v : voices_) {
    // The position of a stopped channel stays where it was last published instead of creeping on
    // during the fade.
    if (v.id == 0 || v.fadeLeft >= 0) continue;
    auto it = status_.find(v.id);
    if (it != status_.end() && it->second.playing) it->second.frame = v.pos;
  }
  for (const auto& [id, frame] : justEnded_) {
    auto it = status_.find(id);
    if (it == status_.end() || !it->second.playing) continue;  // stopped meanwhile: no end
    it->second.playing = false;
    it->second.frame = frame;
    ended_.push_back(id);
  }
  justEnded_.clear();
}

}  // namespace fry::audio
