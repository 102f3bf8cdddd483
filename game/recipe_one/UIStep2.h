#pragma once
#include <string>

#include "game/recipe_one/StepScene.h"

namespace frybloom {

// Step two: milk, sugar, butter and salt go into the bowl in that order, then the mixer.
class UIStep2 : public StepScene {
 public:
  static constexpr double MIXING_MS = 1500;

 protected:
  void setUp() override;

 private:
  void start();
  // Arms `item`; once it is dropped on the bowl, `onDrop` runs.
  void armItem(const std::string& item, int cursorFrame, std::function<void()> onDrop);
  void showPouring(const std::string& name);
  void hide(const std::string& name);
  void mixerDropped();
  void mixingDone();
};

}  // namespace frybloom
