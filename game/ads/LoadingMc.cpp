/*
 * Both library names are registered with a factory for the same class, so the overlays share one
 * frame script, which finds its two text fields by child name.
 */
#include "game/ads/LoadingMc.h"

#include "game/shell/ShellText.h"
#include "runtime/assets/Library.h"

namespace frybloom {

void LoadingMc::onBuilt() {
  addFrameScript(1, [this] {
    stop();
    ShellText::locText(getChildByName("loading_txt"), "IDS_TR_LOADING", 1, true, "caseUp");
    ShellText::locText(getChildByName("wait_txt"), "IDS_TR_PLEASE_WAIT", 1, true, "caseLow");
  });
}

void registerAdsSymbols() {
  auto& lib = fry::Library::instance();
  lib.registerClass("LoadingMc", [] { return fry::make<LoadingMc>(); });
  lib.registerClass("LoadingMc2", [] { return fry::make<LoadingMc>(); });
}

}  // namespace frybloom
