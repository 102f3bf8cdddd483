#pragma once
#include "game/recipe_one/DrawLineAction.h"
#include "game/recipe_one/StepScene.h"

namespace frybloom {

// Step four: both bowls poured into the basin, one stirring stroke, then kneading by rubbing the screen.
class UIStep4 : public StepScene {
 public:
  // Pointer moves per basin frame while kneading.
  static constexpr int MOVES_PER_FRAME = 10;
  // The basin's frame where the poured dough is mixed and the stirring starts.
  static constexpr int MIXED_FRAME = 11;
  int count = 0;

  // One small bowl poured into the basin: offered (the arrow at it when given) for `trigger`, carried as
  // `frame`, poured by its clip until `done`; then the basin takes its next frame or plays on.
  struct Bowl {
    const char* item;
    int frame;
    std::optional<fry::Point> arrow;
    Trigger trigger;
    const char* pouring;
    const char* done;
    void (fry::Clip::*basin)();
  };

 protected:
  void setUp() override;

 private:
  void pour(const Bowl& row, kit::Next next);
  void offerSpoon();
  void stir();
  void stirred();
  void kneadMove();
  void finish();

  kit::Part<fry::Clip> basin_{*this, "box_mc"};
  kit::Part<fry::Node> spoon_{*this, "spawn_mc"};
  kit::Part<fry::Node> rubHint_{*this, "mouseDemo_mc"};
  kit::Part<DrawLineAction> stirArea_{*this, "draw_mc"};
  fry::Handle moves_;
  bool stirredEarly_ = false;
};

}  // namespace frybloom
