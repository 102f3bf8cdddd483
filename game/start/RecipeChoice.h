#pragma once
#include "runtime/display/Clip.h"

namespace frybloom {

// The recipe choice: two cards slide in from the sides, the title grows in, and the card the player
// presses (at once, even while they slide in) grows to the centre before the chosen recipe's first scene.
class 元件40_270 : public fry::Clip {
 public:
  static constexpr double CARD_OFFSET = 800;
  static constexpr double MARKER_X1 = -252, MARKER_X2 = 273;

  void onBuilt() override;
  int nowID = 0;
  // True once the cards listen for presses.
  bool takingPresses() const { return !cardListeners_.empty(); }

 private:
  void setUp();
  void enterCard(fry::Node& card, double restX, double lean, double startDelay);
  void listenCards();
  void over(int id);
  void pressed(int id);
  fry::Node& card(int id) const;

  double rest1_ = 0, rest2_ = 0;
  std::vector<fry::Handle> cardListeners_;
};

}  // namespace frybloom
