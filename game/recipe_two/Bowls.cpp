/*
 * Sets which children of the mixing bowls are hidden or stopped on frame 1, so that the later
 * mixtures wait unseen. The initHun methods then hide the ingredients that a mixture replaces.
 */
#include "game/recipe_two/Bowls.h"

namespace frybloom {

void 第一步的碗_276::onBuilt() {
  addFrameScript(1, [this] {
    hide({"hun1", "jiaoban", "hunMov"});
    childClip("hun1").stop();
  });
}

void 加料的碗_311::onBuilt() {
  addFrameScript(1, [this] {
    for (const char* n : {"hun1Mov", "hun2Mov"}) {
      childClip(n).stop();
      child(n).setVisible(false);
    }
    hide({"hun1", "hun2"});
  });
}

void 加料的碗_311::initHun1() { hide({"lianMov", "dan1Mov", "dan2Mov", "mianMov", "tangMov", "saltMov", "hun0"}); }

// Hides hun1 as well, since the first mixture goes into the second.
void 加料的碗_311::initHun2() { hide({"hun1", "mu1Mov", "mu2Mov"}); }

void 元件75_351::onBuilt() {
  addFrameScript(1, [this] {
    hide({"hun"});
    childClip("hunMov").stop();
    hide({"hunMov"});
  });
}

void 元件39_369::onBuilt() {
  addFrameScript(1, [this] {
    for (const char* n : {"hun1", "hun1mov", "hun2", "hun2mov"}) {
      child(n).setVisible(false);
      childClip(n).stop();
    }
  });
}

void 元件39_369::initHun1() {
  hide({"naiyou"});
  childClip("hun1").play();
}

}  // namespace frybloom
