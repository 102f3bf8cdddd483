#pragma once
#include "game/recipe_one/StepScene.h"

namespace frybloom {

// Step five: the basin is covered, a clock drops in and ticks while the dough rises under the lid.
class UIStep5 : public StepScene {
 public:
  static constexpr double CLOCK_UP_Y = -344;
  static constexpr double CLOCK_DOWN_Y = 105.7;

 protected:
  void setUp() override;

 private:
  void covered();
  void clockLanded();
  void showRise();
  void timeUp();
  // The risen dough lives on the basin's covered frame.
  fry::Node& risenDough() const { return part("box_mc.d1"); }

  kit::Part<fry::Clip> basin_{*this, "box_mc"};
  kit::Part<fry::Clip> clock_{*this, "clock_mc"};
  bool rising_ = false;
};

}  // namespace frybloom
