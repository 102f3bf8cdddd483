#pragma once
#include "game/recipe_one/StepScene.h"

namespace frybloom {

// Step two: milk, sugar, butter and salt go into the bowl in that order, then the mixer.
class UIStep2 : public StepScene {
 public:
  static constexpr double MIXING_MS = 1500;

  // One ingredient: offered with the arrow at it (none: where the arrow already is), carried as `frame`,
  // poured by its clip; the bowl shows one more frame on the drop, or at the pouring's `fills` event;
  // `done` ends the pouring.
  struct Ingredient {
    const char* item;
    int frame;
    std::optional<fry::Point> arrow;
    const char* pouring;
    const char* fills;
    const char* done;
    const char* sound;
  };

 protected:
  void setUp() override;

 private:
  void pour(const Ingredient& row, kit::Next next);
  void mix();

  kit::Part<fry::Clip> bowl_{*this, "bow_mc"};
};

}  // namespace frybloom
