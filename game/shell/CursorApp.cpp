/*
 * Lets one clip follow the pointer. set_cursor() releases the old clip before it takes a new one,
 * and a stage MOUSE_MOVE listener then feeds follow(). All of it shares one process-wide state, in
 * which the clip is held weakly, so a destroyed clip simply stops being carried.
 */
#include "game/shell/CursorApp.h"

#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"
#include "runtime/time/Runtime.h"

namespace frybloom {
namespace {

struct State {
  std::weak_ptr<fry::Node> cursor;
  fry::Rect moveRestrict{0, 0, 1280, 768};
  fry::Handle moveListener;
  fry::Stage* stage = nullptr;
};

State& state() {
  static State s;
  return s;
}

void placeAtStagePoint(fry::Node& clip, fry::Point stagePoint) {
  // The clip's position is in its parent's space, so a stage point is converted first; without a
  // parent it is used as it stands.
  fry::Point p = clip.parent() ? clip.parent()->globalToLocal(stagePoint) : stagePoint;
  clip.setPosition(p.x, p.y);
}

}  // namespace

void CursorApp::set_cursor(fry::Node* clip) {
  State& s = state();
  if (auto carried = s.cursor.lock()) {
    s.moveListener.cancel();
    placeAtStagePoint(*carried, {-500, -500});
    if (s.stage) s.stage->pointer().setCursorHidden(false);
  }
  s.cursor.reset();
  if (!clip) return;

  fry::Stage& stage = fry::Runtime::current().stage();
  s.stage = &stage;
  stage.pointer().setCursorHidden(true);
  s.cursor = clip->weak();
  // The clip lies right under the pointer and would otherwise take the presses meant for what is
  // beneath it.
  clip->setMouseEnabled(false);
  clip->setMouseChildren(false);
  placeAtStagePoint(*clip, stage.pointer().position());
  s.moveListener = stage.on(fry::ev::MOUSE_MOVE, [](fry::Event& e) {
    if (auto* pe = e.as<fry::PointerEvent>()) follow(pe->stageX, pe->stageY);
  });
  s.moveRestrict = {0, 0, 1280, 768};
}

fry::Node* CursorApp::cursor() { return state().cursor.lock().get(); }

fry::Rect CursorApp::moveRestrict() { return state().moveRestrict; }

void CursorApp::follow(double x, double y) {
  State& s = state();
  auto carried = s.cursor.lock();
  if (!carried) return;
  const fry::Rect& r = s.moveRestrict;
  // With the default area x = 1279 still moves the clip and x = 1280 does not; outside, it stays
  // at its last place.
  if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) placeAtStagePoint(*carried, {x, y});
}

}  // namespace frybloom
