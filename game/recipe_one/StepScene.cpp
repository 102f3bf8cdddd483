#include "game/recipe_one/StepScene.h"

#include <algorithm>

#include "game/shell/BubbleBtns.h"
#include "game/shell/CursorApp.h"
#include "game/shell/SceneChangedEvent.h"
#include "runtime/base/AssetError.h"
#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"
#include "runtime/tween/Tween.h"

namespace frybloom {

void StepScene::onBuilt() {
  on(fry::ev::REMOVED_FROM_STAGE, [this](fry::Event& e) {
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
  if (fry::Node* carried = CursorApp::cursor(); carried && contains(carried)) CursorApp::set_cursor(nullptr);
  if (stagePress_ && stage()) stage()->off(stagePress_);
  stagePress_ = 0;
}

fry::Node& StepScene::part(const std::string& name) const {
  if (fry::Node* n = getChildByName(name)) return *n;
  throw fry::AssetError(symbolName() + " has no part named " + name);
}

fry::Clip& StepScene::clip(const std::string& name) const {
  if (auto* c = dynamic_cast<fry::Clip*>(&part(name))) return *c;
  throw fry::AssetError(symbolName() + "." + name + " is not a clip");
}

// ---------------------------------------------------------------- arrow

void StepScene::hideArrowForEntrance() {
  fry::Clip& a = arrow();
  arrowHome_ = {a.x(), a.y()};
  a.setVisible(false);
  a.setMouseEnabled(false);
  a.setMouseChildren(false);
}

void StepScene::showArrowAtStart() { setArrow(arrowHome_.x, arrowHome_.y, true); }

void StepScene::setArrow(double x, double y, std::optional<bool> visible) {
  fry::Clip& a = arrow();
  a.setPosition(x, y);
  if (visible) a.setVisible(*visible);
}

void StepScene::hideArrow() { arrow().setVisible(false); }

// ---------------------------------------------------------------- slides

void StepScene::slideX(fry::Node& n, double x, double delay, std::function<void()> done) {
  slideTo(n, x, n.y(), delay, std::move(done));
}

void StepScene::slideTo(fry::Node& n, double x, double y, double delay, std::function<void()> done) {
  fry::TweenVars v;
  v.to = {{fry::Prop::X, x}, {fry::Prop::Y, y}};
  v.delay = delay;
  v.ease = fry::ease::expoOut;
  v.onComplete = std::move(done);
  v.owner = weak();
  v.owned = true;
  fry::Runtime::current().tweens().to(n.self(), ENTRANCE_SECONDS, std::move(v));
}

// ---------------------------------------------------------------- arming

void StepScene::arm(fry::Node& item, std::function<void()> fn, const char* trigger) {
  disarm(item);
  item.setButtonMode(true);
  fry::Node* raw = &item;
  fry::ListenerId id = item.on(
      trigger,
      [this, raw, fn = std::move(fn)](fry::Event&) {
        disarm(*raw);
        fn();
      },
      fry::ownedBy(weak()));
  armed_.push_back({raw, id});
}

void StepScene::disarm(fry::Node& item) {
  for (auto it = armed_.begin(); it != armed_.end();) {
    if (it->item != &item) {
      ++it;
      continue;
    }
    item.off(it->id);
    it = armed_.erase(it);
  }
  item.setButtonMode(false);
}

bool StepScene::isArmed(const fry::Node& item) const {
  return std::any_of(armed_.begin(), armed_.end(), [&](const Armed& a) { return a.item == &item; });
}

// ---------------------------------------------------------------- carrying

void StepScene::carry(int frame) {
  fry::Clip& c = cursorClip();
  c.gotoAndStop(frame);
  CursorApp::set_cursor(&c);
}

void StepScene::release() { CursorApp::set_cursor(nullptr); }

void StepScene::pickUp(fry::Node& item, int frame, fry::Node& target, fry::Point arrowAt,
                       std::function<void()> onDrop) {
  item.setVisible(false);
  carry(frame);
  setArrow(arrowAt.x, arrowAt.y);
  dropTarget_ = &target;
  pickedFrom_ = &item;
  onDrop_ = std::move(onDrop);
  if (!stagePress_) stagePress_ = listen(*stage(), fry::ev::MOUSE_DOWN, [this](fry::Event& e) { dropTest(e); });
}

void StepScene::dropTest(fry::Event& e) {
  // A pick-up on a press sees its own press arrive at the stage: that press is not a drop.
  if (e.target() == pickedFrom_) return;
  fry::Node* carried = &cursorClip();
  if (!dropTarget_ || !carried->hitTestObject(dropTarget_)) return;
  if (stage()) stage()->off(stagePress_);
  stagePress_ = 0;
  dropTarget_ = nullptr;
  pickedFrom_ = nullptr;
  release();
  hideArrow();
  auto done = std::move(onDrop_);
  onDrop_ = nullptr;
  if (done) done();
}

// ---------------------------------------------------------------- clip events

void StepScene::listenScene(const std::string& type, std::function<void()> fn) {
  sceneEvents_.push_back(on(type, [fn = std::move(fn)](fry::Event&) { fn(); }, fry::ownedBy(weak())));
}

void StepScene::stopSceneEvents() {
  for (auto id : sceneEvents_) off(id);
  sceneEvents_.clear();
}

void StepScene::playFrom1(fry::Clip& c) {
  c.setVisible(true);
  c.gotoAndPlay(1);
}

// ---------------------------------------------------------------- next button and leaving

void StepScene::placeNext(double startX) { nextButton().setX(startX); }

void StepScene::showNext(double shownX, double exitX, std::function<void()> onGone, std::function<void()> onTap) {
  slideX(nextButton(), shownX, 0, [this, exitX, onGone = std::move(onGone), onTap = std::move(onTap)]() mutable {
    fry::Node& n = nextButton();
    BubbleBtns::attachTo(n);
    arm(n, [this, exitX, onGone = std::move(onGone), onTap = std::move(onTap)] {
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

}  // namespace frybloom
