#pragma once
#include "game/recipe_two/LevelClip.h"

namespace frybloom {

// The bowl of "game1": the mixture and the whisk wait hidden until the stirring.
class 第一步的碗_276 : public MixingBowl {
 public:
  void onBuilt() override;
};

// The bowl of "game2": two mixer runs, each turning a group of ingredients into a mixture.
class 加料的碗_311 : public MixingBowl {
 public:
  void onBuilt() override;
  void initHun1() override;
  void initHun2() override;
};

// The jam pot of "game4".
class 元件75_351 : public MixingBowl {
 public:
  void onBuilt() override;
};

// The cream bowl of "game5".
class 元件39_369 : public MixingBowl {
 public:
  void onBuilt() override;
  void initHun1() override;
};

}  // namespace frybloom
