#pragma once
#include <string>

#include "game/recipe_two/RecipeTwoScene.h"

namespace frybloom {

// "game8": oil is poured into the pot and heated, four donuts are dropped in, turned, lifted onto the
// plate, and the stove goes off; the next button ends recipe two with the level change.
class game8_418 : public RecipeTwoScene {
 public:
  static constexpr int DONUTS = 4;
  static constexpr double HEAT_SECONDS = 3;
  static constexpr double PAUSE_SECONDS = 3;
  static constexpr int FRYING_LOOPS = 1000;

 protected:
  void startScene() override;

 private:
  std::string donutName() const { return "m" + std::to_string(id_); }
  fry::Clip& donut(const char* holder) const;

  void bottleTaken();
  void bottleReleased();
  void oilPoured();
  void stoveOn();
  void offerDonut();
  void donutTaken();
  void donutReleased();
  void offerTool(void (game8_418::*then)());
  void toolForTurning();
  void offerTurn();
  void turned();
  void toolForLifting();
  void offerLift();
  void lifted();
  void liftReleased();
  void allOnThePlate();
  void stoveOff();
  void landIn(fry::Node& n);

  int id_ = 0;
  double dx_ = 0, dy_ = 0;  // home of the carried object
};

// The pour-oil clip: on its sixth frame the oil in the pot starts rising.
class 倒油复制_435 : public fry::Clip {
 public:
  static constexpr int OIL_FRAME = 6;
  void onBuilt() override;
};

}  // namespace frybloom
