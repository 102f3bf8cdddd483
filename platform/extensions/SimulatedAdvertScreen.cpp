/*
 * Draws a full-screen advert from plain shapes and labels and turns clicks on its buttons into
 * calls of onClose and onLeave. A caller creates it, sets those two functions and then calls
 * showOnStage(). The screen doesn't take itself down on a click, so the caller's onClose has to
 * call removeFromStage().
 */
#include "platform/extensions/SimulatedAdvertScreen.h"

#include "platform/extensions/SimulatedLabel.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"

namespace fry::ext {

std::shared_ptr<SimulatedAdvertScreen> SimulatedAdvertScreen::create(const std::string& network, bool offerLeave,
                                                                     const std::string& tags) {
  auto s = make<SimulatedAdvertScreen>();
  s->build(network, offerLeave, tags);
  return s;
}

void SimulatedAdvertScreen::build(const std::string& network, bool offerLeave, const std::string& tags) {
  setName(NAME);
  auto& g = graphics();
  g.beginFill(0x1E2530);
  g.drawRect(0, 0, 1280, 768);
  g.endFill();

  auto card = make<Shape>();
  auto& c = card->graphics();
  c.beginFill(0x3B82C4);
  c.drawRoundRect(240, 134, 800, 500, 40);
  c.endFill();
  c.beginFill(0xF4DE28);
  c.drawCircle(640, 330, 110);
  c.endFill();
  c.beginFill(0x3B82C4);
  c.drawCircle(640, 330, 42);
  c.endFill();
  addChild(card);
  addChild(simulatedLabel("Simulated advert", 240, 470, 800, 44, "#FFFFFF"));
  addChild(simulatedLabel(network, 240, 546, 800, 24, "#DDE8F4"));
  if (!tags.empty()) {
    auto t = simulatedLabel("request: " + tags, 20, 730, 1240, 20, "#DDE8F4");
    t->setName("tags_txt");
    addChild(t);
  }

  close_ = make<Sprite>();
  close_->setName("close_btn");
  auto& b = close_->graphics();
  b.beginFill(0xFFFFFF);
  b.drawCircle(0, 0, 34);
  b.endFill();
  b.lineStyle(7, 0x1E2530);
  b.moveTo(-13, -13);
  b.lineTo(13, 13);
  b.moveTo(13, -13);
  b.lineTo(-13, 13);
  close_->setPosition(1220, 60);
  close_->setButtonMode(true);
  close_->setMouseChildren(false);
  addChild(close_);
  // onClose is looked up at the click, not here, so callers can set it after create() has
  // returned; while it is empty a click does nothing.
  listen(*close_, ev::CLICK, [this](Event&) {
    if (onClose) onClose();
  });

  // Without offerLeave, leave_ stays null and so does leaveButton(). The button is drawn around
  // its own origin, so at y 690 it spans 654 to 726, between the card's bottom edge at 634 and the
  // tags line at 730.
  if (offerLeave) {
    leave_ = make<Sprite>();
    leave_->setName("leave_btn");
    auto& l = leave_->graphics();
    l.beginFill(0x38B56A);
    l.drawRoundRect(-160, -36, 320, 72, 36);
    l.endFill();
    leave_->addChild(simulatedLabel("Open the store", -160, -24, 320, 30, "#FFFFFF"));
    leave_->setPosition(640, 690);
    leave_->setButtonMode(true);
    leave_->setMouseChildren(false);
    addChild(leave_);
    listen(*leave_, ev::CLICK, [this](Event&) {
      if (onLeave) onLeave();
    });
  }
}

void SimulatedAdvertScreen::showOnStage() {
  Stage& stage = Runtime::current().stage();
  stage.addChild(self());
}

// Does nothing without a parent, so an owner can call it whether or not the screen was ever shown.
void SimulatedAdvertScreen::removeFromStage() {
  if (parent()) removeFromParent();
}

}  // namespace fry::ext
