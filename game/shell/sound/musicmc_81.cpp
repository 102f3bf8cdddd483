/*
 * Connects the music toggle to the music control once its first frame runs, and lets the library
 * create the toggle and play sounds by name.
 */
#include "game/shell/sound/musicmc_81.h"

#include "game/shell/BubbleBtns.h"
#include "game/shell/sound/SoundCtrl.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/base/Log.h"

namespace frybloom {

void musicmc_81::onBuilt() {
  addFrameScript(1, [this] {
    auto* inner = child<fry::Clip>("music_mc");
    if (!inner) {
      // A toggle without its inner clip is logged and left inert; the game goes on.
      fry::debugLog("[Sound] musicmc_81 has no clip music_mc");
      return;
    }
    SoundCtrl::get_instance().set_mc(inner);
    BubbleBtns::attachTo(*inner);
  });
}

void registerSoundSymbols(fry::Library& library) {
  library.registerClass(musicmc_81::SYMBOL, [] { return std::make_shared<musicmc_81>(); });
  library.setSoundPlayer([](const std::string& name) { SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, name); });
}

}  // namespace frybloom
