/*
 * Runs the scene as a chain in which a handler finishes its own step, then arms the input or clip
 * event that leads to the next. The same box is brushed, poured into, tapped and finally holds the
 * rising dough, so its press and click listeners are kept in handles and cancelled when their step
 * ends. The chain closes by sliding in game4.
 */
#include "game/recipe_two/BrushRiseScene.h"

#include "game/recipe_two/LevelClip.h"
#include "game/shell/sound/SoundPlayControl.h"
#include "runtime/display/Stage.h"

namespace frybloom {

void 元件68_330::startScene() {
  part("pen").setVisible(false);
  r2::childOf(part("box"), "you").setAlpha(0);
  part("nextBt").setVisible(false);
  showArrow(part("bt2"));
  offer(part("bt2"), [this] { brushTaken(); });
}

// The brush hangs under the finger but lets presses through to the bowl.
void 元件68_330::brushTaken() {
  part("bt2").setVisible(false);
  fry::Node& box = part("box");
  showArrow(box);
  fry::Node& pen = part("pen");
  pen.setVisible(true);
  deaf(pen);
  pen.startDrag(true);
  boxPress_ = box.on(fry::ev::MOUSE_DOWN, [this](fry::Event&) { brushed(); });
}

void 元件68_330::brushed() {
  SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "pensound");
  fry::Node& pen = part("pen");
  r2::clipOf(pen, "mov").play();
  fry::Node& oil = r2::childOf(part("box"), "you");
  // Alpha doubles as the progress counter: from 0 the presses give 0.3, 0.6 and 0.9, and the
  // fourth would reach 1.2, so it is capped at 1 and ends the brushing.
  double next = oil.alpha() + OIL_PER_PRESS;
  if (next <= 1) {
    oil.setAlpha(next);
    return;
  }
  oil.setAlpha(1);
  // Without this, the later taps on the box would run the brushing step again.
  boxPress_.cancel();
  pen.stopDrag();
  pen.setVisible(false);
  part("bt2").setVisible(true);
  showArrow(part("bt1"));
  offer(part("bt1"), [this] { pourTaken(); });
}

void 元件68_330::pourTaken() {
  part("bt1").setVisible(false);
  showArrow(part("box"));
  fry::Clip& pour = r2::clipOf(part("box"), "daoMov");
  // The home must be read before the drag starts, since dragging changes the clip's position.
  px_ = pour.x();
  py_ = pour.y();
  pour.startDrag(true);
  pour.setVisible(true);
  if (stage()) once(*stage(), fry::ev::MOUSE_UP, [this] { pourReleased(); });
}

// Released anywhere: the pour flies home and runs.
void 元件68_330::pourReleased() {
  hideArrow();
  fry::Clip& pour = r2::clipOf(part("box"), "daoMov");
  pour.stopDrag();
  tweenTo(pour, 0.5, {{fry::Prop::X, px_}, {fry::Prop::Y, py_}}, [this] {
    fry::Clip& p = r2::clipOf(part("box"), "daoMov");
    p.play();
    once(p, OVER, [this] { poured(); });
  });
}

void 元件68_330::poured() {
  fry::Node& box = part("box");
  showArrow(box);
  boxClick_ = box.on(fry::ev::CLICK, [this](fry::Event&) { bowlTapped(); });
}

// Each tap moves the bowl one stage on; the last stage starts the clock.
void 元件68_330::bowlTapped() {
  SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "click");
  fry::Clip& box = clip("box");
  box.nextFrame();
  // The frame has already advanced, so a box of four frames that starts on frame 1 is finished by
  // the third tap.
  if (box.currentFrame() < box.totalFrames()) return;
  boxClick_.cancel();
  hideArrow();
  fry::Node& clock = part("clock_mc");
  clock.setVisible(true);
  double restY = clock.y();
  clock.setY(restY - CLOCK_DROP);
  tweenTo(clock, 0.8, {{fry::Prop::Y, restY}}, [this] { clockLanded(); }, fry::ease::backOut);
}

void 元件68_330::clockLanded() {
  fry::Clip& clock = clip("clock_mc");
  clock.play();
  once(clock, OVER, [this] { clockDone(); });
  // The rise runs beside the clock; only the clock's own end event leads on.
  tweenTo(r2::childOf(part("box"), "con"), 2, {{fry::Prop::ScaleX, RISEN_SCALE}, {fry::Prop::ScaleY, RISEN_SCALE}});
  SoundPlayControl::playSoundMethod(SoundPlayControl::WARN, "didasound", 100);
}

// A new sound on the warn channel ends the ticking.
void 元件68_330::clockDone() {
  SoundPlayControl::playSoundMethod(SoundPlayControl::WARN, "timesound");
  fry::Node& clock = part("clock_mc");
  tweenTo(clock, 0.8, {{fry::Prop::Y, clock.y() - CLOCK_LEAVE}}, [this] { slideInNext("game4"); });
}

}  // namespace frybloom
