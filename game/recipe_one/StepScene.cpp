/*
 * Drives a step scene as a chain of callbacks: each wait on the player is armed here and, once
 * met, runs the function that sets up the next. A tap or press on an offered item leads to pickUp,
 * which puts the cursor clip on the pointer and listens for presses on the whole stage until
 * dropTest accepts one. There is one target, one source and one drop callback, so a scene handles
 * a single carried offer at a time.
 */
#include "game/recipe_one/StepScene.h"

#include <algorithm>

#include "game/shell/BubbleBtns.h"
#include "game/shell/CursorApp.h"
#include "game/shell/SceneChangedEvent.h"
#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"

namespace frybloom {

void StepScene::built() {
  listen(*this, fry::ev::REMOVED_FROM_STAGE, [this](fry::Event& e) {
    if (e.target() == this) cleanUp();
  });
  whenOnStage([this] { onStage(); });
}

void StepScene::onStage() {
  if (setUpDone_) return;
  setUpDone_ = true;
  setUp();
}

// A scene that goes while something is carried must not leave it following the pointer.
void StepScene::cleanUp() {
  // Only a carried clip inside this scene is let go; one that belongs to another scene stays on
  // the pointer.
  if (fry::Node* carried = CursorApp::cursor(); carried && contains(carried)) CursorApp::set_cursor(nullptr);
  // The press listener sits on the stage and captures this scene, so it must end when the scene
  // leaves.
  stagePress_.cancel();
}

// ---------------------------------------------------------------- entrance and arrow

void StepScene::enter(std::span<const kit::Entrance> rows, std::function<void()> then) {
  fry::Clip& a = arrow();
  arrowHome_ = {a.x(), a.y()};
  a.setVisible(false);
  a.setMouseEnabled(false);
  a.setMouseChildren(false);
  slideIn(rows, [this, then = std::move(then)] {
    setArrow(arrowHome_, true);
    then();
  });
}

void StepScene::setArrow(double x, double y, std::optional<bool> visible) {
  fry::Clip& a = arrow();
  a.setPosition(x, y);
  if (visible) a.setVisible(*visible);
}

void StepScene::hideArrow() { arrow().setVisible(false); }

void StepScene::arrowOver(const std::string& path) {
  fry::Point p{0, 0};
  // Plain offsets are added, so a group's scale or rotation is not counted. A part at (10, 20) in
  // a group at (100, 200) gives (110, 220), and the arrow goes to (110, 110).
  for (fry::Node* n = &part(path); n && n != this; n = n->parent()) p = {p.x + n->x(), p.y + n->y()};
  setArrow(p.x, p.y - ARROW_ABOVE, true);
}

// ---------------------------------------------------------------- arming

void StepScene::arm(fry::Node& item, std::function<void()> fn, Trigger trigger) {
  disarm(item);
  item.setButtonMode(true);
  fry::Node* raw = &item;
  fry::Handle tap = item.on(trigger == Trigger::Press ? fry::ev::MOUSE_DOWN : fry::ev::CLICK,
                            [this, raw, fn = std::move(fn)](fry::Event&) {
                              // Disarming first lets fn arm the same item again; the other way
                              // round would remove the new listener.
                              disarm(*raw);
                              fn();
                            });
  armed_.push_back({raw, std::move(tap)});
}

void StepScene::disarm(fry::Node& item) {
  for (auto it = armed_.begin(); it != armed_.end();) {
    if (it->item != &item) {
      ++it;
      continue;
    }
    it = armed_.erase(it);
  }
  item.setButtonMode(false);
}

bool StepScene::isArmed(const fry::Node& item) const {
  return std::any_of(armed_.begin(), armed_.end(), [&](const Armed& a) { return a.item == &item; });
}

// ---------------------------------------------------------------- offers and carrying

void StepScene::offer(Offer o) {
  if (o.arrow) setArrow(*o.arrow, true);
  fry::Node& item = resolve(o.item);
  // Read before the call, because o is moved into the closure within the same argument list.
  Trigger trigger = o.trigger;
  arm(item, [this, o = std::move(o)] { pickUp(o); }, trigger);
}

void StepScene::carry(int frame) {
  fry::Clip& c = cursorClip();
  c.gotoAndStop(frame);
  CursorApp::set_cursor(&c);
}

void StepScene::release() { CursorApp::set_cursor(nullptr); }

void StepScene::pickUp(const Offer& o) {
  fry::Node& item = resolve(o.item);
  if (o.hideItem) item.setVisible(false);
  carry(o.frame);
  setArrow(o.dropArrow);
  dropTarget_ = &resolve(o.target);
  pickedFrom_ = &item;
  onDrop_ = o.onDrop;
  if (o.onPickUp) o.onPickUp();
  if (!stagePress_.active()) stagePress_ = stage()->on(fry::ev::MOUSE_DOWN, [this](fry::Event& e) { dropTest(e); });
}

void StepScene::dropTest(fry::Event& e) {
  // A pick-up on a press sees its own press arrive at the stage: that press is not a drop.
  if (e.target() == pickedFrom_) return;
  fry::Node* carried = &cursorClip();
  if (!dropTarget_ || !carried->hitTestObject(dropTarget_)) return;
  stagePress_.cancel();
  dropTarget_ = nullptr;
  pickedFrom_ = nullptr;
  release();
  hideArrow();
  // The callback is taken out and the carrying state cleared before it runs, since it may set up
  // the next offer, whose pick-up fills these same members.
  auto done = std::move(onDrop_);
  onDrop_ = nullptr;
  if (done) done();
}

// ---------------------------------------------------------------- next button and leaving

void StepScene::placeNext(const NextSlide& n) { nextButton().setX(n.startX); }

void StepScene::showNext(const NextSlide& n, std::function<void()> onGone, std::function<void()> onTap) {
  double exitX = n.exitX;
  slideX(nextButton(), n.shownX, n.delay, [this, exitX, onGone = std::move(onGone), onTap = std::move(onTap)]() mutable {
    // The button takes taps only after it has arrived. onTap runs before it starts to leave,
    // onGone after it has slid out.
    fry::Node& b = nextButton();
    BubbleBtns::attachTo(b);
    arm(b, [this, exitX, onGone = std::move(onGone), onTap = std::move(onTap)] {
      if (onTap) onTap();
      slideX(nextButton(), exitX, 0, onGone);
    });
  });
}

void StepScene::advanceRootFrame() {
  auto* root = dynamic_cast<fry::Clip*>(parent());
  if (!root) {
    fry::debugLog(symbolName() + ": no root clip to advance");
    return;
  }
  root->nextFrame();
}

void StepScene::changeScene(const std::string& label) {
  SceneChangedEvent e(SceneChangedEvent::SCENE_CHANGED, label);
  dispatch(e);
}

void StepScene::changeLevel(const std::string& label) {
  SceneChangedEvent e(SceneChangedEvent::LEVEL_CHANGED, label);
  dispatch(e);
}

}  // namespace frybloom
