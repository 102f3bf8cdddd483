#pragma once
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace fry::soundgen {

struct SoundRecipe {
  std::string name;  // the asset name the game plays it by
  Track (*make)();
};

Track backgroundTune();  // SOUND_BG: 32 s, loops
Track successJingle();   // goodsound
Track softPop();         // click
Track handMixer();       // jiaosound: 3 s, loops
Track clockTicking();    // didasound: 2 s, loops
Track timerDing();       // timesound
Track fryingSizzle();    // oil: 4 s, loops
Track brushSwish();      // pensound

const std::vector<SoundRecipe>& soundRecipes();

}  // namespace fry::soundgen
