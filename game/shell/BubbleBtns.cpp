/*
 * Swells a button under the pointer and lets it shrink back. attach() runs once the button is on a
 * stage and sets the listeners, whose closures own the helper; detach() cancels them when the
 * button leaves. The button itself is held weakly, so the two do not keep each other alive.
 */
#include "game/shell/BubbleBtns.h"

#include "runtime/time/Runtime.h"
#include "runtime/tween/Tween.h"

namespace frybloom {

std::shared_ptr<BubbleBtns> BubbleBtns::attachTo(fry::Node& button) {
  std::shared_ptr<BubbleBtns> b(new BubbleBtns(button));
  if (button.stage()) {
    b->attach();
  } else {
    b->waitStage_ = button.on(fry::ev::ADDED_TO_STAGE, [b](fry::Event&) { b->attach(); });
  }
  return b;
}

void BubbleBtns::attach() {
  auto button = target_.lock();
  if (!button) return;
  // Cancelling waitStage_ below may drop the closure that owned this object, so a strong reference
  // is taken first.
  auto self = shared_from_this();
  waitStage_.cancel();
  removed_ = button->on(fry::ev::REMOVED_FROM_STAGE, [self](fry::Event&) { self->detach(); });
  // The rest scale is read here, not assumed to be 1: a button placed at 0.8 swells to 0.88 and
  // returns to 0.8.
  iscaleX = button->scaleX();
  iscaleY = button->scaleY();
  maxScaleX = 1.1 * iscaleX;
  maxScaleY = 1.1 * iscaleY;
  button->setButtonMode(true);
  over_ = button->on(fry::ev::ROLL_OVER, [self](fry::Event&) { self->tweenScale(self->maxScaleX, self->maxScaleY); });
  out_ = button->on(fry::ev::ROLL_OUT, [self](fry::Event&) { self->tweenScale(self->iscaleX, self->iscaleY); });
}

void BubbleBtns::tweenScale(double sx, double sy) {
  auto button = target_.lock();
  if (!button) return;
  fry::Runtime::current().tweens().to(
      button, 0.5, {.to = {{fry::Prop::ScaleX, sx}, {fry::Prop::ScaleY, sy}}, .ease = fry::ease::elasticOut}, button);
}

void BubbleBtns::detach() {
  auto button = target_.lock();
  if (!button) return;
  // Runs inside the removal dispatch: keep ourselves alive until it is over.
  auto keep = shared_from_this();
  for (fry::Handle* h : {&over_, &out_, &removed_}) h->cancel();
}

}  // namespace frybloom
