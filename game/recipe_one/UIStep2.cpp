/*
 * Runs the ingredient step from a table: each row is offered, carried and poured by the same code,
 * and the mixer is offered after the last row. pour() calls `next` when a row's pouring ends,
 * which moves the table on. The bowl advances one frame per ingredient and two during mixing, so
 * its frames must follow the row order.
 */
#include "game/recipe_one/UIStep2.h"

#include "game/shell/sound/SoundPlayControl.h"

namespace frybloom {
namespace {
constexpr fry::Point kArrowAtBowl{-209, -115};
constexpr NextSlide kNext{707, 450, 707};
// Marks a row with no fill event: its bowl frame changes at the moment of the drop.
constexpr const char* kOnDrop = nullptr;

constexpr kit::ClipReset kResets[] = {
    {"cursor_mc", 1},
    {"dmilk_mc", 1},
    {"dmilk_mc", kit::kStopHere, kit::kHidden},
    {"dbutter_mc", kit::kStopHere, kit::kHidden},
    {"dsalt_mc", kit::kStopHere, kit::kHidden},
    {"dsugar_mc", kit::kStopHere, kit::kHidden},
    {"dmixer_mc", kit::kStopHere, kit::kHidden},
    {"bow_mc", 1},
};

constexpr kit::Entrance kEntrance[] = {
    {"milk_mc", 711, -50.6},
    {"butter_mc", 767, 5.6, 0.2},
    {"mixer_mc", 984, 222.6, 0.4},
    {"sugar_mc", 884, 122.8, 0.6},
    {"salt_mc", 979, 217.55, 0.8},
};

// Row order is the order of play. Milk has no arrow point because the entrance has just shown the
// arrow at its editor place.
const UIStep2::Ingredient kIngredients[] = {
    // item      frame  arrow at it       pouring       bowl fills on  pouring done      then
    {"milk_mc", 1, std::nullopt, "dmilk_mc", kOnDrop, "MilkComplete", "goodsound"},
    {"sugar_mc", 2, fry::Point{157, -74.65}, "dsugar_mc", "SugarDrop", "SugarComplete", nullptr},
    {"butter_mc", 3, fry::Point{5, -34}, "dbutter_mc", kOnDrop, "ButterComplete", nullptr},
    {"salt_mc", 4, fry::Point{234, -48}, "dsalt_mc", "SaltDrop", "SaltComplete", nullptr},
};
}  // namespace

void UIStep2::setUp() {
  reset(kResets);
  placeNext(kNext);
  enter(kEntrance, [this] {
    kit::playRows<Ingredient>(kIngredients, [this](const Ingredient& row, kit::Next next) { pour(row, next); },
                              [this] {
                                offer({.item = "mixer_mc", .frame = 5, .target = *bowl_, .dropArrow = kArrowAtBowl,
                                       .arrow = fry::Point{271, -166}, .onDrop = [this] { mix(); }});
                              });
  });
}

void UIStep2::pour(const Ingredient& row, kit::Next next) {
  // The handlers keep a reference to the row long after this call returns, so rows must outlive
  // the scene, as this constant table does.
  offer({.item = row.item, .frame = row.frame, .target = *bowl_, .dropArrow = kArrowAtBowl, .arrow = row.arrow,
         .onDrop = [this, &row, next] {
           fry::Clip& pouring = clip(row.pouring);
           // Milk changes the bowl from frame 1 to 2 on the drop, while sugar waits for
           // "SugarDrop" to change it from 2 to 3.
           if (row.fills)
             once(*this, row.fills, [this] { bowl_->nextFrame(); });
           else
             bowl_->nextFrame();
           once(*this, row.done, [&row, &pouring, next] {
             pouring.setVisible(false);
             next();
             if (row.sound) SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, row.sound);
           });
           // The clip starts after the listeners are in place, so an event from its first frames
           // is not missed.
           playFrom1(pouring);
         }});
}

void UIStep2::mix() {
  part("dmixer_mc").setVisible(true);
  bowl_->nextFrame();
  playFor({SoundPlayControl::WARN, "jiaosound", 100, MIXING_MS}, [this] {
    bowl_->nextFrame();
    part("dmixer_mc").setVisible(false);
    // The bowl slides away together with the button, and the scene changes once the button has
    // gone.
    showNext(kNext, [this] { changeScene("step3"); }, [this] { slideX(*bowl_, -664); });
  });
}

}  // namespace frybloom
