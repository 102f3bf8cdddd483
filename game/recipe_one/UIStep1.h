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
  void offerEgg(fry::Node& egg, std::optional<fry::Point> arrowAt);
  void eggDropped();
  void mix();

  kit::Part<fry::Clip> bowl_{*this, "bow_mc"};
  kit::Part<fry::Node> egg1_{*this, "eggs_mc.egg1"};
  kit::Part<fry::Node> egg2_{*this, "eggs_mc.egg2"};
  kit::Part<fry::Clip> cracking_{*this, "eggMotion_mc"};
  kit::Part<fry::Clip> mixing_{*this, "dmixer_mc"};
  kit::Part<fry::Clip> beaters_{*this, "dmixer_mc.mov"};
};

}  // namespace frybloom
