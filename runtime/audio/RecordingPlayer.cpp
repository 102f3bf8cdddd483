/*
 * Simulates playback by arithmetic on the clock, with nothing running in between. Calls that
 * depend on what is still playing first run catchUp(), which turns each playback whose end time
 * has passed into an End event and an entry in ended_. It also runs from const getters, which is
 * why the playbacks, events and ended channels are mutable. Stopping and ending both freeze a
 * position in the playback, which stays in the map so later queries can answer.
 */
#include "runtime/audio/RecordingPlayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace fry::audio {
namespace {

std::string number(double v) {
  std::ostringstream s;
  s << std::round(v * 1000) / 1000;
  return s.str();
}
double clampVolume(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

}  // namespace

std::string SoundEvent::describe() const {
  std::string out = number(atMs) + " ";
  const std::string ch = channel ? " #" + std::to_string(channel.id) : std::string(" #-");
  switch (kind) {
    case Kind::Play:
      return out + "play " + name + ch + " from " + number(offsetMs) + " x" + std::to_string(repeats);
    case Kind::Stop:
      return out + "stop " + name + ch + " at " + number(offsetMs);
    case Kind::StopAll:
      return out + "stopAll";
    case Kind::End:
      return out + "end " + name + ch;
    case Kind::Volume:
      return out + "volume " + name + ch + " " + number(volume);
    case Kind::MasterVolume:
      return out + "master " + number(volume);
  }
  return out;
}

RecordingPlayer::RecordingPlayer(std::map<std::string, double, std::less<>> lengthsMs)
    : lengthsMs_(std::move(lengthsMs)) {}

// Each play covers only the part after the offset. A 500 ms sound started at time 1000 from offset
// 200 with 3 plays ends at 1000 + 300 * 3 = 1900.
double RecordingPlayer::endsAt(const Playback& p) const {
  const double once = std::max(0.0, p.lengthMs - p.offsetMs);
  return p.startedAt + once * p.plays;
}

// For that same sound at time 1400, 400 ms have elapsed, which is 100 ms into the second play, so
// the position is 200 + 100 = 300. From 1900 on it stays at 500.
double RecordingPlayer::positionAt(const Playback& p, double atMs) const {
  const double once = p.lengthMs - p.offsetMs;
  // Nothing is left after the offset; returning here also keeps fmod from dividing by zero.
  if (once <= 0) return p.lengthMs;
  const double elapsed = atMs - p.startedAt;
  if (elapsed >= once * p.plays) return p.lengthMs;
  return p.offsetMs + std::fmod(std::max(0.0, elapsed), once);
}

void RecordingPlayer::catchUp() const {
  const double now = nowMs();
  std::vector<std::pair<double, std::uint64_t>> due;
  for (const auto& [id, p] : playbacks_)
    if (p.playing && endsAt(p) <= now) due.emplace_back(endsAt(p), id);
  // One large clock step can pass several ends, so they are logged by end time, with the lower id
  // first on a tie. Ends due at 300 and 200 are written as 200, then 300.
  std::sort(due.begin(), due.end());
  for (const auto& [at, id] : due) {
    auto& p = playbacks_.at(id);
    p.playing = false;
    p.stoppedPosition = p.lengthMs;
    SoundEvent e;
    e.kind = SoundEvent::Kind::End;
    // The time it was due, not the time it was noticed.
    e.atMs = at;
    e.channel = Channel{id};
    e.name = p.name;
    e.offsetMs = p.lengthMs;
    events_.push_back(e);
    ended_.push_back(Channel{id});
  }
}

Channel RecordingPlayer::play(std::string_view name, double startMs, int repeats) {
  // Ends that came before this call must enter the log ahead of it; the other logging calls do the
  // same.
  catchUp();
  SoundEvent e;
  e.kind = SoundEvent::Kind::Play;
  e.atMs = nowMs();
  e.name = std::string(name);
  e.offsetMs = std::max(0.0, startMs);
  e.repeats = repeats;
  // An unknown name is still logged, but gets no playback and returns the empty channel.
  auto length = lengthsMs_.find(name);
  if (length != lengthsMs_.end()) {
    e.channel = Channel{nextId_++};
    Playback p;
    p.name = e.name;
    p.startedAt = e.atMs;
    p.lengthMs = length->second;
    // The event keeps the start as asked, while the playback is capped at the length. A start past
    // the end is therefore due at once and ends on the next catchUp().
    p.offsetMs = std::min(e.offsetMs, p.lengthMs);
    p.plays = std::max(1, repeats);
    playbacks_.emplace(e.channel.id, p);
  }
  events_.push_back(e);
  return e.channel;
}

void RecordingPlayer::stop(Channel channel) {
  catchUp();
  // Withdraws an end not collected yet, as Mixer does. Its End event stays in the log.
  std::erase(ended_, channel);
  auto it = playbacks_.find(channel.id);
  if (it == playbacks_.end() || !it->second.playing) return;
  auto& p = it->second;
  p.playing = false;
  p.stoppedPosition = positionAt(p, nowMs());
  SoundEvent e;
  e.kind = SoundEvent::Kind::Stop;
  e.atMs = nowMs();
  e.channel = channel;
  e.name = p.name;
  e.offsetMs = p.stoppedPosition;
  events_.push_back(e);
}

void RecordingPlayer::stopAll() {
  catchUp();
  ended_.clear();
  for (auto& [id, p] : playbacks_) {
    if (!p.playing) continue;
    p.playing = false;
    p.stoppedPosition = positionAt(p, nowMs());
  }
  // One event stands for the whole call, even when nothing was playing; no separate Stop events
  // are written.
  SoundEvent e;
  e.kind = SoundEvent::Kind::StopAll;
  e.atMs = nowMs();
  events_.push_back(e);
}

bool RecordingPlayer::isPlaying(Channel channel) const {
  catchUp();
  auto it = playbacks_.find(channel.id);
  return it != playbacks_.end() && it->second.playing;
}

double RecordingPlayer::positionMs(Channel channel) const {
  catchUp();
  auto it = playbacks_.find(channel.id);
  if (it == playbacks_.end()) return 0;
  return it->second.playing ? positionAt(it->second, nowMs()) : it->second.stoppedPosition;
}

void RecordingPlayer::setVolume(Channel channel, double volume) {
  catchUp();
  auto it = playbacks_.find(channel.id);
  if (it == playbacks_.end() || !it->second.playing) return;
  it->second.volume = clampVolume(volume);
  SoundEvent e;
  e.kind = SoundEvent::Kind::Volume;
  e.atMs = nowMs();
  e.channel = channel;
  e.name = it->second.name;
  e.volume = it->second.volume;
  events_.push_back(e);
}

void RecordingPlayer::setMasterVolume(double volume) {
  catchUp();
  master_ = clampVolume(volume);
  SoundEvent e;
  e.kind = SoundEvent::Kind::MasterVolume;
  e.atMs = nowMs();
  e.volume = master_;
  events_.push_back(e);
}

std::vector<Channel> RecordingPlayer::collectEnded() {
  catchUp();
  std::vector<Channel> out;
  // The swap empties ended_, so each end is handed out once.
  out.swap(ended_);
  return out;
}

const std::vector<SoundEvent>& RecordingPlayer::events() const {
  catchUp();
  return events_;
}

std::vector<std::string> RecordingPlayer::describe() const {
  std::vector<std::string> out;
  for (const auto& e : events()) out.push_back(e.describe());
  return out;
}

std::vector<std::string> RecordingPlayer::playingNames() const {
  catchUp();
  std::vector<std::string> out;
  // Ids grow with each start and the map is ordered by id, which gives the order of starting.
  for (const auto& [id, p] : playbacks_)
    if (p.playing) out.push_back(p.name);
  return out;
}

// Needs no catchUp(), because an ended playback keeps its last volume. An unknown channel gives 0.
double RecordingPlayer::volume(Channel channel) const {
  auto it = playbacks_.find(channel.id);
  return it == playbacks_.end() ? 0.0 : it->second.volume;
}

}  // namespace fry::audio
