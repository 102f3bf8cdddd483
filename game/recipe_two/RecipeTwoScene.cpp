/*
 * Gives the recipe scenes their arrow, button entrances, next button and timed calls. Frame 1 runs
 * startScene; a scene ends through slideInNext, whose timeline leads to nextIN, then on a click to
 * onNext and changeScene, which dispatches the request. Calls and tweens go to the runtime's tween
 * engine with the scene's weak reference, so they do not keep the scene alive.
 */
#include "game/recipe_two/RecipeTwoScene.h"

#include "game/shell/SceneChangedEvent.h"
#include "runtime/time/Runtime.h"

namespace frybloom {
namespace {

fry::TweenVars eased(std::vector<std::pair<fry::Prop, double>> to, fry::Easing ease = nullptr) {
  return {.to = std::move(to), .ease = ease ? ease : fry::ease::quadOut};
}

}  // namespace

void RecipeTwoScene::built() {
  addFrameScript(1, [this] { startScene(); });
}

fry::Point RecipeTwoScene::inScene(const fry::Node& n) const {
  // x and y are in the parent's space, so they go through global coordinates; without a parent
  // there is nothing to convert.
  if (!n.parent()) return {n.x(), n.y()};
  return globalToLocal(n.parent()->localToGlobal({n.x(), n.y()}));
}

// ---------------------------------------------------------------- arrow

void RecipeTwoScene::showArrow(fry::Node& target) {
  fry::Point p = inScene(target);
  double h = target.getBounds(this).h;
  // Half the height reaches the top only if the registration point is in the vertical middle: y
  // 400 and height 100 give 400 - 50 - 80 = 270.
  arrow().setPosition(p.x, p.y - h / 2 - ARROW_ABOVE);
  showDeafArrow();
}

void RecipeTwoScene::showArrow2(fry::Node& target) {
  fry::Point p = inScene(target);
  double h = target.getBounds(this).h;
  arrow().setPosition(p.x - ARROW2_LEFT, p.y - h / 2 - ARROW2_ABOVE);
  showDeafArrow();
}

// Its tip lies on what it points at: a touch there must reach the target, not the arrow's picture.
void RecipeTwoScene::showDeafArrow() {
  deaf(arrow());
  arrow().setVisible(true);
}

void RecipeTwoScene::hideArrow() { arrow().setVisible(false); }

// ---------------------------------------------------------------- entrances

void RecipeTwoScene::dropInButtons(int upTo) {
  auto& engine = fry::Runtime::current().tweens();
  for (int i = 1; i <= upTo; ++i) {
    fry::Node* bt = findPart("bt" + std::to_string(i));
    if (!bt) continue;
    double restY = bt->y();
    // Lifted at once, before its delay runs, so the button does not wait at its resting place.
    // With restY 300 it starts at -500, falls to 320, squashes and settles at 300.
    bt->setY(restY - DROP_HEIGHT);
    timeLine = std::make_unique<fry::TweenTimeline>(engine);
    auto n = bt->self();
    // The delay follows the button's number, not the count of buttons found: with bt2 missing, bt1
    // starts at 0.2 s and bt3 at 0.6 s.
    timeLine->to(n, 0.3, eased({{fry::Prop::Y, restY + 20}}), DROP_STAGGER * i)
        .to(n, 0.1, eased({{fry::Prop::ScaleY, 0.8}}))
        .to(n, 0.3, eased({{fry::Prop::Y, restY}, {fry::Prop::ScaleY, 1}}));
    timeLine->play({}, weak());
  }
}

void RecipeTwoScene::slideInNext(const std::string& label, const char* change) {
  fry::Node& next = *nextBt_;
  double restX = next.x();
  next.setVisible(true);
  next.setX(restX + NEXT_FROM_RIGHT);
  auto n = next.self();
  timeLine = std::make_unique<fry::TweenTimeline>(fry::Runtime::current().tweens());
  timeLine->to(n, 0.6, eased({{fry::Prop::X, restX - 20}}))
      .to(n, 0.2, eased({{fry::Prop::ScaleX, 0.8}}))
      .to(n, 0.2, eased({{fry::Prop::ScaleX, 1}, {fry::Prop::X, restX}}));
  // `label` is copied but `change` is kept as a bare pointer until the click, so its text must
  // live that long, as a string literal does.
  timeLine->play([this, label, change] { nextIN(label, change); }, weak());
}

void RecipeTwoScene::nextIN(const std::string& label, const char* change) {
  fry::Node& next = *nextBt_;
  nextClick_ = next.on(fry::ev::CLICK, [this, label, change](fry::Event&) { onNext(label, change); });
}

void RecipeTwoScene::onNext(const std::string& label, const char* change) {
  nextClick_.cancel();
  changeScene(label, change);
}

void RecipeTwoScene::changeScene(const std::string& label, const char* change) {
  SceneChangedEvent e(change, label);
  dispatch(e);
}

// ---------------------------------------------------------------- time and events

void RecipeTwoScene::after(double seconds, std::function<void()> fn) {
  fry::Runtime::current().tweens().delayedCall(seconds, std::move(fn), weak());
}

void RecipeTwoScene::tweenTo(fry::Node& n, double seconds, std::vector<std::pair<fry::Prop, double>> to,
                             std::function<void()> done, fry::Easing ease) {
  fry::TweenVars v = eased(std::move(to), ease);
  v.onComplete = std::move(done);
  fry::Runtime::current().tweens().to(n.self(), seconds, std::move(v), weak());
}

void RecipeTwoScene::deaf(fry::Node& n) {
  // The first call covers the node itself, the second its children; one alone would still catch
  // presses.
  n.setMouseEnabled(false);
  n.setMouseChildren(false);
}

void RecipeTwoScene::offer(fry::Node& target, std::function<void()> fn) {
  target.setButtonMode(true);
  // Held weakly, so the waiting handler does not keep the target alive; `fn` runs even if the
  // target has gone.
  auto t = target.weak();
  once(target, fry::ev::MOUSE_DOWN, [t, fn = std::move(fn)] {
    if (auto n = t.lock()) n->setButtonMode(false);
    fn();
  });
}

}  // namespace frybloom
