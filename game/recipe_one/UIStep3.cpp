#include "game/recipe_one/UIStep3.h"

#include "game/recipe_one/DrawLineAction.h"
#include "runtime/base/AssetError.h"
#include "runtime/display/Stage.h"

namespace frybloom {
namespace {
constexpr fry::Point kArrowAtBowl{-164, -130};

// The tin and the bowl keep their tap listeners between spoonfuls and only stop taking the pointer;
// they show as buttons exactly while they take it.
void takesTaps(fry::Node& n, bool on) {
  n.setMouseEnabled(on);
  n.setButtonMode(on);
}
}  // namespace

void UIStep3::setUp() {
  cursorClip().gotoAndStop(1);
  clip("bow_mc").gotoAndStop(1);
  part("bow_mc").setX(864);
  part("box1").setX(1254);
  part("box2").setX(1088);
  clip("box2").gotoAndStop(1);
  part("spawn_mc").setX(1072);
  part("bottle_mc").setX(1283);
  hideArrowForEntrance();
  placeNext(685);
  for (const char* name : {"d1", "dbox1", "dbottle_mc"}) {
    clip(name).gotoAndStop(1);
    part(name).setVisible(false);
  }
  part("draw_mc").setVisible(false);

  slideX(part("box1"), 231);
  slideX(part("bottle_mc"), 262, 0.2);
  slideX(part("box2"), 64.75, 0.4);
  slideX(part("bow_mc"), -161, 0.6);
  slideX(part("spawn_mc"), 48.6, 0.8, [this] { start(); });

  listenScene("Box1Complete", [this] { flourDone(); });
  listenScene("BottleComplete", [this] { vanillaDone(); });
  listenScene("SpawnComplete", [this] { spoonFilled(); });
  listenScene("Spawned", [this] {
    showNext(496, 685, [this] { advanceRootFrame(); }, [this] { stopSceneEvents(); });
  });
}

void UIStep3::start() {
  showArrowAtStart();
  fry::Node& flour = part("box1");
  arm(flour, [this, &flour] {
    pickUp(flour, 1, part("bow_mc"), kArrowAtBowl, [this] { playFrom1(clip("dbox1")); });
  });
}

void UIStep3::flourDone() {
  part("dbox1").setVisible(false);
  clip("bow_mc").nextFrame();
  setArrow(27.5, 80, true);
  fry::Node& spoon = part("spawn_mc");
  arm(spoon, [this, &spoon] {
    spoon.setVisible(false);
    carry(2);
    setArrow(60, -46);
    listenYeastTin();
  });
}

void UIStep3::listenYeastTin() {
  fry::Node& tin = part("box2");
  tin.setButtonMode(true);
  tinTap_ = tin.on(fry::ev::CLICK, [this](fry::Event&) { scooped(); }, fry::ownedBy(weak()));
}

// The scooping clip shows the spoon going into the tin, so neither the carried spoon nor the pointer shows.
void UIStep3::scooped() {
  fry::Node& tin = part("box2");
  release();
  takesTaps(tin, false);
  hideArrow();
  if (stage()) stage()->pointer().setCursorHidden(true);
  playFrom1(clip("d1"));
  if (clip("bow_mc").currentFrame() == 3) {
    tin.off(tinTap_);
    tinTap_ = 0;
    tin.setButtonMode(false);
  }
}

// The scooping clip ends on the full spoon; from here the carried spoon is the one the player sees.
void UIStep3::spoonFilled() {
  part("d1").setVisible(false);
  carry(3);
  clip("box2").nextFrame();
  setArrow(kArrowAtBowl.x, kArrowAtBowl.y, true);
  fry::Node& bowl = part("bow_mc");
  if (clip("bow_mc").currentFrame() == 2) {
    bowl.setButtonMode(true);
    bowlTap_ = bowl.on(fry::ev::CLICK, [this](fry::Event&) { spoonEmptiedInBowl(); }, fry::ownedBy(weak()));
  } else {
    takesTaps(bowl, true);
  }
}

void UIStep3::spoonEmptiedInBowl() {
  fry::Clip& bowl = clip("bow_mc");
  bowl.nextFrame();
  takesTaps(bowl, false);
  cursorClip().gotoAndStop(2);
  if (bowl.currentFrame() == 3) {
    setArrow(60, -46);
    takesTaps(part("box2"), true);
    return;
  }
  bowl.off(bowlTap_);
  bowlTap_ = 0;
  bowl.setButtonMode(false);
  release();
  part("box2").setVisible(false);
  setArrow(260, -76);
  fry::Node& bottle = part("bottle_mc");
  arm(bottle, [this, &bottle] {
    pickUp(bottle, 4, part("bow_mc"), kArrowAtBowl, [this] { playFrom1(clip("dbottle_mc")); });
  });
}

void UIStep3::vanillaDone() {
  part("dbottle_mc").setVisible(false);
  clip("bow_mc").nextFrame();
  auto* area = dynamic_cast<DrawLineAction*>(&part("draw_mc"));
  if (!area) throw fry::AssetError("UIStep3.draw_mc is not a stirring area");
  area->setVisible(true);
  area->start();
  carry(2);
  drawDone_ = area->on(DrawLineAction::DRAW_COMPLETE, [this](fry::Event&) { stirred(); }, fry::ownedBy(weak()));
}

void UIStep3::stirred() {
  fry::Node& area = part("draw_mc");
  area.setVisible(false);
  area.off(drawDone_);
  drawDone_ = 0;
  release();
  clip("bow_mc").nextFrame();
}

}  // namespace frybloom
