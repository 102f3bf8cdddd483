#pragma once
#include <string>

#include "game/recipe_one/StepScene.h"

namespace frybloom {

// Step seven: four donuts cut from the sheet along their guides, their holes punched, and each laid on
// the tray, always in the order 1 to 4.
class UIStep7 : public StepScene {
 public:
  static constexpr int DONUTS = 4;
  // How near the cutter must come to the guide's centre for a cut (less than this).
  static constexpr double CUT_REACH = 30;
  int dId = 0;

 protected:
  void setUp() override;

 private:
  void cutterTaken();
  void cutTest(fry::Event& e);
  void punch(int n);
  void lay(int n);
  fry::Point guideAt(int n) const;
  static std::string named(const char* group, char letter, int n) {
    return std::string(group) + "." + letter + std::to_string(n);
  }

  kit::Part<fry::Clip> sheet_{*this, "panel_mc"};
  kit::Part<fry::Node> tray_{*this, "disk_mc"};
  kit::Part<fry::Node> cutter_{*this, "model_mc"};
  fry::Handle presses_;
};

}  // namespace frybloom
