/*
 * Draws the fallback screen from vector shapes laid out by the given width and height, and routes
 * uncaught exceptions to the root. A tap on the home button dispatches a bubbling scene change
 * labelled "start" up the display ancestry. The runtime's handler passes the error text to the
 * root's sceneFailed.
 */
#include "game/shell/SceneFallback.h"

#include "game/shell/MainApp.h"
#include "game/shell/SceneChangedEvent.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

std::shared_ptr<SceneFallback> SceneFallback::create(double width, double height) {
  auto f = fry::make<SceneFallback>();
  f->setName(NAME);
  f->draw(width, height);
  return f;
}

void SceneFallback::draw(double w, double h) {
  constexpr unsigned kOutline = 0x5B3A29, kWall = 0xFFE9C7, kCounter = 0xC98B5E, kPlate = 0xFFFFFF,
                     kPlateRim = 0x8FD3FF, kGo = 0x7ED957;
  auto& g = graphics();
  g.beginFill(kWall);
  g.drawRect(0, 0, w, h);
  g.endFill();
  g.beginFill(kCounter);
  // The two fractions add up to 1, so the counter reaches the bottom edge: with h = 600 it starts
  // at 408 and is 192 high.
  g.drawRect(0, h * 0.68, w, h * 0.32);
  g.endFill();
  // An empty plate on the counter: nothing is cooking here right now.
  g.beginFill(0x000000, 0.18);
  g.drawEllipse(w / 2 - 230, h * 0.66, 460, 70);
  g.endFill();
  g.lineStyle(5, kOutline);
  g.beginFill(kPlateRim);
  g.drawEllipse(w / 2 - 220, h * 0.56, 440, 140);
  g.endFill();
  g.beginFill(kPlate);
  g.drawEllipse(w / 2 - 160, h * 0.58, 320, 90);
  g.endFill();

  // The home button: a green disc with a white house, big enough for a small finger.
  home_ = fry::make<fry::Sprite>();
  home_->setName("home_mc");
  home_->setButtonMode(true);
  auto& b = home_->graphics();
  b.beginFill(0x000000, 0.18);
  b.drawEllipse(-80, 62, 160, 30);
  b.endFill();
  b.lineStyle(6, kOutline);
  b.beginFill(kGo);
  b.drawCircle(0, 0, 80);
  b.endFill();
  b.lineStyle(5, kOutline);
  b.beginFill(0xFFFFFF);
  b.moveTo(-42, -2);
  b.lineTo(0, -40);
  b.lineTo(42, -2);
  b.lineTo(30, -2);
  b.lineTo(30, 38);
  b.lineTo(-30, 38);
  b.lineTo(-30, -2);
  b.lineTo(-42, -2);
  b.endFill();
  b.beginFill(kGo);
  b.drawRoundRect(-11, 10, 22, 28, 6);
  b.endFill();
  home_->setPosition(w / 2, h * 0.3);
  std::weak_ptr<fry::Sprite> button = home_;
  // The listener holds the button weakly and so does not keep it alive. The locked copy keeps it
  // alive until dispatch returns, even if the scene change removes this screen.
  homeTap_ = home_->on(fry::ev::CLICK, [button](fry::Event&) {
    auto b = button.lock();
    if (!b) return;
    b->setMouseEnabled(false);  // one trip home per fault
    SceneChangedEvent go(SceneChangedEvent::SCENE_CHANGED, "start");
    b->dispatch(go);
  });
  addChild(home_);
}

void keepPlayingAfterSceneFaults(fry::Runtime& runtime, MainApp& root) {
  // The handler may outlive the root; once the root is gone the lock gives null and the error is
  // dropped here.
  std::weak_ptr<fry::Node> app = root.weak();
  runtime.setUncaughtHandler([app](const std::string& what) {
    if (auto* r = dynamic_cast<MainApp*>(app.lock().get())) r->sceneFailed(what);
  });
}

}  // namespace frybloom
