/*
 * Plays named sounds through an attached player and hands each caller a channel to control its
 * playback. The service keeps weak references to channels by player handle; on each frame it
 * collects the ended handles and dispatches SOUND_COMPLETE on the channels still alive.
 */
#include "game/shell/sound/SoundService.h"

#include "runtime/base/Log.h"

namespace frybloom {

fry::audio::SoundPlayer* SoundChannel::livePlayer() const {
  // A channel of a player since replaced talks to nobody.
  return player_ && player_ == SoundService::instance().player() ? player_ : nullptr;
}

bool SoundChannel::isPlaying() const {
  auto* p = livePlayer();
  return p && p->isPlaying(handle_);
}

double SoundChannel::position() const {
  auto* p = livePlayer();
  return p ? p->positionMs(handle_) : 0.0;
}

void SoundChannel::stop() {
  if (auto* p = livePlayer()) {
    p->stop(handle_);
    SoundService::instance().forget(handle_);
  }
}

void SoundChannel::setVolume(double volume) {
  if (volume == volume_) return;
  volume_ = volume;
  if (auto* p = livePlayer()) p->setVolume(handle_, volume);
}

SoundService& SoundService::instance() {
  // Never torn down: channels may still reach it while the process ends.
  static SoundService* service = new SoundService();
  return *service;
}

SoundService::SoundService() {
  frame_ = on(fry::ev::ENTER_FRAME, [this](fry::Event&) { deliverEnds(); });
}

void SoundService::attach(fry::audio::SoundPlayer* player) {
  player_ = player;
  // Handles belong to the player that issued them, so channels of the previous one get no
  // completion event.
  waiting_.clear();
}

std::shared_ptr<SoundChannel> SoundService::play(const std::string& name, double startMs, int loops) {
  auto channel = std::make_shared<SoundChannel>();
  channel->name_ = name;
  // Callers get a channel even with no player or an unknown name; it is silent and never
  // completes.
  if (!player_) return channel;
  channel->player_ = player_;
  channel->handle_ = player_->play(name, startMs, loops);
  if (!channel->handle_) {
    fry::debugLog("[Sound] no sound named \"" + name + "\"");
    return channel;
  }
  waiting_[channel->handle_] = channel;
  return channel;
}

void SoundService::stopAll() {
  if (player_) player_->stopAll();
  // With its entry gone, a stopped sound sends no SOUND_COMPLETE, so music that restarts on
  // completion stays off.
  waiting_.clear();
}

void SoundService::deliverEnds() {
  if (!player_) return;
  for (fry::audio::Channel ended : player_->collectEnded()) {
    auto it = waiting_.find(ended);
    if (it == waiting_.end()) continue;
    auto channel = it->second.lock();
    // Erased before the dispatch because a listener may call play() at once, as SoundCtrl does to
    // repeat its music, and that adds to the same map.
    waiting_.erase(it);
    if (!channel) continue;
    fry::Event e(SoundChannel::SOUND_COMPLETE);
    channel->dispatch(e);
  }
}

}  // namespace frybloom
