/*
 * Takes the sheet of dough through three passes over the same numbered parts: cut by pressing near
 * each guide, punch by tapping each donut, then carry each one to the tray. Cutting advances
 * inside one stage listener, while punching and laying start the next number from their own
 * callbacks. dId follows the progress and goes back to 1 before punching and before laying.
 */
#include "game/recipe_one/UIStep7.h"

#include <cmath>

#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"

namespace frybloom {
namespace {
constexpr NextSlide kNext{746, 501, 746};
constexpr fry::Point kArrowAtTray{-199, -250};
constexpr double kSheetExitX = 895;

constexpr kit::ClipReset kResets[] = {
    {"panel_mc", 1},
    {"disk_mc.d1", kit::kAsIs, kit::kHidden},   {"disk_mc.d2", kit::kAsIs, kit::kHidden},
    {"disk_mc.d3", kit::kAsIs, kit::kHidden},   {"disk_mc.d4", kit::kAsIs, kit::kHidden},
    {"panel_mc.c1", kit::kAsIs, kit::kHidden},  {"panel_mc.c2", kit::kAsIs, kit::kHidden},
    {"panel_mc.c3", kit::kAsIs, kit::kHidden},  {"panel_mc.c4", kit::kAsIs, kit::kHidden},
    {"panel_mc.d1", 1, kit::kHidden},           {"panel_mc.d2", 1, kit::kHidden},
    {"panel_mc.d3", 1, kit::kHidden},           {"panel_mc.d4", 1, kit::kHidden},
    {"cursor_mc", 1},
};

constexpr kit::Entrance kEntrance[] = {
    {.part = "panel_mc", .fromX = -12.45, .toX = 90.55, .fromY = 73.75, .toY = 79.3},
    {"disk_mc", -701, -203, 0.3},
    {"model_mc", -778, -280, 0.5},
};

void click() { SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "click"); }
}  // namespace

void UIStep7::setUp() {
  reset(kResets);
  placeNext(kNext);
  enter(kEntrance, [this] { arm(*cutter_, [this] { cutterTaken(); }); });
}

void UIStep7::cutterTaken() {
  cutter_->setVisible(false);
  carry(1);
  dId = 1;
  part(named("panel_mc", 'c', 1)).setVisible(true);
  arrowOver(named("panel_mc", 'c', 1));
  // Taking the cutter is a tap, so its own press is over before this listener starts and cannot
  // cut the first donut.
  if (stage()) presses_ = stage()->on(fry::ev::MOUSE_DOWN, [this](fry::Event& e) { cutTest(e); });
}

fry::Point UIStep7::guideAt(int n) const {
  // Guide positions are relative to the sheet; adding the sheet's own gives the scene's space, in
  // which cutTest measures. With the sheet at (90.55, 79.3), a guide at (10, 20) is at (100.55,
  // 99.3).
  const fry::Node& guide = part(named("panel_mc", 'c', n));
  return {guide.x() + sheet_->x(), guide.y() + sheet_->y()};
}

// The carried cutter sits where the finger is; a press counts where it lands, even when no move brought
// the cutter there first.
void UIStep7::cutTest(fry::Event& e) {
  fry::Point cutter{cursorClip().x(), cursorClip().y()};
  if (auto* pe = e.as<fry::PointerEvent>()) cutter = globalToLocal({pe->stageX, pe->stageY});
  fry::Point at = guideAt(dId);
  // A press exactly CUT_REACH away misses too, and a miss changes nothing, so the same guide stays
  // due.
  if (std::hypot(cutter.x - at.x, cutter.y - at.y) >= CUT_REACH) return;
  part(named("panel_mc", 'c', dId)).setVisible(false);
  part(named("panel_mc", 'd', dId)).setVisible(true);
  ++dId;
  if (dId <= DONUTS) {
    part(named("panel_mc", 'c', dId)).setVisible(true);
    click();
    arrowOver(named("panel_mc", 'c', dId));
    return;
  }
  dId = 1;
  sheet_->gotoAndStop(2);
  release();
  presses_.cancel();
  punch(1);
}

void UIStep7::punch(int n) {
  // The guide is hidden by now, but its position still places the arrow.
  arrowOver(named("panel_mc", 'c', n));
  fry::Clip& donut = clip(named("panel_mc", 'd', n));
  arm(donut, [this, n, &donut] {
    click();
    donut.gotoAndStop(2);
    dId = n + 1;
    if (n < DONUTS) return punch(n + 1);
    dId = 1;
    lay(1);
  });
}

void UIStep7::lay(int n) {
  arrowOver(named("panel_mc", 'c', n));
  offer({.item = named("panel_mc", 'd', n), .frame = 2, .target = *tray_, .dropArrow = kArrowAtTray,
         .onDrop = [this, n] {
           part(named("disk_mc", 'd', n)).setVisible(true);
           dId = n + 1;
           if (n < DONUTS) return lay(n + 1);
           hideArrow();
           // The sheet starts to leave on the tap itself; the root moves on only after the button
           // has slid out.
           showNext(kNext, [this] { advanceRootFrame(); }, [this] { slideX(*sheet_, kSheetExitX); });
         }});
}

}  // namespace frybloom
