#pragma once
#include "runtime/display/Clip.h"

namespace frybloom {

// The loading overlays before a start-page interstitial (LoadingMc, LoadingMc2): on their first frame they
// stop and write "loading" and "please wait" from the game's dictionary into loading_txt and wait_txt.
// loadbar.bar shows the progress. (LoadingMc3 has no code of its own.)
class LoadingMc : public fry::Clip {
 public:
  void onBuilt() override;
};

void registerAdsSymbols();

}  // namespace frybloom
