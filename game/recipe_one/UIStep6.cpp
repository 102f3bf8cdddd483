/*
 * Chains the step through drop and tap callbacks: flour box to board, two actions on the basin,
 * the pin, then the strokes. The dough and the stroke clip advance one frame per stroke, while
 * drawStep says which stroke is due. A single listener on the stroke clip hears the bubbling
 * report of each area in turn.
 */
#include "game/recipe_one/UIStep6.h"

namespace frybloom {
namespace {
constexpr NextSlide kNext{381, 184.5, 380};

constexpr kit::ClipReset kResets[] = {
    {"box_mc", 1},
    {"flour_mc", kit::kAsIs, kit::kHidden},
    {"draw_mc", 1, kit::kHidden},
    {"dough_mc", 1, kit::kHidden},
    {"cursor_mc", 1},
};

constexpr kit::Entrance kEntrance[] = {
    {.part = "box_mc", .fromX = -350, .toX = -352, .fromY = 102.55, .toY = -120, .fromScale = 1.4, .toScale = 1},
    {"rollingPin_mc", 488, -533, 0.3},
    {"panel_mc", 806, -215, 0.7},
    {"flourBox_mc", 908, -114, 0.9},
};
}  // namespace

void UIStep6::setUp() {
  reset(kResets);
  placeNext(kNext);
  enter(kEntrance, [this] {
    offer({.item = "flourBox_mc", .frame = 1, .target = *board_, .dropArrow = {-215, -82},
           .onDrop = [this] { flourDusted(); }});
  });
}

// The first tap on the basin takes the lid off; the second takes the dough out.
void UIStep6::flourDusted() {
  flour_->setVisible(true);
  setArrow(-347, -250, true);
  // The basin is armed again from inside its own tap, and the arrow stays at it until the dough is
  // picked up.
  arm(*basin_, [this] {
    basin_->nextFrame();
    offer({.item = *basin_, .frame = 2, .target = *board_, .dropArrow = {-208, -100},
           .onDrop = [this] { doughOnBoard(); }});
  });
}

void UIStep6::doughOnBoard() {
  dough_->setVisible(true);
  setArrow(-528, -64, true);
  arm(*pin_, [this] { startRolling(); });
}

void UIStep6::startRolling() {
  pin_->setVisible(false);
  carry(3);
  hideArrow();
  strokes_->setVisible(true);
  drawStep = 1;
  strokeListener_ = strokes_->on(
      DrawLineAction::DRAW_COMPLETE, [this](fry::Event&) { stroked(); });
  area(1).start();
}

// Only the area of the stroke in progress is on the clip's frame, and only it is armed.
void UIStep6::stroked() {
  // After stroke two drawStep is 3 and the pin turns to 37 degrees; after stroke three it is 4 and
  // the pin turns to -37. After stroke four it is 5, past STROKES, and rolling ends.
  ++drawStep;
  dough_->nextFrame();
  strokes_->nextFrame();
  if (strokes_->currentFrame() <= STROKES) area(drawStep).start();
  if (drawStep == 3) cursorClip().setRotation(PIN_TURN);
  if (drawStep == 4) cursorClip().setRotation(-PIN_TURN);
  if (drawStep <= STROKES) return;
  strokeListener_.cancel();
  release();
  showNext(kNext, [this] { changeScene("step7"); });
}

}  // namespace frybloom
