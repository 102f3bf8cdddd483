#pragma once
#include "game/recipe_one/StepScene.h"

namespace frybloom {

// Step one: two eggs cracked into the bowl, one after the other, then the hand mixer beats them.
class UIStep1 : public StepScene {
 public:
  static constexpr double MIXING_MS = 2000;

 protected:
  void setUp() override;

 private:
  void start();
  void armEgg(const char* name);
  void eggDropped();
  void armMixer();
  void mixerDropped();
  void mixingDone();
};

}  // namespace frybloom
