#include "game/recipe_one/UIStep4.h"

#include "runtime/display/Stage.h"

namespace frybloom {
namespace {
constexpr fry::Point kArrowAtBasin{142, -71};
constexpr NextSlide kNext{704, 454, 700};

constexpr kit::ClipReset kResets[] = {
    {"d1", 1, kit::kHidden},
    {"d2", 1, kit::kHidden},
    {"box_mc", 1},
    {"draw_mc", kit::kAsIs, kit::kHidden},
    {"cursor_mc", 1},
};

constexpr kit::Entrance kEntrance[] = {
    {.part = "bow1", .fromX = -176.7, .toX = -210, .fromY = 107.2, .toY = 113},
    {"bow2", 733, -115, 0.3},
    {"spawn_mc", 831, -16.85, 0.7},
    {"box_mc", 992, 144, 0.9},
};

const UIStep4::Bowl kBowls[] = {
    // item  frame  arrow at it  picked up on  pouring  pouring done  then the basin
    {"bow1", 1, std::nullopt, Trigger::Press, "d1", "Drop1Complete", &fry::Clip::nextFrame},
    {"bow2", 2, fry::Point{-115, -112}, Trigger::Tap, "d2", "Drop2Complete", &fry::Clip::play},
};
}  // namespace

void UIStep4::setUp() {
  reset(kResets);
  // A quick stroke can end while the bowls' dough is still mixing: the basin then stirs on from its
  // mixed frame instead of stopping there for good.
  basin_->addFrameScript(MIXED_FRAME, [this] {
    if (stirredEarly_) basin_->play();
  });
  placeNext(kNext);
  enter(kEntrance, [this] {
    kit::playRows<Bowl>(kBowls, [this](const Bowl& row, kit::Next next) { pour(row, next); },
                        [this] { offerSpoon(); });
  });
}

void UIStep4::pour(const Bowl& row, kit::Next next) {
  offer({.item = row.item, .frame = row.frame, .target = *basin_, .dropArrow = kArrowAtBasin, .arrow = row.arrow,
         .trigger = row.trigger, .onDrop = [this, &row, next] {
           fry::Clip& pouring = clip(row.pouring);
           once(pouring, row.done, [this, &row, &pouring, next] {
             pouring.setVisible(false);
             ((*basin_).*row.basin)();
             next();
           });
           playFrom1(pouring);
         }});
}

void UIStep4::offerSpoon() {
  setArrow(-33, 116, true);
  arm(*spoon_, [this] { stir(); }, Trigger::Press);
}

void UIStep4::stir() {
  cursorClip().gotoAndStop(3);
  spoon_->setVisible(false);
  hideArrow();
  carry(3);
  stirArea_->setVisible(true);
  once(*stirArea_, DrawLineAction::DRAW_COMPLETE, [this] { stirred(); });
  stirArea_->start();
}

void UIStep4::stirred() {
  stirArea_->setVisible(false);
  release();
  if (basin_->currentFrame() < MIXED_FRAME) stirredEarly_ = true;
  once(*basin_, "StirComplete", [this] {
    slideX(*rubHint_, 246, 0, [this] {
      if (stage()) moves_ = stage()->on(fry::ev::MOUSE_MOVE, [this](fry::Event&) { kneadMove(); });
    });
  });
  if (!stirredEarly_) basin_->play();
}

// Every move counts, pressed or not: rubbing and hovering both knead.
void UIStep4::kneadMove() {
  if (++count < MOVES_PER_FRAME) return;
  count = 0;
  basin_->nextFrame();
  if (basin_->currentFrame() < basin_->totalFrames()) return;
  moves_.cancel();
  finish();
}

void UIStep4::finish() {
  slideX(*rubHint_, 581);
  showNext(kNext, [this] { changeScene("step5"); });
}

}  // namespace frybloom
