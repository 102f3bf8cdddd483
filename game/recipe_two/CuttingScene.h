#pragma once
#include <memory>

#include "game/recipe_two/FruitCutControl.h"
#include "game/recipe_two/RecipeTwoScene.h"

namespace frybloom {

// "game6": the board is floured, the dough is lifted out of its covered bowl onto it, and the knife cuts
// it along four guide lines, each watched by its own FruitCutControl.
class step6_381 : public RecipeTwoScene {
 public:
  static constexpr int LINES = 4;
  static constexpr int MARKERS_PER_LINE = 2;
  static constexpr double COVER_LIFT = 600;

  int lineID() const { return lineID_; }
  const FruitCutControl* cutter() const { return fc_.get(); }

 protected:
  void startScene() override;

 private:
  void offerFlour();
  void flourTaken();
  void flourDropped();
  void bowlTaken();
  void doughDropped();
  void knifeTaken();
  void armLine(bool strokeUnderway);
  void lineCut();

  int lineID_ = 0;
  std::shared_ptr<FruitCutControl> fc_;
};

}  // namespace frybloom
