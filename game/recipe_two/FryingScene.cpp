/*
 * Runs the frying as a chain of steps, each of which arms the next through a press, a release, a
 * tween's end or a clip's "over". Every donut exists as a clip of the same name in three holders,
 * the tray "bt1", the pot "box" and the plate "bt3", and it moves on by being hidden in one and
 * shown in the next. The counter id_ picks the current donut and is started again at 1 for
 * dropping, turning and lifting. dx_ and dy_ hold the home of whatever is being carried, first the
 * oil clip, then a raw donut.
 */
#include "game/recipe_two/FryingScene.h"

#include "game/recipe_two/LevelClip.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/display/Stage.h"

namespace frybloom {

void 倒油复制_435::onBuilt() {
  // The oil is a sibling of this clip, so it is looked up through the parent when the frame plays;
  // with no parent or no such child nothing happens.
  addFrameScript(OIL_FRAME, [this] {
    if (auto* oil = parent() ? parent()->child<fry::Clip>("oil") : nullptr) oil->play();
  });
}

// Depends on id_ being within 1 to DONUTS: with id_ at 2 it finds "m2", and a name that does not
// exist throws.
fry::Clip& game8_418::donut(const char* holder) const { return r2::clipOf(part(holder), donutName()); }

void game8_418::startScene() {
  clip("steam").stop();
  part("steam").setVisible(false);
  part("pp").setAlpha(0);
  part("nextBt").setVisible(false);
  hideArrow();
  dropInButtons(5);
  after(2, [this] {
    showArrow(part("bt2"));
    offer(part("bt2"), [this] { bottleTaken(); });
  });
}

// ---------------------------------------------------------------- oil and heat

void game8_418::bottleTaken() {
  part("bt2").setVisible(false);
  showArrow(part("guo"));
  // The release is heard on the stage because the pointer may be let go over any object.
  if (stage()) once(*stage(), fry::ev::MOUSE_UP, [this] { bottleReleased(); });
  fry::Node& pour = part("oilMov");
  // The home has to be read before the drag starts to move the clip.
  dx_ = pour.x();
  dy_ = pour.y();
  pour.startDrag(true);
  pour.setVisible(true);
}

void game8_418::bottleReleased() {
  fry::Node& pour = part("oilMov");
  pour.stopDrag();
  // The bottle may be released anywhere: it flies to its home place first and pours from there,
  // and only the end of the pouring leads on.
  tweenTo(pour, 1, {{fry::Prop::X, dx_}, {fry::Prop::Y, dy_}}, [this] {
    clip("oilMov").play();
    hideArrow();
    once(part("oilMov"), OVER, [this] { oilPoured(); });
  });
}

// The switch takes its press only once the oil is in.
void game8_418::oilPoured() {
  fry::Node& on = r2::childOf(part("guo"), "btsw");
  showArrow(on);
  clip("bt2").gotoAndStop(2);
  part("bt2").setVisible(true);
  offer(on, [this] { stoveOn(); });
}

void game8_418::stoveOn() {
  SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "click");
  r2::childOf(part("guo"), "fire").setVisible(true);
  hideArrow();
  tweenTo(part("pp"), HEAT_SECONDS, {{fry::Prop::Alpha, 1}}, [this] {
    part("steam").setVisible(true);
    clip("steam").play();
    // id_ is 0 until now, so this must come before the first donut lookup.
    id_ = 1;
    offerDonut();
  });
}

// ---------------------------------------------------------------- into the pot

void game8_418::offerDonut() {
  fry::Clip& raw = donut("bt1");
  showArrow(raw);
  offer(raw, [this] { donutTaken(); });
}

void game8_418::donutTaken() {
  showArrow(part("guo"));
  fry::Clip& raw = donut("bt1");
  dx_ = raw.x();
  dy_ = raw.y();
  raw.startDrag(true);
  fry::Node& tray = part("bt1");
  // Moves the donut to the end of the tray's child list so that it is drawn over its neighbours
  // while carried.
  tray.setChildIndex(&raw, tray.numChildren() - 1);
  if (stage()) once(*stage(), fry::ev::MOUSE_UP, [this] { donutReleased(); });
}

// A donut that misses the pot flies back to its place on the tray and is offered again.
void game8_418::donutReleased() {
  fry::Clip& raw = donut("bt1");
  raw.stopDrag();
  hideArrow();
  if (!raw.hitTestObject(&part("guo"))) {
    tweenTo(raw, 0.5, {{fry::Prop::X, dx_}, {fry::Prop::Y, dy_}}, [this] {
      fry::Node& tray = part("bt1");
      // Undoes the raising done in donutTaken(): donut 2 goes back to child index 2, or to the
      // last index if the tray has fewer children.
      tray.setChildIndex(&donut("bt1"), std::min(id_, tray.numChildren() - 1));
      offerDonut();
    });
    return;
  }
  raw.setVisible(false);
  // id_ has not moved yet, so this shows the pot's copy of the donut just hidden on the tray.
  landIn(donut("box"));
  SoundPlayControl::playSoundMethod(SoundPlayControl::WARN, "oil", FRYING_LOOPS);
  // After the fourth donut id_ is 5 and names no donut; toolForTurning() sets it back to 1 before
  // the next lookup.
  if (++id_ <= DONUTS) {
    offerDonut();
    return;
  }
  after(PAUSE_SECONDS, [this] { offerTool(&game8_418::toolForTurning); });
}

