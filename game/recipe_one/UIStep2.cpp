#include "game/recipe_one/UIStep2.h"

#include "game/shell/sound/SoundPlayControl.h"

namespace frybloom {
namespace {
constexpr fry::Point kArrowAtBowl{-209, -115};
}  // namespace

void UIStep2::setUp() {
  cursorClip().gotoAndStop(1);
  clip("dmilk_mc").gotoAndStop(1);
  for (const char* name : {"dmilk_mc", "dbutter_mc", "dsalt_mc", "dsugar_mc", "dmixer_mc"}) {
    fry::Clip& c = clip(name);
    c.stop();
    c.setVisible(false);
  }
  clip("bow_mc").gotoAndStop(1);
  part("milk_mc").setX(711);
  part("salt_mc").setX(979);
  part("sugar_mc").setX(884);
  part("butter_mc").setX(767);
  part("mixer_mc").setX(984);
  hideArrowForEntrance();
  placeNext(707);

  slideX(part("milk_mc"), -50.6);
  slideX(part("butter_mc"), 5.6, 0.2);
  slideX(part("mixer_mc"), 222.6, 0.4);
  slideX(part("sugar_mc"), 122.8, 0.6);
  slideX(part("salt_mc"), 217.55, 0.8, [this] { start(); });

  listenScene("MilkComplete", [this] {
    hide("dmilk_mc");
    setArrow(157, -74.65, true);
    armItem("sugar_mc", 2, [this] { showPouring("dsugar_mc"); });
    SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "goodsound");
  });
  listenScene("SugarDrop", [this] { clip("bow_mc").nextFrame(); });
  listenScene("SugarComplete", [this] {
    hide("dsugar_mc");
    setArrow(5, -34, true);
    armItem("butter_mc", 3, [this] {
      clip("bow_mc").nextFrame();
      showPouring("dbutter_mc");
    });
  });
  listenScene("ButterComplete", [this] {
    hide("dbutter_mc");
    setArrow(234, -48, true);
    armItem("salt_mc", 4, [this] { showPouring("dsalt_mc"); });
  });
  listenScene("SaltDrop", [this] { clip("bow_mc").nextFrame(); });
  listenScene("SaltComplete", [this] {
    hide("dsalt_mc");
    setArrow(271, -166, true);
    armItem("mixer_mc", 5, [this] { mixerDropped(); });
  });
}

void UIStep2::start() {
  showArrowAtStart();
  armItem("milk_mc", 1, [this] {
    clip("bow_mc").nextFrame();
    showPouring("dmilk_mc");
  });
}

void UIStep2::armItem(const std::string& name, int cursorFrame, std::function<void()> onDrop) {
  fry::Node& item = part(name);
  arm(item, [this, &item, cursorFrame, onDrop = std::move(onDrop)] {
    pickUp(item, cursorFrame, part("bow_mc"), kArrowAtBowl, onDrop);
  });
}

void UIStep2::showPouring(const std::string& name) { playFrom1(clip(name)); }

void UIStep2::hide(const std::string& name) { part(name).setVisible(false); }

void UIStep2::mixerDropped() {
  part("dmixer_mc").setVisible(true);
  clip("bow_mc").nextFrame();
  SoundPlayControl::playSoundMethod(SoundPlayControl::WARN, "jiaosound", 100);
  setTimeout(MIXING_MS, [this] { mixingDone(); });
}

void UIStep2::mixingDone() {
  SoundPlayControl::stopSoundMethod(SoundPlayControl::WARN);
  clip("bow_mc").nextFrame();
  hide("dmixer_mc");
  showNext(450, 707, [this] { changeScene("step3"); },
           [this] {
             stopSceneEvents();
             slideX(part("bow_mc"), -664);
           });
}

}  // namespace frybloom
