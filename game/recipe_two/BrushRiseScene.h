#pragma once
#include "game/recipe_two/RecipeTwoScene.h"

namespace frybloom {

// "game3": the bowl is brushed with oil (four presses), the batter is poured in, the bowl is tapped
// through its stages, and the dough rises under a ticking clock.
class 元件68_330 : public RecipeTwoScene {
 public:
  static constexpr double OIL_PER_PRESS = 0.3;
  static constexpr double CLOCK_DROP = 500;
  static constexpr double CLOCK_LEAVE = 800;
  static constexpr double RISEN_SCALE = 1.5;

 protected:
  void startScene() override;

 private:
  void brushTaken();
  void brushed();
  void pourTaken();
  void pourReleased();
  void poured();
  void bowlTapped();
  void clockLanded();
  void clockDone();

  fry::Handle boxPress_, boxClick_;
  double px_ = 0, py_ = 0;  // home of the pouring clip in the bowl
};

}  // namespace frybloom
