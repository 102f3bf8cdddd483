#include "game/recipe_one/UIStep5.h"

#include "game/shell/sound/SoundPlayControl.h"

namespace frybloom {
namespace {
constexpr NextSlide kNext{980, 785, 996, 0.5};

constexpr kit::ClipReset kResets[] = {
    {"box_mc", 1},
    {"clock_mc", kit::kStopHere},
};

constexpr kit::Entrance kEntrance[] = {
    {.part = "box_mc", .fromX = 470, .toX = 199, .fromY = 290, .toY = 304},
    {"mo_mc", 1127, 534.6, 0.3},
};
}  // namespace

void UIStep5::setUp() {
  reset(kResets);
  clock_->setY(CLOCK_UP_Y);
  placeNext(kNext);
  int coverFrame = cursorClip().currentFrame();
  enter(kEntrance, [this, coverFrame] {
    offer({.item = "mo_mc", .frame = coverFrame, .target = *basin_, .dropArrow = {191, 114},
           .onDrop = [this] { covered(); }});
  });
}

void UIStep5::covered() {
  basin_->nextFrame();
  risenDough().setAlpha(0);
  move(*clock_, {.y = CLOCK_DOWN_Y, .ease = fry::ease::backOut}, [this] { clockLanded(); });
}

// The dough shows as much as the clock has run, set by the clock's own frames so both change together.
void UIStep5::clockLanded() {
  once(*clock_, "TimeComplete", [this] { timeUp(); });
  rising_ = true;
  for (int f = 1; f <= clock_->totalFrames(); ++f) clock_->addFrameScript(f, [this] { showRise(); });
  showRise();
  clock_->play();
  SoundPlayControl::playSoundMethod(SoundPlayControl::WARN, "didasound", 100);
}

void UIStep5::showRise() {
  if (rising_) risenDough().setAlpha(double(clock_->currentFrame()) / clock_->totalFrames());
}

// The ring takes the channel over from the ticking.
void UIStep5::timeUp() {
  SoundPlayControl::playSoundMethod(SoundPlayControl::WARN, "timesound");
  rising_ = false;
  risenDough().setAlpha(1);
  move(*clock_, {.y = CLOCK_UP_Y});
  showNext(kNext, [this] { advanceRootFrame(); });
}

}  // namespace frybloom
