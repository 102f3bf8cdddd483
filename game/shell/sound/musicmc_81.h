#pragma once
#include "runtime/assets/Library.h"
#include "runtime/display/Clip.h"

namespace frybloom {

// The music toggle in the corner of the screen: on its first frame it hands its inner two-frame clip
// `music_mc` to SoundCtrl and gives it the button effect.
class musicmc_81 : public fry::Clip {
 public:
  static constexpr const char* SYMBOL = "musicmc_81";
  void onBuilt() override;
};

// Registers the music toggle's class and sends the library's frame-action sounds to the "games"
// channel. Called once from the game's symbol registration.
void registerSoundSymbols(fry::Library& library);

}  // namespace frybloom
