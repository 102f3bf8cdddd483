#pragma once
#include "game/recipe_one/StepScene.h"

namespace frybloom {

// Step three: flour, two spoonfuls of yeast scooped from the tin, vanilla, then one stirring stroke.
class UIStep3 : public StepScene {
 protected:
  void setUp() override;

 private:
  void start();
  void flourDone();
  void listenYeastTin();
  void scooped();
  void spoonFilled();
  void spoonEmptiedInBowl();
  void vanillaDone();
  void stirred();

  fry::ListenerId tinTap_ = 0;
  fry::ListenerId bowlTap_ = 0;
  fry::ListenerId drawDone_ = 0;
};

}  // namespace frybloom
