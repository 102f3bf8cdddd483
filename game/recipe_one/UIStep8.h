#pragma once
#include <string>

#include "game/recipe_one/StepScene.h"

namespace frybloom {

// Step eight: oil into the pan, the stove on, the four donuts into the pan with the tongs, flipped and
// taken out in the order 1 to 4, the stove off, then the level change to the decoration step.
class UIStep8 : public StepScene {
 public:
  static constexpr int DONUTS = 4;
  // Pauses, in frames.
  static constexpr int STEAM_AFTER = 40;
  static constexpr int BUBBLES_AFTER = 30;
  static constexpr int FRYING_PAUSE = 50;
  int dId = 0;

 protected:
  void setUp() override;

 private:
  void oilPoured();
  void stoveOn();
  void tongsTaken();
  void intoPan(int n);
  void flip(int n);
  void outOfPan(int n);
  void allOut();
  void stoveOff();
  static std::string named(const char* group, int n) { return std::string(group) + ".d" + std::to_string(n); }

  kit::Part<fry::Node> tray_{*this, "disk_mc"};
  kit::Part<fry::Node> stove_{*this, "stove_mc"};
  kit::Part<fry::Clip> fire_{*this, "stove_mc.fire_mc"};
  kit::Part<fry::Node> heat_{*this, "stove_mc.steam_mc"};
  kit::Part<fry::Node> onSwitch_{*this, "stove_mc.switch_mc"};
  kit::Part<fry::Node> offSwitch_{*this, "stove_mc.off_mc"};
  kit::Part<fry::Node> oil_{*this, "oil_mc"};
  kit::Part<fry::Node> bubbles_{*this, "oilPaoPao_mc"};
  kit::Part<fry::Node> steam_{*this, "steam_mc"};
  kit::Part<fry::Clip> pouring_{*this, "dropOil_mc"};
  kit::Part<fry::Node> tongs_{*this, "cramp_mc"};
};

}  // namespace frybloom
