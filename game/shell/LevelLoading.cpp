/*
 * Shows a waiting screen for TIMES ms and then sends the parent clip to the label given to show().
 * An ENTER_FRAME listener, active only during the wait, compares the clock with the stamp that
 * show() took.
 */
#include "game/shell/LevelLoading.h"

#include "game/shell/BubbleBtns.h"
#include "runtime/base/Log.h"
#include "runtime/time/Runtime.h"

namespace frybloom {

void LevelLoading::onBuilt() {
  setVisible(false);
  if (auto* play = getChildByName("play_mc")) {
    play->setVisible(false);
    BubbleBtns::attachTo(*play);
  }
}

void LevelLoading::show(const std::string& label) {
  labelname = label;
  if (auto* wait = getChildByName("wait_mc")) wait->setVisible(true);
  if (auto* play = getChildByName("play_mc")) play->setVisible(false);
  setVisible(true);
  stamp = fry::Runtime::current().now();
  // A second show() during the wait restarts the time and replaces the label, but keeps the one
  // listener: called at 0 and at 1000 ms, the jump comes at 5000 ms.
  if (!check_.active()) check_ = on(fry::ev::ENTER_FRAME, [this](fry::Event&) { checkTime(); });
}

void LevelLoading::checkTime() {
  // Frame times add up in floating point: 120 frames of 1000/30 ms are 4000 ms.
  if (fry::Runtime::current().now() - stamp < TIMES - 1e-6) return;
  if (auto* wait = getChildByName("wait_mc")) wait->setVisible(false);
  check_.cancel();
  setVisible(false);
  auto* root = dynamic_cast<fry::Clip*>(parent());
  if (!root) return;
  if (!root->hasLabel(labelname)) {
    fry::debugLog("LevelLoading: no scene label \"" + labelname + "\"");
    return;
  }
  // The jump can remove this clip from its parent, so it keeps itself alive until the call
  // returns.
  auto keep = self();
  root->gotoAndStop(labelname);
}

}  // namespace frybloom
