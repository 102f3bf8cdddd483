#pragma once
#include <string>

#include "game/recipe_two/RecipeTwoScene.h"

namespace frybloom {

// "game7": eight circles are cut out of the dough, four are filled from the bowl, covered with the other
// four, and pressed shut.
class game7_399 : public RecipeTwoScene {
 public:
  static constexpr int CIRCLES = 8;
  static constexpr int FILLED = 4;
  static constexpr double CUTTER_PARK_X = -277, CUTTER_PARK_Y = 64;

 protected:
  void startScene() override;

 private:
  fry::Clip& board(const char* con) const;
  fry::Clip& nth(const char* con, const std::string& prefix) const;

  void cutterTaken();
  void offerPlace();
  void placePressed();
  void cutDone();
  void spoonTaken();
  void offerBowl();
  void loaded();
  void filled();
  void fillDone();
  void offerCover();
  void coverTaken();
  void coverReleased();
  void coverPlaced();
  void offerPiece();
  void piecePressed();

  int id_ = 0;
};

}  // namespace frybloom
