#pragma once
#include "game/recipe_one/DrawLineAction.h"
#include "game/recipe_one/StepScene.h"

namespace frybloom {

// Step three: flour, two spoonfuls of yeast scooped from the tin, vanilla, then one stirring stroke.
class UIStep3 : public StepScene {
 protected:
  void setUp() override;

 private:
  void flourDone();
  void offerTin();
  void scooped();
  void spoonFilled();
  void spoonEmptiedInBowl();
  void vanillaDone();
  void stirred();

  kit::Part<fry::Clip> bowl_{*this, "bow_mc"};
  kit::Part<fry::Clip> tin_{*this, "box2"};
  kit::Part<fry::Node> spoon_{*this, "spawn_mc"};
  kit::Part<fry::Clip> scooping_{*this, "d1"};
  kit::Part<DrawLineAction> stirArea_{*this, "draw_mc"};
};

}  // namespace frybloom
