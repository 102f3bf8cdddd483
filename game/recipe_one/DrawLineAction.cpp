#include "game/recipe_one/DrawLineAction.h"

#include "runtime/display/Stage.h"

namespace frybloom {

void DrawLineAction::onBuilt() {
  if (stage()) addHitArea();
  listen(*this, fry::ev::ADDED_TO_STAGE, [this](fry::Event& e) {
    if (e.target() == this) addHitArea();
  });
}

// Presses between the drawn parts of the stroke picture must reach the area too.
void DrawLineAction::addHitArea() {
  if (hitAreaDrawn_) return;
  hitAreaDrawn_ = true;
  fry::Rect b = getBounds(this);
  graphics().beginFill(0x000000, 0);
  graphics().drawRect(b.x - HIT_MARGIN, b.y - HIT_MARGIN, b.w + 2 * HIT_MARGIN, b.h + 2 * HIT_MARGIN);
  graphics().endFill();
}

void DrawLineAction::start() {
  if (pressListener_.active()) return;
  pressListener_ = on(fry::ev::MOUSE_DOWN, [this](fry::Event&) { pressed(); });
}

void DrawLineAction::pressed() {
  if (releaseListener_.active() || !stage()) return;
  releaseListener_ = stage()->on(fry::ev::MOUSE_UP, [this](fry::Event&) { released(); });
}

void DrawLineAction::released() {
  releaseListener_.cancel();
  // Deaf before the news goes out, so a listener may arm the area again at once.
  pressListener_.cancel();
  fry::Event done(DRAW_COMPLETE, true);
  dispatch(done);
}

}  // namespace frybloom
