#pragma once
#include "game/recipe_one/StepScene.h"

namespace frybloom {

// Step four: both bowls poured into the basin, one stirring stroke, then kneading by rubbing the screen.
class UIStep4 : public StepScene {
 public:
  // Pointer moves per basin frame while kneading.
  static constexpr int MOVES_PER_FRAME = 10;
  // The basin's frame where the poured dough is mixed and the stirring starts.
  static constexpr int MIXED_FRAME = 11;
  int count = 0;

 protected:
  void setUp() override;

 private:
  void start();
  void pourFirst();
  void pourSecond();
  void stirBasin();
  void stirred();
  void startKneading();
  void kneadMove();
  void finish();

  fry::ListenerId pourDone_ = 0;
  fry::ListenerId drawDone_ = 0;
  fry::ListenerId stirDone_ = 0;
  fry::ListenerId moves_ = 0;
  bool stirredEarly_ = false;
};

}  // namespace frybloom
