#include "game/recipe_one/UIStep4.h"

#include "game/recipe_one/DrawLineAction.h"
#include "runtime/base/AssetError.h"
#include "runtime/display/Stage.h"

namespace frybloom {
namespace {
constexpr fry::Point kArrowAtBasin{142, -71};
}

void UIStep4::setUp() {
  part("bow1").setPosition(-176.7, 107.2);
  for (const char* name : {"d1", "d2"}) {
    clip(name).gotoAndStop(1);
    part(name).setVisible(false);
  }
  part("bow2").setX(733);
  part("spawn_mc").setX(831);
  part("box_mc").setX(992);
  clip("box_mc").gotoAndStop(1);
  // A quick stroke can end while the bowls' dough is still mixing: the basin then stirs on from its
  // mixed frame instead of stopping there for good.
  clip("box_mc").addFrameScript(MIXED_FRAME, [this] {
    if (stirredEarly_) clip("box_mc").play();
  });
  placeNext(704);
  hideArrowForEntrance();
  part("draw_mc").setVisible(false);
  cursorClip().gotoAndStop(1);

  slideTo(part("bow1"), -210, 113);
  slideX(part("bow2"), -115, 0.3);
  slideX(part("spawn_mc"), -16.85, 0.7);
  slideX(part("box_mc"), 144, 0.9, [this] { start(); });
}

void UIStep4::start() {
  showArrowAtStart();
  fry::Node& bowl = part("bow1");
  arm(
      bowl, [this, &bowl] { pickUp(bowl, 1, part("box_mc"), kArrowAtBasin, [this] { pourFirst(); }); },
      fry::ev::MOUSE_DOWN);
}

void UIStep4::pourFirst() {
  fry::Clip& pour = clip("d1");
  pourDone_ = pour.on(
      "Drop1Complete",
      [this](fry::Event&) {
        clip("d1").off(pourDone_);
        part("d1").setVisible(false);
        clip("box_mc").nextFrame();
        setArrow(-115, -112, true);
        fry::Node& second = part("bow2");
        arm(second, [this, &second] {
          pickUp(second, 2, part("box_mc"), kArrowAtBasin, [this] { pourSecond(); });
        });
      },
      fry::ownedBy(weak()));
  playFrom1(pour);
}

void UIStep4::pourSecond() {
  fry::Clip& pour = clip("d2");
  pourDone_ = pour.on(
      "Drop2Complete",
      [this](fry::Event&) {
        clip("d2").off(pourDone_);
        part("d2").setVisible(false);
        clip("box_mc").play();
        setArrow(-33, 116, true);
        fry::Node& spoon = part("spawn_mc");
        arm(spoon, [this] { stirBasin(); }, fry::ev::MOUSE_DOWN);
      },
      fry::ownedBy(weak()));
  playFrom1(pour);
}

void UIStep4::stirBasin() {
  cursorClip().gotoAndStop(3);
  part("spawn_mc").setVisible(false);
  hideArrow();
  carry(3);
  auto* area = dynamic_cast<DrawLineAction*>(&part("draw_mc"));
  if (!area) throw fry::AssetError("UIStep4.draw_mc is not a stirring area");
  area->setVisible(true);
  drawDone_ = area->on(DrawLineAction::DRAW_COMPLETE, [this](fry::Event&) { stirred(); }, fry::ownedBy(weak()));
  area->start();
}

void UIStep4::stirred() {
  fry::Node& area = part("draw_mc");
  area.off(drawDone_);
  drawDone_ = 0;
  area.setVisible(false);
  release();
  fry::Clip& basin = clip("box_mc");
  if (basin.currentFrame() < MIXED_FRAME) stirredEarly_ = true;
  stirDone_ = basin.on(
      "StirComplete",
      [this](fry::Event&) {
        clip("box_mc").off(stirDone_);
        stirDone_ = 0;
        slideX(part("mouseDemo_mc"), 246, 0, [this] { startKneading(); });
      },
      fry::ownedBy(weak()));
  if (!stirredEarly_) basin.play();
}

void UIStep4::startKneading() {
  if (!stage()) return;
  moves_ = listen(*stage(), fry::ev::MOUSE_MOVE, [this](fry::Event&) { kneadMove(); });
}

// Every move counts, pressed or not: rubbing and hovering both knead.
void UIStep4::kneadMove() {
  if (++count < MOVES_PER_FRAME) return;
  count = 0;
  fry::Clip& basin = clip("box_mc");
  basin.nextFrame();
  if (basin.currentFrame() < basin.totalFrames()) return;
  if (stage()) stage()->off(moves_);
  moves_ = 0;
  finish();
}

void UIStep4::finish() {
  slideX(part("mouseDemo_mc"), 581);
  showNext(454, 700, [this] { changeScene("step5"); });
}

}  // namespace frybloom
