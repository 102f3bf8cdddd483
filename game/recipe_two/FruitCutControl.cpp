/*
 * Turns pointer events into an ordered pass over markers. registerFruit hangs the listeners and
 * the trail sprite, startStroke opens a stroke and adds the move listener, onMove draws, and
 * onOver advances the count until it passes contactNum_, when the detector disarms and dispatches.
 * The fruit, stage and circle are held weakly, so they are locked before use; the trail sprite is
 * owned here until stopTest takes it away.
 */
#include "game/recipe_two/FruitCutControl.h"

#include "game/recipe_two/FruitCutEvent.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/input/PointerEvent.h"

namespace frybloom {

std::shared_ptr<FruitCutControl> FruitCutControl::create() {
  // The constructor is private, which rules out make_shared, and onOver needs shared ownership for
  // shared_from_this.
  return std::shared_ptr<FruitCutControl>(new FruitCutControl());
}

FruitCutControl::~FruitCutControl() { stopTest(); }

void FruitCutControl::registerFruit(fry::Clip& fruit, fry::Stage& stage, int contactNum) {
  // Drops what an earlier registration left, so arming again does not double the listeners or the
  // trail.
  stopTest();
  fruit_ = fruit.weak();
  stage_ = stage.weak();
  contactNum_ = contactNum;
  contactId_ = 1;
  is_mouseDown_ = false;
  armed_ = true;
  fruit.setVisible(true);

  drawSp_ = fry::make<fry::Sprite>();
  drawSp_->setName("cutTrail");
  // A leaf drawn on the stage would make the stage the pointer target over the trail; a deaf sprite is
  // passed over by hit tests.
  drawSp_->setMouseEnabled(false);
  drawSp_->setMouseChildren(false);
  drawSp_->setFilters({fry::Filter::makeBlur({TRAIL_BLUR, TRAIL_BLUR})});
  stage.addChild(drawSp_);

  // A press that is being handled right now (it armed us) is not a stroke: wait for the release.
  pressUnderway_ = stage.pointer().isDown();

  auto heard = [&](fry::Node& on, const char* type, fry::Listener fn) {
    listening_.push_back(on.on(type, std::move(fn)));
  };
  auto* circle = fruit.child<fry::Clip>("clickCircle");
  if (circle) {
    clickCircle_ = circle->weak();
    circle->setVisible(true);
    heard(*circle, fry::ev::MOUSE_DOWN, [this](fry::Event&) {
      if (pressUnderway_) return;
      auto c = std::dynamic_pointer_cast<fry::Clip>(clickCircle_.lock());
      auto f = fruit_.lock();
      if (!c || !f) return;
      c->gotoAndStop(1);
      // The stroke starts from the circle's own position, not from where it was pressed; that
      // position is in the fruit's space and the trail works in global coordinates.
      startStroke(f->localToGlobal({c->x(), c->y()}), TRAIL_WIDTH_FROM_CIRCLE);
    });
  } else {
    heard(stage, fry::ev::MOUSE_DOWN, [this](fry::Event& e) {
      if (pressUnderway_) return;
      if (auto* p = e.as<fry::PointerEvent>()) startStroke({p->stageX, p->stageY}, TRAIL_WIDTH);
    });
  }
  heard(stage, fry::ev::MOUSE_UP, [this](fry::Event&) { onRelease(); });
  heard(fruit, fry::ev::ROLL_OUT, [this](fry::Event&) { contactId_ = 1; });
  heard(fruit, fry::ev::MOUSE_OVER, [this](fry::Event& e) {
    onOver(dynamic_cast<fry::Node*>(e.target()));
  });
}

void FruitCutControl::beginStrokeAtPointer() {
  auto st = std::dynamic_pointer_cast<fry::Stage>(stage_.lock());
  if (!armed_ || !st || !clickCircle_.expired() || !st->pointer().isDown()) return;
  pressUnderway_ = false;
  startStroke(st->pointer().position(), TRAIL_WIDTH);
}

void FruitCutControl::startStroke(fry::Point at, double width) {
  auto st = stage_.lock();
  if (!st) return;
  is_mouseDown_ = true;
  lineThickness_ = width;
  sx_ = at.x;
  sy_ = at.y;
  if (!moveListener_.active())
    moveListener_ = st->on(fry::ev::MOUSE_MOVE, [this](fry::Event& e) {
      if (auto* p = e.as<fry::PointerEvent>()) onMove(p->stageX, p->stageY);
    });
  // A finger that comes down on a marker has arrived on it.
  if (auto* stage = dynamic_cast<fry::Stage*>(st.get())) onOver(stage->pointer().targetAt(at.x, at.y));
}

void FruitCutControl::onMove(double x, double y) {
  if (!is_mouseDown_ || !drawSp_) return;
  auto& g = drawSp_->graphics();
  g.lineStyle(lineThickness_, TRAIL_COLOR);
  g.moveTo(sx_, sy_);
  g.lineTo(x, y);
  sx_ = x;
  sy_ = y;
}

void FruitCutControl::onRelease() {
  // Cleared even when no stroke was open, so that the press after the one that armed the detector
  // counts.
  pressUnderway_ = false;
  if (!is_mouseDown_) return;
  is_mouseDown_ = false;
  if (auto c = std::dynamic_pointer_cast<fry::Clip>(clickCircle_.lock())) c->play();
  moveListener_.cancel();
  if (drawSp_) drawSp_->graphics().clear();
}

fry::Node* FruitCutControl::markerOf(fry::Node* n) const {
  auto fruit = fruit_.lock();
  // The pointer may be over something nested in a marker, so climb to the fruit's direct child.
  // Only the first digit is read, so marker numbers run from 1 to 9.
  for (; n && n != fruit.get(); n = n->parent()) {
    const std::string& name = n->name();
    if (n->parent() == fruit.get() && dynamic_cast<fry::Clip*>(n) && name.size() >= 2 && name[0] == 'm' &&
        name[1] >= '1' && name[1] <= '9')
      return n;
  }
  return nullptr;
}

void FruitCutControl::onOver(fry::Node* target) {
  if (!armed_ || !is_mouseDown_) return;
  fry::Node* marker = markerOf(target);
  if (!marker || marker->name()[1] - '0' != contactId_) return;
  // With contactNum_ at 2, m1 takes the count from 1 to 2 and returns, then m2 takes it to 3 and
  // signals; m2 touched first leaves it at 1.
  if (++contactId_ <= contactNum_) return;
  // The listener may drop the last outside pointer to this detector, as a scene arming its next
  // line does, so it holds itself to the end of the call.
  auto keep = shared_from_this();
  auto fruit = std::dynamic_pointer_cast<fry::Clip>(fruit_.lock());
  FruitCutEvent cut(FruitCutEvent::FRUIT_IS_CUTTED, fruit.get());
  // Disarm before dispatching, so that a listener which registers this detector again is not
  // undone afterwards.
  stopTest();
  if (fruit) fruit->dispatch(cut);
}

void FruitCutControl::stopTest() {
  listening_.clear();
  moveListener_.cancel();
  if (auto c = std::dynamic_pointer_cast<fry::Clip>(clickCircle_.lock())) {
    c->stop();
    c->setVisible(false);
  }
  clickCircle_.reset();
  if (drawSp_) {
    drawSp_->graphics().clear();
    drawSp_->removeFromParent();
    drawSp_.reset();
  }
  armed_ = false;
  is_mouseDown_ = false;
}

}  // namespace frybloom