// The resting height is taken from the node before it is lifted. A node resting at y 200 appears
// at 150 and drops to 200 in 0.3 seconds.
void game8_418::landIn(fry::Node& n) {
  n.setVisible(true);
  double restY = n.y();
  n.setY(restY - 50);
  tweenTo(n, 0.3, {{fry::Prop::Y, restY}});
}

// Turning and lifting both begin by picking up the tool from "bt4"; the member pointer says which
// of the two follows.
void game8_418::offerTool(void (game8_418::*then)()) {
  showArrow(part("bt4"));
  offer(part("bt4"), [this, then] { (this->*then)(); });
}

// ---------------------------------------------------------------- turning

void game8_418::toolForTurning() {
  part("bt4").setVisible(false);
  fry::Node& tool = part("drag1");
  tool.startDrag(true);
  // The tool rides at the pointer and would otherwise catch the presses meant for the donut
  // beneath it.
  deaf(tool);
  id_ = 1;
  offerTurn();
}

void game8_418::offerTurn() {
  fry::Clip& frying = donut("box");
  showArrow(frying);
  offer(frying, [this] {
    fry::Clip& f = donut("box");
    f.play();
    // The tool is hidden while the donut plays its turn and comes back in turned(). Its drag is
    // not stopped in between, so it reappears at the pointer.
    part("drag1").setVisible(false);
    once(f, OVER, [this] { turned(); });
  });
}

void game8_418::turned() {
  part("drag1").setVisible(true);
  if (++id_ <= DONUTS) {
    offerTurn();
    return;
  }
  hideArrow();
  fry::Node& tool = part("drag1");
  tool.stopDrag();
  tool.setVisible(false);
  part("bt4").setVisible(true);
  after(PAUSE_SECONDS, [this] {
    id_ = 1;
    offerTool(&game8_418::toolForLifting);
  });
}

// ---------------------------------------------------------------- onto the plate

void game8_418::toolForLifting() {
  part("bt4").setVisible(false);
  fry::Node& tool = part("drag1");
  tool.setVisible(true);
  tool.startDrag(true);
  deaf(tool);
  id_ = 1;
  offerLift();
}

void game8_418::offerLift() {
  fry::Clip& frying = donut("box");
  showArrow(frying);
  offer(frying, [this] { lifted(); });
}

void game8_418::lifted() {
  // Frame 2 is held from the press to the release, while the pot's copy is hidden; liftReleased()
  // returns the tool to frame 1.
  clip("drag1").gotoAndStop(2);
  showArrow(part("bt3"));
  donut("box").setVisible(false);
  if (stage()) once(*stage(), fry::ev::MOUSE_UP, [this] { liftReleased(); });
}

// A donut that misses the plate is back in the pot and offered again.
void game8_418::liftReleased() {
  fry::Clip& tool = clip("drag1");
  tool.gotoAndStop(1);
  hideArrow();
  // The tool is tested against the plate, since the donut's own clip stayed behind in the pot. On
  // a miss id_ is unchanged, so the same donut is shown and offered again.
  if (!tool.hitTestObject(&part("bt3"))) {
    donut("box").setVisible(true);
    offerLift();
    return;
  }
  landIn(donut("bt3"));
  if (++id_ <= DONUTS) {
    offerLift();
    return;
  }
  allOnThePlate();
}

void game8_418::allOnThePlate() {
  hideArrow();
  fry::Node& tool = part("drag1");
  tool.stopDrag();
  tool.setVisible(false);
  fry::Clip& good = clip("goodMov");
  good.setVisible(true);
  good.play();
  SoundPlayControl::playSoundMethod(SoundPlayControl::WARN, "goodsound");
  // The scene goes on only after the stove is switched off, so the next button waits for
  // stoveOff().
  fry::Node& off = r2::childOf(part("guo"), "btoff");
  showArrow(off);
  offer(off, [this] { stoveOff(); });
}

void game8_418::stoveOff() {
  hideArrow();
  part("pp").setVisible(false);
  part("steam").setVisible(false);
  r2::childOf(part("guo"), "fire").setVisible(false);
  SoundPlayControl::playSoundMethod(SoundPlayControl::WARN, "click");
  slideInNext("step9", SceneChangedEvent::LEVEL_CHANGED);
}

}  // namespace frybloom
