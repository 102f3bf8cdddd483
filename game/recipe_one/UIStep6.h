#pragma once
#include <string>

#include "game/recipe_one/DrawLineAction.h"
#include "game/recipe_one/StepScene.h"

namespace frybloom {

// Step six: flour on the board, the dough out of the basin (lid off, then the dough), four strokes of the
// rolling pin.
class UIStep6 : public StepScene {
 public:
  static constexpr int STROKES = 4;
  static constexpr double PIN_TURN = 37;  // degrees, for strokes three and four
  // The stroke in progress, 1 to 4; 5 when all are done.
  int drawStep = 0;

 protected:
  void setUp() override;

 private:
  void flourDusted();
  void doughOnBoard();
  void startRolling();
  void stroked();
  DrawLineAction& area(int n) const { return part<DrawLineAction>("draw_mc.draw" + std::to_string(n)); }

  kit::Part<fry::Clip> basin_{*this, "box_mc"};
  kit::Part<fry::Node> board_{*this, "panel_mc"};
  kit::Part<fry::Node> flour_{*this, "flour_mc"};
  kit::Part<fry::Clip> dough_{*this, "dough_mc"};
  kit::Part<fry::Clip> strokes_{*this, "draw_mc"};
  kit::Part<fry::Node> pin_{*this, "rollingPin_mc"};
  fry::Handle strokeListener_;
};

}  // namespace frybloom
