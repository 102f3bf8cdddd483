/*
 * Plays the egg and mixer step as a chain of offers, each drop starting an animation whose end
 * leads to the next offer. The bowl's frame is the only progress counter: it starts at 1, and each
 * cracked egg moves it on. Mixing adds one frame at its start and one at its end, then the next
 * button appears.
 */
#include "game/recipe_one/UIStep1.h"

#include "game/shell/sound/SoundPlayControl.h"

namespace frybloom {
namespace {
constexpr fry::Point kArrowAtBowl{-194, -170};
constexpr NextSlide kNext{760, 333.5, 660};

constexpr kit::ClipReset kResets[] = {
    {"bow_mc", 1},
    {"cursor_mc", 1},
    {"eggMotion_mc", 1, kit::kHidden},
    {"dmixer_mc", kit::kAsIs, kit::kHidden},
};

constexpr kit::Entrance kEntrance[] = {
    {"bow_mc", -746, -192.45},
    {"eggs_mc", 1035, 78.6},
    {"mixer_mc", 1133, 176.9},
};
}  // namespace

void UIStep1::setUp() {
  reset(kResets);
  placeNext(kNext);
  enter(kEntrance, [this] { offerEgg(*egg2_, std::nullopt); });
}

void UIStep1::offerEgg(fry::Node& egg, std::optional<fry::Point> arrowAt) {
  offer({.item = egg, .frame = 1, .target = *bowl_, .dropArrow = kArrowAtBowl, .arrow = arrowAt, .onDrop = [this] {
           once(*this, "EggDrop", [this] { eggDropped(); });
           playFrom1(*cracking_);
         }});
}

// The bowl's frame tells which egg comes next.
void UIStep1::eggDropped() {
  // The first egg takes the bowl from frame 1 to 2, so the other egg is offered; the second takes
  // it to 3, which brings the mixer.
  bowl_->nextFrame();
  if (bowl_->currentFrame() == 2) return offerEgg(*egg1_, fry::Point{104, -63});
  offer({.item = "mixer_mc", .frame = 2, .target = *bowl_, .dropArrow = kArrowAtBowl, .arrow = fry::Point{209, -242},
         .onDrop = [this] { mix(); }});
}

void UIStep1::mix() {
  mixing_->setVisible(true);
  beaters_->play();
  bowl_->nextFrame();
  playFor({SoundPlayControl::WARN, "jiaosound", 10, MIXING_MS}, [this] {
    mixing_->setVisible(false);
    beaters_->stop();
    bowl_->nextFrame();
    showNext(kNext, [this] { advanceRootFrame(); });
  });
}

}  // namespace frybloom
