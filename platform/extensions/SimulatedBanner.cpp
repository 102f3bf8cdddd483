/*
 * Loads a banner on the app clock, draws it in stage units and keeps it as the stage's last child.
 * load() sets a timer, and finishLoad() marks the banner loaded, draws it and reports it. show()
 * may come before or after that, since draw() adds the view when visible_ is already set. Sizes
 * are worked out in screen pixels from the device's height and density, then scaled to the stage.
 */
#include "platform/extensions/SimulatedBanner.h"

#include <algorithm>
#include <cmath>

#include "platform/extensions/SimulatedLabel.h"
#include "runtime/base/Device.h"
#include "runtime/base/Log.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Runtime.h"

namespace fry::ext {
namespace {

double density() { return std::max(0.5, device().screenDpi / 160.0); }

}  // namespace

SimulatedBanner::~SimulatedBanner() {
  if (view_ && view_->parent()) view_->removeFromParent();
}

bool SimulatedBanner::load(const AdRequest& r) {
  SimOutcome o = s_.outcomeOf(s_.banner);
  // Indexed by the enum's value, so the order has to match SimOutcome.
  static const char* names[] = {"fill", "no fill", "network error", "refused"};
  debugLog("[SimAds] banner request, unit " + (unit_.empty() ? std::string("-") : unit_) + ": " +
           frybloom::ports::describeTags(r) + " -> " + names[static_cast<int>(o)]);
  if (o == SimOutcome::Refused) return false;
  if (loading_) return true;
  loading_ = true;
  std::weak_ptr<SimulatedBanner> w = weak_from_this();
  std::string tags = frybloom::ports::describeTags(r);
  Runtime::current().scheduler().setTimeout(
      s_.loadMsOf(s_.banner),
      [w, o, tags] {
        if (auto self = w.lock()) self->finishLoad(o, tags);
      },
      w);
  return true;
}

void SimulatedBanner::finishLoad(SimOutcome o, const std::string& tags) {
  loading_ = false;
  if (o != SimOutcome::Fill) {
    if (h_.error) h_.error(o == SimOutcome::NoFill ? 3 : 2);
    return;
  }
  // loaded_ and tags_ are set before draw() because heightPixels() returns 0 until loaded_ is true
  // and the label is built from tags_.
  loaded_ = true;
  tags_ = tags;
  draw();
  if (h_.loaded) h_.loaded();
}

void SimulatedBanner::setAlignment(HAlign, VAlign v) {
  v_ = v;
  place();
}

// A smart banner is 32, 50 or 90 density-independent pixels high, by the screen's height.
int SimulatedBanner::heightPixels() const {
  if (!loaded_) return 0;
  // A screen 1600 pixels high at 320 dpi is 800 dp, which picks 90 and returns 180 pixels.
  double dp = device().screenHeightPx / density();
  int h = dp <= 400 ? 32 : dp <= 720 ? 50 : 90;
  return static_cast<int>(std::lround(h * density()));
}

int SimulatedBanner::widthPixels() const { return loaded_ ? device().screenWidthPx : 0; }

void SimulatedBanner::draw() {
  Stage& stage = Runtime::current().stage();
  // Stage units per screen pixel. A 384-pixel screen under a stage 768 units high gives 2, so a
  // 32-pixel banner is drawn 64 units high.
  double k = device().screenHeightPx > 0 ? stage.stageHeight() / device().screenHeightPx : 1;
  double w = stage.stageWidth(), h = heightPixels() * k;
  // Read before the old view is taken off, so that a reload of a banner on show puts the new view
  // in its place.
  bool wasShown = view_ && view_->parent();
  if (view_ && view_->parent()) view_->removeFromParent();
  view_ = make<Sprite>();
  view_->setName(NAME);
  auto& g = view_->graphics();
  g.beginFill(0x3B82C4);
  g.drawRect(0, 0, w, h);
  g.endFill();
  g.beginFill(0xF4DE28);
  g.drawCircle(h * 0.6, h / 2, h * 0.32);
  g.endFill();
  int big = std::max(12, static_cast<int>(h * 0.36)), small = std::max(10, static_cast<int>(h * 0.22));
  view_->addChild(simulatedLabel("Simulated banner " + unit_, 0, h * 0.04, w, big, "#FFFFFF"));
  auto t = simulatedLabel("request: " + tags_, 0, h * 0.56, w, small, "#DDE8F4");
  t->setName("tags_txt");
  view_->addChild(t);
  std::weak_ptr<SimulatedBanner> wk = weak_from_this();
  // A native view stays above the stage: whatever the game adds later goes under it.
  onTop_ = view_->on(ev::ENTER_FRAME, [wk](Event&) {
    auto self = wk.lock();
    if (!self || !self->view_ || !self->view_->parent()) return;
    Node* p = self->view_->parent();
    if (p->getChildIndex(self->view_.get()) != p->numChildren() - 1) p->setChildIndex(self->view_.get(), p->numChildren() - 1);
  });
  place();
  if (wasShown || visible_) stage.addChild(view_);
}

void SimulatedBanner::place() {
  // Before the first load there is no view to move; the alignment stays in v_ and draw() applies
  // it.
  if (!view_) return;
  Stage& stage = Runtime::current().stage();
  double k = device().screenHeightPx > 0 ? stage.stageHeight() / device().screenHeightPx : 1;
  view_->setPosition(0, v_ == VAlign::Top ? 0 : stage.stageHeight() - heightPixels() * k);
}

bool SimulatedBanner::show() {
  visible_ = true;
  if (!loaded_) return true;  // shows once it has loaded
  if (view_ && !view_->parent()) Runtime::current().stage().addChild(view_);
  return true;
}

bool SimulatedBanner::hide() {
  if (!loaded_) return false;
  visible_ = false;
  if (view_ && view_->parent()) view_->removeFromParent();
  return true;
}

void SimulatedBanner::destroy() {
  // visible_ is cleared as well, so a banner loaded after this stays off the stage until show() is
  // called.
  loaded_ = visible_ = false;
  if (view_ && view_->parent()) view_->removeFromParent();
  view_.reset();
}

}  // namespace fry::ext
