/*
 * Polls the root clip after frames until the start page shows and the advertising controller is
 * ready, then makes each requested call in list order.
 */
#include "app/AdTestHooks.h"

#include "game/ads/AdMobAsV3.h"
#include "game/shell/MainApp.h"
#include "runtime/base/Log.h"

namespace frybloom::app {

void AdTestHooks::afterFrame(fry::Clip* clip) {
  if (done_ || hooks_.empty()) return;
  auto* root = dynamic_cast<MainApp*>(clip);
  if (!root || root->currentLabel() != "start" || !root->adMob || !root->adMob->initialised()) return;
  done_ = true;
  for (const auto& h : hooks_) {
    fry::debugLog("[SimAds] test hook: " + h);
    // A name outside these three is only logged.
    if (h == "banner-top") root->adMob->showAdTop();
    else if (h == "banner-bottom") root->adMob->showAdBottom();
    else if (h == "rewarded") root->adMob->showRewardAd();
  }
}

}  // namespace frybloom::app
