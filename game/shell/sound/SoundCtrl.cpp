#include "game/shell/sound/SoundCtrl.h"

namespace frybloom {

SoundCtrl* SoundCtrl::instance_ = nullptr;

SoundCtrl& SoundCtrl::get_instance() {
  if (!instance_) instance_ = new SoundCtrl();  // kept for the run
  return *instance_;
}

void SoundCtrl::resetForTests() {
  delete instance_;
  instance_ = nullptr;
}

SoundCtrl::SoundCtrl() { startMusic(0); }

SoundCtrl::~SoundCtrl() {
  forgetPlayback();
  tapListener_.cancel();
}

fry::Clip* SoundCtrl::mc() const { return dynamic_cast<fry::Clip*>(mc_.lock().get()); }

void SoundCtrl::startMusic(double fromMs) {
  // One music playback at most: a second start without a stop in between would leave the first
  // playing where nothing can stop it.
  if (channel_) {
    channel_->stop();
    forgetPlayback();
  }
  channel_ = SoundService::instance().play(sd_, fromMs);
  endListener_ = channel_->on(SoundChannel::SOUND_COMPLETE, [this](fry::Event&) { sd_comp(); });
}

void SoundCtrl::forgetPlayback() {
  endListener_.cancel();
  channel_.reset();
}

void SoundCtrl::sd_comp() {
  // Always again from the beginning, also after a resume from the middle.
  forgetPlayback();
  startMusic(0);
}

void SoundCtrl::playSound() { startMusic(0); }

void SoundCtrl::stopSound() {
  if (!channel_) return;
  channel_->stop();
  forgetPlayback();
}

void SoundCtrl::set_mc(fry::Clip* clip) {
  if (!clip || clip == mc()) return;
  tapListener_.cancel();
  mc_ = clip->weak();
  showSwitch();
  tapListener_ = clip->on(fry::ev::CLICK, [this](fry::Event&) { onToggleTap(); });
  if (hasSound_ && !channel_) startMusic(0);
}

void SoundCtrl::onToggleTap() {
  if (hasSound_) {
    if (channel_) {
      position_ = channel_->position();
      stopSound();
    }
  } else {
    startMusic(position_);
  }
  hasSound_ = !hasSound_;
  showSwitch();
}

void SoundCtrl::showSwitch() {
  if (auto* clip = mc()) clip->gotoAndStop(hasSound_ ? 1 : 2);
}

}  // namespace frybloom
