#include "game/shell/ShellSound.h"

namespace frybloom {
namespace {
ShellSound::Hooks& current() {
  static ShellSound::Hooks h;
  return h;
}
}  // namespace

void ShellSound::setHooks(Hooks h) { current() = std::move(h); }
const ShellSound::Hooks& ShellSound::hooks() { return current(); }

void ShellSound::playMusic() {
  if (current().playMusic) current().playMusic();
}
void ShellSound::stopMusic() {
  if (current().stopMusic) current().stopMusic();
}
void ShellSound::stopAll() {
  if (current().stopAll) current().stopAll();
}

}  // namespace frybloom
