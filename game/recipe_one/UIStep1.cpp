#include "game/recipe_one/UIStep1.h"

#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/base/AssetError.h"

namespace frybloom {
namespace {
constexpr fry::Point kArrowAtBowl{-194, -170};
}

void UIStep1::setUp() {
  clip("bow_mc").gotoAndStop(1);
  fry::Node& bowl = part("bow_mc");
  fry::Node& mixer = part("mixer_mc");
  fry::Node& eggs = part("eggs_mc");
  bowl.setX(-746);
  mixer.setX(1133);
  eggs.setX(1035);
  hideArrowForEntrance();
  cursorClip().gotoAndStop(1);
  fry::Clip& crack = clip("eggMotion_mc");
  crack.gotoAndStop(1);
  crack.setVisible(false);
  part("dmixer_mc").setVisible(false);
  placeNext(760);

  slideX(bowl, -192.45);
  slideX(eggs, 78.6);
  slideX(mixer, 176.9, 0, [this] { start(); });
}

void UIStep1::start() {
  showArrowAtStart();
  listenScene("EggDrop", [this] { eggDropped(); });
  armEgg("egg2");
}

void UIStep1::armEgg(const char* name) {
  fry::Node* egg = part("eggs_mc").getChildByName(name);
  if (!egg) throw fry::AssetError(std::string("eggs_mc has no ") + name);
  arm(*egg, [this, egg] {
    pickUp(*egg, 1, part("bow_mc"), kArrowAtBowl, [this] { playFrom1(clip("eggMotion_mc")); });
  });
}

// The bowl's frame tells which egg comes next.
void UIStep1::eggDropped() {
  fry::Clip& bowl = clip("bow_mc");
  bowl.nextFrame();
  if (bowl.currentFrame() == 2) {
    setArrow(104, -63, true);
    armEgg("egg1");
  } else {
    armMixer();
  }
}

void UIStep1::armMixer() {
  setArrow(209, -242, true);
  fry::Node& mixer = part("mixer_mc");
  arm(mixer, [this, &mixer] { pickUp(mixer, 2, part("bow_mc"), kArrowAtBowl, [this] { mixerDropped(); }); });
}

void UIStep1::mixerDropped() {
  fry::Clip& mixing = clip("dmixer_mc");
  mixing.setVisible(true);
  if (auto* beaters = mixing.child<fry::Clip>("mov")) beaters->play();
  clip("bow_mc").nextFrame();
  SoundPlayControl::playSoundMethod(SoundPlayControl::WARN, "jiaosound", 10);
  setTimeout(MIXING_MS, [this] { mixingDone(); });
}

void UIStep1::mixingDone() {
  SoundPlayControl::stopSoundMethod(SoundPlayControl::WARN);
  fry::Clip& mixing = clip("dmixer_mc");
  mixing.setVisible(false);
  if (auto* beaters = mixing.child<fry::Clip>("mov")) beaters->stop();
  clip("bow_mc").nextFrame();
  showNext(333.5, 660, [this] { advanceRootFrame(); });
}

}  // namespace frybloom
