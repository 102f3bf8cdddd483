#include "game/recipe_one/UIStep8.h"

#include "game/shell/sound/SoundPlayControl.h"

namespace frybloom {
namespace {
constexpr NextSlide kNext{440, 239, 410};
constexpr int kFireOff = 4;
constexpr int kFireBurning = 2;
// Tongs: empty, with a raw donut, with a fried one.
constexpr int kTongs = 2, kTongsRaw = 3, kTongsFried = 4;
// A tray place: the raw donut, the empty place, the fried donut.
constexpr int kPlaceEmpty = 2, kPlaceFried = 3;
constexpr fry::Point kArrowAtTray{-463, -20};
constexpr fry::Point kArrowAtPan{-105, -170};

constexpr kit::ClipReset kResets[] = {
    {"donuts_mc.d1", 1, kit::kHidden}, {"donuts_mc.d2", 1, kit::kHidden},
    {"donuts_mc.d3", 1, kit::kHidden}, {"donuts_mc.d4", 1, kit::kHidden},
    {"disk_mc.d1", 1},                 {"disk_mc.d2", 1},
    {"disk_mc.d3", 1},                 {"disk_mc.d4", 1},
    {"cursor_mc", 1},                  {"stove_mc.fire_mc", kFireOff},
    {"stove_mc.steam_mc", kit::kAsIs, kit::kHidden},
    {"oil_mc", kit::kAsIs, kit::kHidden},
    {"oilPaoPao_mc", kit::kAsIs, kit::kHidden},
    {"steam_mc", kit::kAsIs, kit::kHidden},
    {"dropOil_mc", 1, kit::kHidden},
};

constexpr kit::Entrance kEntrance[] = {
    {"bottle_mc", 424, -472},
    {"cramp_mc", 537, -360, 0.2},
    {"stove_mc", 811, -85.6, 0.4},
};

void sizzle() { SoundPlayControl::playSoundMethod(SoundPlayControl::WARN, "oil", 1000); }
}  // namespace

void UIStep8::setUp() {
  reset(kResets);
  // Oil, bubbles, steam and warm air lie over the pan: the donuts under them take the taps.
  for (fry::Node* n : {oil_.get(), bubbles_.get(), steam_.get(), heat_.get(), static_cast<fry::Node*>(pouring_.get())}) {
    n->setMouseEnabled(false);
    n->setMouseChildren(false);
  }
  tray_->setPosition(-464.8, -31.9);
  placeNext(kNext);
  enter(kEntrance, [this] {
    offer({.item = "bottle_mc", .frame = 1, .target = *stove_, .dropArrow = {-118, -176}, .onDrop = [this] {
             once(*this, "DropOilComplete", [this] { oilPoured(); });
             playFrom1(*pouring_);
           }});
  });
}

void UIStep8::oilPoured() {
  oil_->setVisible(true);
  pouring_->setVisible(false);
  setArrow(-82.8, 106, true);
  arm(*onSwitch_, [this] { stoveOn(); });
}

// The pan heats: warm air at once, steam a while later, then the bubbling oil and the tray comes closer.
void UIStep8::stoveOn() {
  SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "click");
  fire_->gotoAndStop(kFireBurning);
  heat_->setVisible(true);
  hideArrow();
  afterFrames(STEAM_AFTER, [this] {
    steam_->setVisible(true);
    afterFrames(BUBBLES_AFTER, [this] {
      bubbles_->setVisible(true);
      move(*tray_, {.x = -464, .y = 140.6, .scale = 1}, [this] {
        setArrow(-308, 118, true);
        arm(*tongs_, [this] { tongsTaken(); });
      });
    });
  });
}

// The tongs stay in the hand until the last donut is out.
void UIStep8::tongsTaken() {
  tongs_->setVisible(false);
  carry(kTongs);
  dId = 1;
  intoPan(1);
}

// Whatever place on the tray is tapped, the next donut in order is the one taken.
void UIStep8::intoPan(int n) {
  offer({.item = *tray_, .frame = kTongsRaw, .target = *stove_, .dropArrow = kArrowAtPan, .arrow = kArrowAtTray,
         .onDrop = [this, n] {
           sizzle();
           part(named("donuts_mc", n)).setVisible(true);
           dId = n + 1;
           carry(kTongs);
           if (n < DONUTS) return intoPan(n + 1);
           dId = 1;
           hideArrow();
           afterFrames(FRYING_PAUSE, [this] { flip(1); });
         },
         .hideItem = false,
         .onPickUp = [this, n] { clip(named("disk_mc", n)).gotoAndStop(kPlaceEmpty); }});
}

void UIStep8::flip(int n) {
  arrowOver(named("donuts_mc", n));
  fry::Clip& donut = clip(named("donuts_mc", n));
  arm(donut, [this, n, &donut] {
    hideArrow();
    once(donut, "FlipComplete", [this, n] {
      dId = n + 1;
      if (n < DONUTS) return flip(n + 1);
      dId = 1;
      afterFrames(FRYING_PAUSE, [this] { outOfPan(1); });
    });
    donut.play();
  });
}

void UIStep8::outOfPan(int n) {
  arrowOver(named("donuts_mc", n));
  offer({.item = named("donuts_mc", n), .frame = kTongsFried, .target = *tray_, .dropArrow = {-471.45, -20},
         .onDrop = [this, n] {
           carry(kTongs);
           clip(named("disk_mc", n)).gotoAndStop(kPlaceFried);
           dId = n + 1;
           if (n < DONUTS) return outOfPan(n + 1);
           allOut();
         }});
}

void UIStep8::allOut() {
  SoundPlayControl::stopSoundMethod(SoundPlayControl::WARN);
  release();
  setArrow(45, 133, true);
  arm(*offSwitch_, [this] { stoveOff(); });
}

void UIStep8::stoveOff() {
  hideArrow();
  fire_->gotoAndStop(kFireOff);
  heat_->setVisible(false);
  steam_->setVisible(false);
  bubbles_->setVisible(false);
  showNext(kNext, [this] { changeLevel("step9"); });
}

}  // namespace frybloom
