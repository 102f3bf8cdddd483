#include "game/recipe_one/UIStep3.h"

#include "runtime/display/Stage.h"

namespace frybloom {
namespace {
constexpr fry::Point kArrowAtBowl{-164, -130};
constexpr fry::Point kArrowAtTin{60, -46};
constexpr NextSlide kNext{685, 496, 685};

constexpr kit::ClipReset kResets[] = {
    {"cursor_mc", 1},
    {"bow_mc", 1},
    {"box2", 1},
    {"d1", 1, kit::kHidden},
    {"dbox1", 1, kit::kHidden},
    {"dbottle_mc", 1, kit::kHidden},
    {"draw_mc", kit::kAsIs, kit::kHidden},
};

constexpr kit::Entrance kEntrance[] = {
    {"box1", 1254, 231},
    {"bottle_mc", 1283, 262, 0.2},
    {"box2", 1088, 64.75, 0.4},
    {"bow_mc", 864, -161, 0.6},
    {"spawn_mc", 1072, 48.6, 0.8},
};

// The tin and the bowl take the spoon's taps one at a time; they show as buttons exactly while they do.
void takesTaps(fry::Node& n, bool on) {
  n.setMouseEnabled(on);
  n.setButtonMode(on);
}
}  // namespace

void UIStep3::setUp() {
  reset(kResets);
  placeNext(kNext);
  enter(kEntrance, [this] {
    offer({.item = "box1", .frame = 1, .target = *bowl_, .dropArrow = kArrowAtBowl, .onDrop = [this] {
             once(*this, "Box1Complete", [this] { flourDone(); });
             playFrom1(clip("dbox1"));
           }});
  });
}

void UIStep3::flourDone() {
  part("dbox1").setVisible(false);
  bowl_->nextFrame();
  setArrow(27.5, 80, true);
  arm(*spoon_, [this] {
    spoon_->setVisible(false);
    carry(2);
    setArrow(kArrowAtTin);
    tin_->setButtonMode(true);
    offerTin();
  });
}

void UIStep3::offerTin() {
  once(*tin_, fry::ev::CLICK, [this] { scooped(); });
}

// The scooping clip shows the spoon going into the tin, so neither the carried spoon nor the pointer shows.
void UIStep3::scooped() {
  release();
  takesTaps(*tin_, false);
  hideArrow();
  if (stage()) stage()->pointer().setCursorHidden(true);
  once(*this, "SpawnComplete", [this] { spoonFilled(); });
  playFrom1(*scooping_);
}

// The scooping clip ends on the full spoon; from here the carried spoon is the one the player sees.
void UIStep3::spoonFilled() {
  scooping_->setVisible(false);
  carry(3);
  tin_->nextFrame();
  setArrow(kArrowAtBowl, true);
  takesTaps(*bowl_, true);
  once(*bowl_, fry::ev::CLICK, [this] { spoonEmptiedInBowl(); });
}

void UIStep3::spoonEmptiedInBowl() {
  bowl_->nextFrame();
  takesTaps(*bowl_, false);
  cursorClip().gotoAndStop(2);
  if (bowl_->currentFrame() == 3) {
    setArrow(kArrowAtTin);
    takesTaps(*tin_, true);
    return offerTin();
  }
  release();
  tin_->setVisible(false);
  offer({.item = "bottle_mc", .frame = 4, .target = *bowl_, .dropArrow = kArrowAtBowl, .arrow = fry::Point{260, -76},
         .onDrop = [this] {
           once(*this, "BottleComplete", [this] { vanillaDone(); });
           playFrom1(clip("dbottle_mc"));
         }});
}

void UIStep3::vanillaDone() {
  part("dbottle_mc").setVisible(false);
  bowl_->nextFrame();
  stirArea_->setVisible(true);
  stirArea_->start();
  carry(2);
  once(*stirArea_, DrawLineAction::DRAW_COMPLETE, [this] { stirred(); });
}

// The bowl's last frame stirs the flour in and reports "Spawned" when it is done.
void UIStep3::stirred() {
  stirArea_->setVisible(false);
  release();
  once(*this, "Spawned", [this] { showNext(kNext, [this] { advanceRootFrame(); }); });
  bowl_->nextFrame();
}

}  // namespace frybloom
