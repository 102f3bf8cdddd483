/*
 * Routes the root's sound requests through one replaceable set of functions, shared by the whole
 * process and filled with the defaults on first use.
 */
#include "game/shell/ShellSound.h"

#include "game/shell/sound/SoundCtrl.h"
#include "game/shell/sound/SoundService.h"

namespace frybloom {
namespace {
ShellSound::Hooks defaults() {
  ShellSound::Hooks h;
  // The first get_instance() starts the music, so it is called inside the hook and not while the
  // defaults are built.
  h.playMusic = [] { SoundCtrl::get_instance().playSound(); };
  h.stopMusic = [] { SoundCtrl::get_instance().stopSound(); };
  h.stopAll = [] { SoundService::instance().stopAll(); };
  return h;
}
ShellSound::Hooks& current() {
  static ShellSound::Hooks h = defaults();
  return h;
}
}  // namespace

void ShellSound::setHooks(Hooks h) { current() = std::move(h); }
void ShellSound::useDefaults() { current() = defaults(); }
const ShellSound::Hooks& ShellSound::hooks() { return current(); }

void ShellSound::playMusic() {
  // An empty hook makes the request do nothing.
  if (current().playMusic) current().playMusic();
}
void ShellSound::stopMusic() {
  if (current().stopMusic) current().stopMusic();
}
void ShellSound::stopAll() {
  if (current().stopAll) current().stopAll();
}

}  // namespace frybloom
